#include "cli/ReportProgram.h"
#include "common/WindowFonts.h"

#include <QApplication>

namespace {

// Qt's own notes (fonts, runtime folder) would mix with the command's messages.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg || qEnvironmentVariableIsSet("KELVRA_REPORT_DEBUG"))
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    // Runs from cron: no display and no window, whatever the environment says.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvra-report"));
    // The same fonts as the program's printed pages.
    kelvra::installFontSubstitutes();
    return kelvra::cli::runReportProgram(arguments);
}
