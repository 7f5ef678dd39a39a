/*
 * Tests the report printing layer. ReportPrinter draws a page's header block, page counter and
 * footer onto a canvas. Most tests use a RecordingCanvas, which keeps every drawn text with its
 * rectangle, font and page so positions can be checked exactly; one uses a PainterCanvas writing a
 * real PDF that is read back as word boxes in points. The free functions footerText, reportTitle
 * and reportStyle are compared against fixed strings. runPrintJob is driven through
 * RecordingDialogs to check which result and message box each outcome of a job gives.
 */
#include "common/PainterCanvas.h"
#include "common/PrintFrame.h"
#include "common/PrintJob.h"
#include "common/WorkstationFormats.h"
#include "support/PdfText.h"
#include "support/RecordingCanvas.h"
#include "support/RecordingDialogs.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::RecordingCanvas;

namespace {

// Builds the department header; the second address line can be replaced, so a test can pass only
// blanks and check that the line is dropped.
DepartmentHeader header(const QString& address2 = "Wing B")
{
    return {"PHARMACY", "1 Main St", address2, "Springfield, IL 62701", " Ann Example"};
}

// Letter width at the canvas's resolution.
int letterWidth(int dpi)
{
    // 850 hundredths of an inch is the 8.5 in letter width: 5100 dots at 600 dpi, 2550 at 300 dpi,
    // the same 5100 the PDF test reads back from a real writer.
    return 850 * dpi / 100;
}

} // namespace

class TestPrintFrame : public QObject
{
    Q_OBJECT

private slots:
    // The units at 600 dpi, where the given numbers hold, and at 300 dpi.
    void placesThePageTop_data()
    {
        // At 600 dpi a line is 108 dots (0.18 in), the name's top 300 (0.5 in) and the footer's
        // centre 3420 (5.70 in); every value halves at 300 dpi, so the layout is kept in inches.
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("nameY");
        QTest::addColumn<int>("footerX");
        QTest::newRow("600 dpi") << 600 << 108 << 300 << 3420;
        QTest::newRow("300 dpi") << 300 << 54 << 150 << 1710;
    }

    void placesThePageTop()
    {
        QFETCH(int, dpi);
        QFETCH(int, line);
        QFETCH(int, nameY);
        QFETCH(int, footerX);
        // The recording canvas is as wide as a letter page, so the centre used below is half the
        // page.
        RecordingCanvas canvas(dpi, letterWidth(dpi));
        ReportPrinter printer(canvas, header());
        QCOMPARE(printer.geometry().lineHeight(), line);
        int subtitleY = 0;
        // StartReportPage returns whether the page was started and writes through the pointer the
        // y of the header's last line.
        QVERIFY(printer.StartReportPage(
            {"DAILY TEMPERATURE LOG", "12/11/2026", line, QString("Exceptions Only"), std::nullopt},
            &subtitleY));
        const int centre = letterWidth(dpi) / 2;
        // The optional subtitle sits between the title and the date; the city line comes last of
        // the address lines.
        const QStringList order{"PHARMACY",
                                "1 Main St",
                                "Wing B",
                                "Springfield, IL 62701",
                                "DAILY TEMPERATURE LOG",
                                "Exceptions Only",
                                "12/11/2026"};
        QCOMPARE(canvas.texts(), order);
        // One line per header row, with one empty line between the city and the title; at 600 dpi
        // this gives 300, 408, 516, 624, 840, 948 and 1056.
        const QList<int> ys{nameY,
                            nameY + line,
                            nameY + 2 * line,
                            nameY + 3 * line,
                            nameY + 5 * line,
                            nameY + 6 * line,
                            nameY + 7 * line};
        for (int i = 0; i < order.size(); ++i) {
            const RecordingCanvas::Item* item = canvas.find(order[i]);
            QCOMPARE(item->rect.y(), ys[i]);
            // Centred: x = centre − W / 2 with the width truncated by halving.
            QCOMPARE(item->rect.x(), centre - item->rect.width() / 2);
        }
        // The reported y is that of the date line, 1056 at 600 dpi, so a caller can place its
        // table below it.
        QCOMPARE(subtitleY, nameY + 7 * line);

        // geometry().y takes hundredths of an inch, so y(1000) is 10 in: 6000 dots at 600 dpi,
        // 3000 at 300, which is what the check below expects.
        printer.PrintFooter("footer", printer.geometry().y(1000));
        const RecordingCanvas::Item* footer = canvas.find("footer");
        QCOMPARE(footer->rect.y(), 10 * dpi);
        QCOMPARE(footer->rect.x(), footerX - footer->rect.width() / 2);
        // The footer is drawn in the default print font, whatever fonts the header used.
        QCOMPARE(footer->font, PrintFont{});
    }

