#pragma once

#include "cli/ReportCatalog.h"
#include "common/PrintFrame.h"
#include "reports/HourlyLogLoader.h"

#include <QList>

#include <optional>

namespace kelvra::cli {

// What every printed report reads first. Each returns the result that ends the run when it
// cannot be had, and nothing when the report goes on.

// The department block of the report's pages, with the signed-on user's name in the footer.
std::optional<ReportResult> loadReportHeader(const ReportJob& job, ReportKind kind,
                                             DepartmentHeader& header);

// The listed sensors: a failed list cannot be read, an empty one leaves nothing to report.
std::optional<ReportResult> refuseSensorList(const std::optional<QList<ListedSensorRow>>& sensors);

} // namespace kelvra::cli
