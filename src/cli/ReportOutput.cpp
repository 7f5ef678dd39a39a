/*
 * Turns report rows into CSV bytes and writes any output through a temporary file. Once that file
 * is fully written, it is renamed over the target, or copied to standard output when the path is
 * "-". writeBytesAtomically is writeAtomically with a writer that puts the given bytes into the
 * temporary file and syncs them to disk.
 */
#include "cli/ReportOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kelvra::cli {

namespace {

QByteArray csvField(const QString& field)
{
    QByteArray bytes = field.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\r') || bytes.contains('\n'))
        bytes = '"' + bytes.replace("\"", "\"\"") + '"';
    return bytes;
}

// The mode a newly created file gets from the user's umask.
void giveOrdinaryMode(const QString& path)
{
    // The umask can only be read by setting it, so the old mask is set back at once; with a mask
    // of 022 the file gets 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(QFile::encodeName(path).constData(), 0666 & ~mask);
}

std::optional<QString> copyToStandardOutput(const QString& path)
{
    QFile file(path);
    QFile out;
    if (!file.open(QIODevice::ReadOnly) || !out.open(stdout, QIODevice::WriteOnly))
        return QStringLiteral("The output could not be sent to standard output.");
    // Copies in reads of 64 KiB; an empty read before the end, or a short write, counts as a
    // failure.
    while (!file.atEnd()) {
        const QByteArray chunk = file.read(1 << 16);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size())
            return QStringLiteral("The output could not be sent to standard output.");
    }
    if (!out.flush())
        return QStringLiteral("The output could not be sent to standard output.");
    return std::nullopt;
}

} // namespace

QByteArray csvText(const QList<QStringList>& lines)
{
    QByteArray text;
    for (const QStringList& line : lines) {
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (i > 0)
                text += ',';
            text += csvField(line[i]);
        }
        text += "\r\n";
    }
    return text;
}

std::optional<QString> writeAtomically(const QString& path, const FileWriter& write)
{
    const bool toStandardOutput = path == QLatin1String("-");
    // The temporary file sits in the target's folder so the rename stays within one file system;
    // for standard output the system temporary folder is used.
    const QString folder = toStandardOutput ? QDir::tempPath() : QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The folder %1 does not exist.").arg(folder);
    QTemporaryFile temporary(folder + QStringLiteral("/.kelvra-report-XXXXXX"));
    if (!temporary.open())
        return QStringLiteral("The file %1 cannot be written.")
            .arg(QFileInfo(path).absoluteFilePath());
    // Closed so the writer can open it again by name; the object still removes the file when it
    // goes out of scope.
    temporary.close();
    if (const std::optional<QString> why = write(temporary.fileName()))
        return why;
    if (toStandardOutput)
        return copyToStandardOutput(temporary.fileName());
    giveOrdinaryMode(temporary.fileName());
    if (std::rename(QFile::encodeName(temporary.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return QStringLiteral("The file %1 cannot be written: %2")
            .arg(QFileInfo(path).absoluteFilePath(), QString::fromLocal8Bit(std::strerror(errno)));
    // After the rename the temporary name no longer exists, so automatic removal is turned off.
    temporary.setAutoRemove(false);
    return std::nullopt;
}

std::optional<QString> writeBytesAtomically(const QString& path, const QByteArray& bytes)
{
    return writeAtomically(
        path, [&bytes, &path](const QString& temporaryPath) -> std::optional<QString> {
            QFile file(temporaryPath);
            // fsync puts the bytes on disk before the rename makes them the target.
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
                return QStringLiteral("The file %1 cannot be written.").arg(path);
            return std::nullopt;
        });
}

} // namespace kelvra::cli
