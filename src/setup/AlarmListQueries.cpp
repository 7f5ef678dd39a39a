/*
 * Builds the department's CALLLIST select with the department quoted, as two statement texts.
 */
#include "setup/AlarmListQueries.h"

namespace kelvra {

BranchStatement callListRecord(const QString& department)
{
    return {SqlStatement(" Select * from CALLLIST Where DEPT = ") << quoted(department),
            SqlStatement::lines(
                {" Select * from CALLLIST", SqlStatement(" Where DEPT = ") << quoted(department)})};
}

} // namespace kelvra
