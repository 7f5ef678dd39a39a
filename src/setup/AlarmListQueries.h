#pragma once

#include "data/BranchStatement.h"

#include <QString>

namespace kelvra {

// The alarm call list of a department.
BranchStatement callListRecord(const QString& department);

} // namespace kelvra
