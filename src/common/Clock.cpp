/*
 * The live clock: it reads the workstation's current local time and time zone afresh on each call.
 */
#include "common/Clock.h"

namespace kelvra {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QTimeZone SystemClock::timeZone() const
{
    return QTimeZone::systemTimeZone();
}

} // namespace kelvra
