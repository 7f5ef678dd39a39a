#pragma once

#include <QStringList>

#include <cstdio>

namespace kelvra::cli {

// One run of the command on its arguments (without the program name): signs on, reads the
// report and writes it. Messages go to `errors`; returns the exit status.
int runReportProgram(const QStringList& arguments, std::FILE* errors = stderr);

} // namespace kelvra::cli
