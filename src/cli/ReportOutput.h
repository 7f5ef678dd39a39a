#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace kelvra::cli {

// RFC 4180: fields holding a comma, a quote, CR or LF are quoted with their quotes doubled;
// lines end with CR LF; UTF-8.
QByteArray csvText(const QList<QStringList>& lines);

// Writes a file completely or not at all: `write` fills a temporary file beside the target
// (its name is given), which then replaces the target at once. "-" as the path sends the
// finished file to standard output. The reason in words when nothing was written.
using FileWriter = std::function<std::optional<QString>(const QString& temporaryPath)>;
std::optional<QString> writeAtomically(const QString& path, const FileWriter& write);

std::optional<QString> writeBytesAtomically(const QString& path, const QByteArray& bytes);

} // namespace kelvra::cli