    void aBlankSecondAddressLineLeavesNoGap()
    {
        RecordingCanvas canvas(600, letterWidth(600));
        // A second address line of blanks only counts as empty.
        ReportPrinter printer(canvas, header("   "));
        QVERIFY(printer.StartReportPage({"MONTHLY TEMPERATURE LOG", "DECEMBER, 2026", 108}));
        QCOMPARE(canvas.texts(), QStringList({"PHARMACY", "1 Main St", "Springfield, IL 62701",
                                              "MONTHLY TEMPERATURE LOG", "DECEMBER, 2026"}));
        // With the blank line dropped, the city moves up to 300 + 2 × 108 = 516 and the title to
        // 732; the one-line gap before the title stays.
        QCOMPARE(canvas.find("Springfield, IL 62701")->rect.y(), 300 + 2 * 108);
        QCOMPARE(canvas.find("MONTHLY TEMPERATURE LOG")->rect.y(), 300 + 4 * 108);
    }

    // Pages after the first start a new sheet; the counter runs on over sensors; "Page n of m"
    // stands 1800 raw dots right of the centre on the name's line at any resolution.
    void countsPagesAndNumbersThem_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("300 dpi") << 300;
    }

    void countsPagesAndNumbersThem()
    {
        QFETCH(int, dpi);
        RecordingCanvas canvas(dpi, letterWidth(dpi));
        ReportPrinter printer(canvas, header());
        // Three pages, each given its own number out of three; y(14) is 84 dots at 600 dpi and 42
        // at 300.
        for (int page = 1; page <= 3; ++page)
            QVERIFY(printer.StartReportPage({"Detailed Exception Report", "12/01/2026",
                                             printer.geometry().y(14), std::nullopt,
                                             std::pair(page, 3)}));
        QCOMPARE(printer.pageCount(), 3);
        QCOMPARE(canvas.pages(), 3);
        const RecordingCanvas::Item* pageOf = canvas.find("Page 2 of 3");
        QVERIFY(pageOf);
        QCOMPARE(pageOf->page, 2);
        // The x offset is 1800 dots at both resolutions (2550 + 1800 at 600 dpi, 1275 + 1800 at
        // 300), while the y is half an inch, 300 or 150.
        QCOMPARE(pageOf->rect.topLeft(), QPoint(letterWidth(dpi) / 2 + 1800, dpi / 2));
    }

    void footerTexts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // The expected footers keep two blanks between "by" and the user's name, taken as they
        // come from footerUserText.
        const QString tail = "12/11/2026 at 2:05:09 PM by  Ann Example";
        QTest::newRow("hourly log") << int(ReportKind::HourlyLog)
                                    << "Printed via Veltrin® DA Vidiroze Dovero Vuvuvid on " + tail;
        QTest::newRow("hourly graphs") << int(ReportKind::HourlyGraphs)
                                       << "Printed via Veltrin® RA Zaruvedu Zuzizoz on " + tail;
        QTest::newRow("monthly log, no blank after the mark")
            << int(ReportKind::MonthlyLog) << "Printed via Veltrin®RA Zaruvedu Zuzizoz on " + tail;
        QTest::newRow("monthly graphs")
            << int(ReportKind::MonthlyGraphs)
            << "Printed via Veltrin® DA Vidiroze Dovero Vuvuvid on " + tail;
        // "mm/dd/yyyy" with the workstation's separator, leading zeros kept.
        QTest::newRow("exception report, mm/dd/yyyy")
            << int(ReportKind::ExceptionReport)
            << "Printed via Veltrin® DA Vidiroze Dovero Vuvuvid on 03/05/2026 at 2:05:09 PM by "
               " Ann Example";
    }

    void footerTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, expected);
        // These formats give the date with slashes and a 12-hour time without a leading zero on
        // the hour, as in 2:05:09 PM.
        const WorkstationFormats formats = WorkstationFormats::usWindows();
        const QDate day = ReportKind(kind) == ReportKind::ExceptionReport ? QDate(2026, 3, 5)
                                                                          : QDate(2026, 12, 11);
        // The time is 14:05:09, which the footer writes as 2:05:09 PM.
        QCOMPARE(footerText(ReportKind(kind), QDateTime(day, QTime(14, 5, 9)), formats,
                            footerUserText("Logged On: Ann Example")),
                 expected);
    }

    void titlesFollowTheSensorType()
    {
        // The title depends on the sensor type for logs ("T" against "TRH") but not for the
        // exception report.
        QCOMPARE(reportTitle(ReportKind::HourlyLog, "T"), QString("DAILY TEMPERATURE LOG"));
        QCOMPARE(reportTitle(ReportKind::HourlyLog, "TRH"),
                 QString("DAILY TEMPERATURE/RELATIVE HUMIDITY LOG"));
        QCOMPARE(reportTitle(ReportKind::ExceptionReport, "TRH"),
                 QString("Detailed Exception Report"));
        // footerY is in hundredths of an inch: 900 is 9 in, the 648 pt the PDF test checks.
        QCOMPARE(reportStyle(ReportKind::HourlyLog).footerY, 900);
    }

    // The real path: a 600-dpi PDF read back with pdftotext -bbox.
    void aPdfPagePutsTheTextsWhereTheCanvasSaid()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("page.pdf");
        {
            // The block ends painting and closes the writer before the file is read back: the
            // painter's destructor ends painting and the writer's destructor finishes the file.
            QPdfWriter writer(pdf);
            writer.setResolution(600);
            // Zero margins put dot 0 at the paper's edge, so dots convert to PDF points with no
            // offset (600 dots to 72 points).
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            PainterCanvas canvas(painter, writer);
            QCOMPARE(canvas.resolutionX(), 600);
            QCOMPARE(canvas.pageWidth(), 5100);
            ReportPrinter printer(canvas, header());
            QVERIFY(printer.StartReportPage({"DAILY TEMPERATURE LOG", "12/11/2026", 108}));
            printer.PrintFooter("Printed via Veltrin", printer.geometry().y(900));
        }
        // The raw output is kept only as the message shown when the name cannot be found.
        const QString html = test::pdfText(pdf, {"-bbox"});
        const QList<QList<test::PdfWord>> pages = test::pdfPages(pdf);
        const auto wordBox = [&pages](const QString& word) { return test::wordBox(pages, word); };
        // Points: 600 dots are 72 points. The name is centred on the page (306 pt) with its
        // top at 0.5 in (36 pt); the footer centred on 5.70 in (410.4 pt) at 9 in (648 pt).
        const QRectF name = wordBox("PHARMACY");
        QVERIFY2(!name.isNull(), qPrintable(html));
        // Tolerances of 1 to 1.5 points leave room for glyph bearings and the box pdftotext
        // reports around each word.
        QVERIFY2(qAbs(name.center().x() - 306) < 1.0,
                 qPrintable(QString::number(name.center().x())));
        QVERIFY2(qAbs(name.top() - 36) < 1.5, qPrintable(QString::number(name.top())));
        const QRectF title = wordBox("DAILY");
        // The title stands five lines below the name: 36 + 5 × 108 × 72 / 600 = 100.8 pt.
        QVERIFY(qAbs(title.top() - (36 + 5 * 108 * 72.0 / 600)) < 1.5);
        const QRectF footer = wordBox("Printed");
        QVERIFY(qAbs(footer.top() - 648) < 1.5);
        const QRectF footerEnd = wordBox("Veltrin");
        // The midpoint between the first word's left edge and the last word's right edge must be
        // the footer centre, 5.70 in × 72 = 410.4 pt.
        QVERIFY(qAbs((footer.left() + footerEnd.right()) / 2 - 410.4) < 1.0);
    }

    // "SENT TO PRINTER" only for a job that really went out.
    void tellsWhetherTheJobWentOut_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("box");
        // Each row gives the file name the dialogs hand out, whether the printer dialog is
        // cancelled, the expected result and the start of the message box's text (empty when no
        // box is expected).
        QTest::newRow("sent") << "report.pdf" << false << int(PrintResult::Sent)
                              << "SENT TO PRINTER";
        // A path in a folder that does not exist makes writing fail, so the job reports Failed
        // with an error box.
        QTest::newRow("missing folder")
            << "missing/report.pdf" << false << int(PrintResult::Failed) << "NOT PRINTED: ";
        QTest::newRow("cancelled") << "report.pdf" << true << int(PrintResult::Cancelled) << "";
        QTest::newRow("previewed") << "report.pdf" << false << int(PrintResult::Previewed) << "";
    }

    void tellsWhetherTheJobWentOut()
    {
        QFETCH(QString, target);
        QFETCH(bool, cancel);
        QFETCH(int, result);
        QFETCH(QString, box);
        QTemporaryDir dir;
        test::RecordingDialogs dialogs;
        dialogs.setPdfPath(dir.filePath(target));
        dialogs.cancelPrinterDialog(cancel);
        // The preview case is chosen by its data tag, as no column carries it.
        const bool preview = QTest::currentDataTag() == QString("previewed");
        dialogs.choosePreview(preview);
        int drawn = 0;
        // The drawing callback counts its calls and checks that the job hands it a 600 dpi canvas.
        const PrintResult printed = runPrintJob(nullptr, dialogs, [&drawn](PrintCanvas& canvas) {
            ++drawn;
            QCOMPARE(canvas.resolutionX(), 600);
            ReportPrinter(canvas, header()).StartReportPage({"TITLE", "SUBTITLE", 108});
        });
        QCOMPARE(int(printed), result);
        if (box.isEmpty()) {
            // A preview draws the pages and says nothing; a cancelled job draws none.
            QVERIFY(dialogs.boxes().isEmpty());
            QCOMPARE(drawn, preview ? 1 : 0);
            QCOMPARE(dialogs.previews(), preview ? 1 : 0);
            return;
        }
        QCOMPARE(dialogs.boxes().size(), 1);
        QVERIFY2(dialogs.texts().first().startsWith(box), qPrintable(dialogs.texts().first()));
        // A sent job shows a plain box; a failed one shows an error box.
        QCOMPARE(dialogs.boxes().first().kind,
                 printed == PrintResult::Sent ? DialogKind::Plain : DialogKind::Error);
        // The output file exists only when the job was sent, so a failure leaves no partial file
        // behind.
        QCOMPARE(QFileInfo::exists(dir.filePath(target)), printed == PrintResult::Sent);
    }
};

// Qt's test main builds the application object and runs the slots in declaration order; the moc
// include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrintFrame)
#include "test_print_frame.moc"
