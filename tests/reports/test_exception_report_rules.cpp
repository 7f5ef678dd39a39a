/*
 * Checks the exception report's rules without a window or server. It covers the per-branch
 * statement texts and how a date range splits by calendar year, the display of stored readings in
 * °F or °C, and the grid and caption texts. It also covers the failure messages each branch
 * raises, the printed ranges, the page count, which rows LoadedView says a page prints, and the
 * page layout that a RecordingCanvas records. Geometry runs at 600 and 300 dpi on letter-width
 * canvases; positions are written as hundredths of an inch times dpi / 100, so the same
 * expectations hold at both.
 */
#include "common/LoadedView.h"
#include "common/PrintFrame.h"
#include "reports/ExceptionReportModel.h"
#include "reports/ExceptionReportPage.h"
#include "reports/ExceptionReportQueries.h"
#include "support/RecordingCanvas.h"

#include <QtTest>

using namespace kelvra;
using test::RecordingCanvas;

namespace {

// Letter paper is 8.5 in wide: 5100 dots at 600 dpi, 2550 at 300.
int letterWidth(int dpi)
{
    return 850 * dpi / 100;
}

// The empty third field leaves no second address line, which the title position in pageGeometry
// relies on.
DepartmentHeader header()
{
    return {"PHARMACY", "1 Main St", "", "Springfield, IL 62701", " Ann Example"};
}

// Dates D0, D1 and onward give each row a unique text to find; alarm method "Phone" is set, so
// "Violation Detection" never prints.
QList<ExceptionRow> numberedRows(int count)
{
    QList<ExceptionRow> rows;
    for (int i = 0; i < count; ++i)
        rows.append({QString("D%1").arg(i), "10:00:00", "Temp: 77.5°F", "Phone", "Ann", "555-0100",
                     "Checked", "Ann"});
    return rows;
}

// Sensor 04 with an empty humidity range; the start date prints as 01/05/2024.
ExceptionPageSet pageSet(int rows, const QString& type = "T")
{
    return {{"04", "Walk-in cooler north", type, "35.6 to 46.4°F", ""},
            numberedRows(rows),
            QDate(2024, 1, 5)};
}

} // namespace

class TestExceptionReportRules : public QObject
{
    Q_OBJECT

private slots:
    void statementTexts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        // The ado text is one line; the mysql text breaks before Where, each And and ORDER.
        const BranchStatement sensor = exceptionSensorQuery("LAB", "04");
        QTest::newRow("sensor, SQL Server")
            << sensor.ado.text()
            << " Select * from SENSORS Where SENSOR_ID = '04' And DEPT = 'LAB'";
        QTest::newRow("sensor, MySQL") << sensor.mysql.text()
                                       << " Select * from SENSORS\n Where SENSOR_ID = '04'\n And "
                                          "DEPT = 'LAB'";
        // Within one year there is a single statement, and the LIKE on the year keeps out other
        // years' text dates that sort between the bounds.
        const QList<BranchStatement> oneYear =
            exceptionEventQueries("LAB", "04", QDate(2024, 1, 5), QDate(2024, 1, 20), '/');
        QTest::newRow("one year, SQL Server")
            << oneYear.value(0).ado.text()
            << " Select * from CALL_EVENT Where SENSOR_ID = '04' And DEPT = 'LAB' AND DATE "
               "Between '01/05/2024' AND '01/20/2024' AND DATE like '%/2024' ORDER by DATE "
               "DESC,TIME DESC";
        QTest::newRow("one year, MySQL")
            << oneYear.value(0).mysql.text()
            << " Select * from CALL_EVENT\n Where SENSOR_ID = '04'\n And DEPT = 'LAB'\n AND "
               "DATE Between '01/05/2024' AND '01/20/2024' AND DATE like '%/2024'\n ORDER by "
               "DATE DESC,TIME DESC";
        // Newest year first, each year's part of the range, the workstation's separator.
        const QList<BranchStatement> threeYears =
            exceptionEventQueries("LAB", "04", QDate(2022, 12, 20), QDate(2024, 1, 10), '-');
        // 12/20/2022 to 01/10/2024 gives three statements, 2024 first: 01-01 to 01-10, then all of
        // 2023, then 12-20 to 12-31 of 2022. Dates use the separator passed in, here '-'.
        QTest::newRow("three years: 2024")
            << threeYears.value(0).ado.text()
            << " Select * from CALL_EVENT Where SENSOR_ID = '04' And DEPT = 'LAB' AND DATE "
               "Between '01-01-2024' AND '01-10-2024' AND DATE like '%-2024' ORDER by DATE "
               "DESC,TIME DESC";
        QTest::newRow("three years: 2023")
            << threeYears.value(1).mysql.text()
            << " Select * from CALL_EVENT\n Where SENSOR_ID = '04'\n And DEPT = 'LAB'\n AND "
               "DATE Between '01-01-2023' AND '12-31-2023' AND DATE like '%-2023'\n ORDER by "
               "DATE DESC,TIME DESC";
        QTest::newRow("three years: 2022")
            << threeYears.value(2).ado.text()
            << " Select * from CALL_EVENT Where SENSOR_ID = '04' And DEPT = 'LAB' AND DATE "
               "Between '12-20-2022' AND '12-31-2022' AND DATE like '%-2022' ORDER by DATE "
               "DESC,TIME DESC";
        QTest::newRow("statement count") << QString::number(threeYears.size()) << "3";
        // A first day after the last asks once, for nothing.
        QTest::newRow("reversed range")
            << QString::number(
                   exceptionEventQueries("LAB", "04", QDate(2024, 2, 1), QDate(2024, 1, 1), '/')
                       .size())
            << "1";
    }

    void statementTexts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // A department or sensor with wildcards or quotes stays a value.
    void valuesStayValues()
    {
        // The mysql statement carries five bound values, and the ado placeholder text holds no
        // part of the department, so the quote and the % and _ are passed as data.
        const QList<BranchStatement> statements =
            exceptionEventQueries("O'HARE_%", "0'", QDate(2024, 1, 1), QDate(2024, 1, 2), '/');
        QCOMPARE(statements.first().mysql.values().size(), 5);
        QVERIFY(!statements.first().ado.placeholderText().contains("HARE"));
    }

    void observedText_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("shown");
        // A not-communicating reading loses its trailing "°C" in either scale.
        const QString n = "SENSOR NOT COMMUNICATING - CHECK SENSOR°C";
        // 25.3 × 9 / 5 + 32 = 77.54, shown with one decimal as 77.5°F; -10.0°C gives 14.0°F.
        QTest::newRow("T in F") << "Temp: 25.3°C"
                                << "T" << true << "Temp: 77.5°F";
        QTest::newRow("THS in F") << "Temp: -10.0°C"
                                  << "THS" << true << "Temp: 14.0°F";
        QTest::newRow("T in C") << "Temp: 25.3°C"
                                << "T" << false << "Temp: 25.3°C";
        QTest::newRow("not communicating in F")
            << n << "T" << true << "SENSOR NOT COMMUNICATING - CHECK SENSOR";
        QTest::newRow("not communicating in C")
            << n << "TRH" << false << "SENSOR NOT COMMUNICATING - CHECK SENSOR";
        // "TRH": 25 or 26 characters keep only the temperature, and only after a "T".
        QTest::newRow("TRH 26") << "Temp: 25.3°C and RH: 45.0%"
                                << "TRH" << true << "Temp: 77.5°F";
        QTest::newRow("TRH 25 not T") << "RH: 45.0% and Temp: 2.0°C"
                                      << "TRH" << true << "RH: 45.0% and Temp: 2.0°C";
        QTest::newRow("TRH 27 unchanged") << "Temp: 25.3°C and RH: 45.0 %"
                                          << "TRH" << true << "Temp: 25.3°C and RH: 45.0 %";
        QTest::newRow("TRH 24 unchanged") << "Temp: 5.3°C and RH: 5.0%"
                                          << "TRH" << true << "Temp: 5.3°C and RH: 5.0%";
        // 28 and more: the humidity part after "an" is kept.
        QTest::newRow("TRH 38") << "Temp: 25.3°C and Humidity: 45.0%"
                                << "TRH" << true << "Temp: 77.5°F and Humidity: 45.0%";
        // With no "an" after the temperature, the humidity part is dropped and only the converted
        // temperature stays.
        QTest::newRow("TRH 28 without n") << "Temp: 25.3°C --- RH: 45.0 %%"
                                          << "TRH" << true << "Temp: 77.5°F";
        // In Celsius a TRH reading is shown as stored.
        QTest::newRow("TRH in C") << "Temp: 25.3°C and Humidity: 45.0%"
                                  << "TRH" << false << "Temp: 25.3°C and Humidity: 45.0%";
        // A value that is no number is shown as stored.
        QTest::newRow("no number") << "Temp: ERR°C"
                                   << "T" << true << "Temp: ERR°C";
        QTest::newRow("no colon") << "PROBE FAULT"
                                  << "T" << true << "PROBE FAULT";
        QTest::newRow("empty") << ""
                               << "T" << true << "";
    }

    void observedText()
    {
        QFETCH(QString, actual);
        QFETCH(QString, type);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, shown);
        // The last argument is the decimal separator the reading is written with.
        QCOMPARE(kelvra::observedText(actual, type, fahrenheit, '.'), shown);
    }

    void gridRowsAndCaptions()
    {
        // An empty alarm method becomes "Violation Detection"; a set one, as in the next check, is
        // shown unchanged.
        const ExceptionRow row = exceptionRow(CallEvent{"01/05/2024", "10:15:00", "Temp: 25.3°C",
                                                        "", "Ann", "555-0100", "Moved stock"},
                                              "T", true, '.');
        QCOMPARE(row, (ExceptionRow{"01/05/2024", "10:15:00", "Temp: 77.5°F", "Violation Detection",
                                    "Ann", "555-0100", "Moved stock", "Ann"}));
        QCOMPARE(exceptionRow(CallEvent{"d", "t", "a", "Phone", "", "", ""}, "T", false, '.')[3],
                 QString("Phone"));
        // The caption has two blanks after the colon; the grid holds the events plus 10 rows, so
        // 17 for 7 and 10 for none.
        QCOMPARE(exceptionsCaption(7), QString("Exceptions Found:  7"));
        QCOMPARE(exceptionGridRows(7), 17);
        QCOMPARE(exceptionGridRows(0), 10);

        // 20 characters fit the first caption; the 29-character location is cut after its 20th
        // with a hyphen, and the rest, with its leading blank, goes to the second.
        const LocationCaptions short20 = locationCaptions("12345678901234567890");
        QCOMPARE(short20.first, QString("Loc: 12345678901234567890"));
        QCOMPARE(short20.second, QString());
        const LocationCaptions long30 = locationCaptions("Walk-in cooler north wall B12");
        QCOMPARE(long30.first, QString("Loc: Walk-in cooler north-"));
        QCOMPARE(long30.second, QString(" wall B12"));
    }

    void failureMessagesByBranch()
    {
        // Only the ado branch has messages, code 100 for the sensor query and 101 for the events;
        // MySql and None return none.
        QCOMPARE(queryFailureMessage(ExceptionQuery::Sensor, Branch::Ado, "gone").value_or("-"),
                 QString("Error 100: Querying Data From Server: gone"));
        QCOMPARE(queryFailureMessage(ExceptionQuery::Events, Branch::Ado, "gone").value_or("-"),
                 QString("Error 101: Querying Data From Server: gone"));
        QVERIFY(!queryFailureMessage(ExceptionQuery::Events, Branch::MySql, "gone"));
        QVERIFY(!queryFailureMessage(ExceptionQuery::Sensor, Branch::None, ""));
    }

    void printedRanges_data()
    {
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("range");
        // Ranges are expected ± deviation printed without trailing zeros or a leading zero: 0 ±
        // 0.5 is "-.5 to .5°C", and 4 ± 4 becomes 32 to 46.4 in °F.
        QTest::newRow("0 to 8") << 4.0 << 4.0 << false << "0 to 8°C";
        QTest::newRow("2 to 8") << 5.0 << 3.0 << false << "2 to 8°C";
        QTest::newRow("halves") << 0.0 << 0.5 << false << "-.5 to .5°C";
        QTest::newRow("in F") << 4.0 << 4.0 << true << "32 to 46.4°F";
        // -17.78°C converts to 0°F at the printed precision.
        QTest::newRow("-17.8 C is 0 F") << -17.7777777777778 << 0.0 << true << "0 to 0°F";
    }

    void printedRanges()
    {
        QFETCH(double, expected);
        QFETCH(double, deviation);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, range);
        SensorRow row{"T", "Cooler", expected, deviation};
        QCOMPARE(printedSensor({"01", row}, fahrenheit, '.').range, range);
        QVERIFY(printedSensor({"01", row}, fahrenheit, '.').humidityRange.isEmpty());
        // As TRH the same row gains a humidity range, 50 ± 10 printed "40 to 60%", and the
        // 31-character location is cut to its first 16.
        row.type = "TRH";
        row.rhExpected = 50;
        row.rhMaxDeviation = 10;
        row.location = "A location of thirty characters";
        const PrintedSensor humid = printedSensor({"01", row}, fahrenheit, '.');
        QCOMPARE(humid.humidityRange, QString("40 to 60%"));
        QCOMPARE(humid.location, QString("A location of th"));
    }

    void pagesNeeded_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        // At least one page, 41 rows each: 42 rows need 2 pages, 247 need 7, 1000 need 25.
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("41") << 41 << 1;
        QTest::newRow("42") << 42 << 2;
        QTest::newRow("123") << 123 << 3;
        QTest::newRow("247") << 247 << 7;
        QTest::newRow("1000") << 1000 << 25;
    }

    void pagesNeeded()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QCOMPARE(exceptionPagesNeeded(rows), pages);
    }

    void loadedViewSaysWhereRowsComeFrom()
    {
        // rowsFor returns Blank before anything is loaded, Shown for the key last loaded, and Own
        // for a key that differs in department, last date or scale; cleared returns to Blank.
        LoadedView<ExceptionViewKey> view;
        const ExceptionViewKey lab04{"LAB", "04", QDate(2024, 1, 5), QDate(2024, 1, 20), true};
        using Rows = LoadedView<ExceptionViewKey>::PageRows;
        QCOMPARE(view.rowsFor(lab04), Rows::Blank);
        view.loaded(lab04);
        QCOMPARE(view.rowsFor(lab04), Rows::Shown);
        ExceptionViewKey other = lab04;
        other.department = "PHARMACY";
        QCOMPARE(view.rowsFor(other), Rows::Own);
        other = lab04;
        other.last = QDate(2024, 1, 21);
        QCOMPARE(view.rowsFor(other), Rows::Own);
        other = lab04;
        other.fahrenheit = false;
        QCOMPARE(view.rowsFor(other), Rows::Own);
        view.cleared();
        QCOMPARE(view.rowsFor(lab04), Rows::Blank);
    }

    // The page at 600 dpi, where the given numbers hold, and at 300 dpi.
    void pageGeometry_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("300 dpi") << 300;
    }

    void pageGeometry()
    {
        QFETCH(int, dpi);
        RecordingCanvas canvas(dpi, letterWidth(dpi));
        ReportPrinter printer(canvas, header());
        const PrintGeometry& g = printer.geometry();
        // One printed line is 0.18 in: 108 dots at 600 dpi, 54 at 300.
        const int line = 18 * dpi / 100;
        QVERIFY(printExceptionPages(printer, canvas, pageSet(3), "FOOTER", '/'));
        QCOMPARE(canvas.pages(), 1);

        const auto at = [&canvas](const QString& text) {
            const RecordingCanvas::Item* item = canvas.find(text);
            return item ? item->rect.topLeft() : QPoint(-1, -1);
        };
        QCOMPARE(at("PHARMACY").y(), 50 * dpi / 100);
        // The page number sits 1800 dots right of the page centre at either dpi, level with the
        // name at 0.5 in.
        QCOMPARE(at("Page 1 of 1"), QPoint(letterWidth(dpi) / 2 + 1800, 50 * dpi / 100));
        // No second address line: name, line 1, last line, two lines down the title, then
        // the start date 0.14 in lower.
        QCOMPARE(at("Detailed Exception Report").y(), 50 * dpi / 100 + 4 * line);
        // At 600 dpi the title is at 300 + 4 × 108 = 732, and the start date at 732 + 84 = 816.
        QCOMPARE(at("01/05/2024").y(), 50 * dpi / 100 + 4 * line + 14 * dpi / 100);
        const RecordingCanvas::Item* footer = canvas.find("FOOTER");
        QVERIFY(footer);
        // The footer is 10 in down, centred on 5.70 in.
        QCOMPARE(footer->rect.y(), 10 * dpi);
        QCOMPARE(footer->rect.x() + footer->rect.width() / 2, 570 * dpi / 100);

        // The sensor block starts 1.60 in down, with labels at 1, 3 and 5 in; its second line is
        // one line lower.
        QCOMPARE(at("SENSOR ID:"), QPoint(dpi, 160 * dpi / 100));
        QCOMPARE(at("04"), QPoint(2 * dpi, 160 * dpi / 100));
        QCOMPARE(at("LOCATION:"), QPoint(5 * dpi, 160 * dpi / 100));
        QCOMPARE(at("Walk-in co"), QPoint(590 * dpi / 100, 160 * dpi / 100));
        QCOMPARE(at("SENSOR TYPE:"), QPoint(dpi, 160 * dpi / 100 + line));
        QCOMPARE(at("RANGE:"), QPoint(3 * dpi, 160 * dpi / 100 + line));
        QCOMPARE(at("35.6 to 46.4°F"), QPoint(370 * dpi / 100, 160 * dpi / 100 + line));
        QCOMPARE(at("%RH RANGE:"), QPoint(5 * dpi, 160 * dpi / 100 + line));

        // Captions in 8 points, cells in 6.
        const RecordingCanvas::Item* date = canvas.find("DATE");
        QVERIFY(date);
        QCOMPARE(date->font.points, 8);
        // The captions sit at 2.23 in; the dot offsets on each caption's x are fixed and do not
        // scale with dpi.
        QCOMPARE(date->rect.y(), 223 * dpi / 100);
        QCOMPARE(at("ALARM METHOD"), QPoint(330 * dpi / 100 - 50, 223 * dpi / 100));
        QCOMPARE(at("ANS/CALLED"), QPoint(430 * dpi / 100 - 50, 223 * dpi / 100));
        QCOMPARE(at("PHONE/EMAIL"), QPoint(5 * dpi - 10, 223 * dpi / 100));
        QCOMPARE(at("ACTION TAKEN"), QPoint(620 * dpi / 100 + 20, 223 * dpi / 100));
        QCOMPARE(at("BY"), QPoint(790 * dpi / 100 - 45, 223 * dpi / 100));
        const RecordingCanvas::Item* time = canvas.find("TIME");
        QVERIFY(time);
        QCOMPARE(time->rect.x() + time->rect.width() / 2, 95 * dpi / 100 + 50);

        const RecordingCanvas::Item* first = canvas.find("D0");
        const RecordingCanvas::Item* third = canvas.find("D2");
        QVERIFY(first && third);
        QCOMPARE(first->font.points, 6);
        // Rows start one line below 2.31 in and follow one line apart, so the third row is 0.36 in
        // lower.
        QCOMPARE(first->rect.y(), 231 * dpi / 100 + line);
        QCOMPARE(third->rect.y(), (231 + 36) * dpi / 100 + line);
        // Cell x positions subtract half the 6-point width of "TIME" or "%RH", so they are
        // measured here in the cells' font.
        canvas.setFont({QStringLiteral("Times New Roman"), 6});
        const int h = canvas.textWidth("%RH") / 2;
        QCOMPARE(first->rect.x(), 30 * dpi / 100 - canvas.textWidth("TIME") / 2);
        QCOMPARE(canvas.find("Violation Detection"), nullptr);
        QCOMPARE(at("Phone"), QPoint(330 * dpi / 100 + 20 - h - 30, first->rect.y()));
        QCOMPARE(at("Checked"), QPoint(620 * dpi / 100 + 20 - h - 30, first->rect.y()));

        // The frame, its caption rule, 8 columns and 41 row rules.
        int frames = 0, columns = 0, rowRules = 0;
        for (const RecordingCanvas::Item& item : canvas.items()) {
            if (item.kind == RecordingCanvas::Item::Kind::Frame) {
                ++frames;
                // g turns layout units into dots; the frame runs from (10, 220) to (800, 985) in
                // those units.
                QCOMPARE(item.rect.topLeft(), QPoint(g.x(10), g.y(220)));
                QCOMPARE(item.rect.bottomRight(), QPoint(g.x(800), g.y(985)));
            }
            if (item.kind != RecordingCanvas::Item::Kind::Line)
                continue;
            // A column rule is a vertical line starting one line below the frame's top, under the
            // caption rule.
            if (item.rect.left() == item.rect.right() && item.rect.top() == g.y(220) + line)
                ++columns;
            // Row rules are horizontal lines from the frame's left edge, from two to 42 lines
            // below 229.
            if (item.rect.left() == g.x(10) && item.rect.top() == item.rect.bottom() &&
                item.rect.top() >= g.y(229) + 2 * line) {
                ++rowRules;
                QVERIFY(item.rect.top() <= g.y(229) + 42 * line);
            }
        }
        QCOMPARE(frames, 1);
        QCOMPARE(columns, 8);
        // 41 row rules, however few rows hold data.
        QCOMPARE(rowRules, 41);
    }

    // Every event prints: 100 rows on three pages of 41, 41 and 18, each numbered.
    void printsEveryEventOnNumberedPages()
    {
        RecordingCanvas canvas(600, letterWidth(600));
        ReportPrinter printer(canvas, header());
        QVERIFY(printExceptionPages(printer, canvas, pageSet(100), "FOOTER", '/'));
        // The TRH sensor with no rows adds one sheet, as the fourth page.
        QVERIFY(printExceptionPages(printer, canvas, pageSet(0, "TRH"), "FOOTER", '/'));
        QCOMPARE(canvas.pages(), 4);
        QCOMPARE(canvas.find("Page 1 of 3")->page, 1);
        QCOMPARE(canvas.find("Page 3 of 3")->page, 3);
        QCOMPARE(canvas.find("D40")->page, 1);
        QCOMPARE(canvas.find("D41")->page, 2);
        // The second page's first row starts at the same height as the first page's.
        QCOMPARE(canvas.find("D41")->rect.y(), canvas.find("D0")->rect.y());
        QCOMPARE(canvas.find("D99")->page, 3);
        // The next sensor starts a new sheet with its own count; an empty table is one page.
        QCOMPARE(canvas.find("Page 1 of 1")->page, 4);
        // One footer per sheet, four in all.
        QCOMPARE(canvas.texts().count("FOOTER"), 4);
        int rowsOnPage4 = 0;
        for (const RecordingCanvas::Item& item : canvas.items())
            rowsOnPage4 +=
                item.page == 4 && QRegularExpression("^D\\d+$").match(item.text).hasMatch();
        QCOMPARE(rowsOnPage4, 0);
    }

    // No cell crosses its column's rule: a text too wide for its column takes one point less,
    // and one too wide even then is cut with "..."; the last column runs on.
    void cellsStayInTheirColumns_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("300 dpi") << 300;
    }

    void cellsStayInTheirColumns()
    {
        QFETCH(int, dpi);
        RecordingCanvas canvas(dpi, letterWidth(dpi));
        ReportPrinter printer(canvas, header());
        const QString notCommunicating = "SENSOR NOT COMMUNICATING - CHECK SENSOR";
        const QString longAction = QString("CALLED THE ENGINEER, ").repeated(6);
        const QString longName = "Bartholomew Featherstonehaugh";
        ExceptionPageSet set = pageSet(0);
        // A single row with long cells; its 8 cells are told apart from the 8-point captions by
        // their smaller font.
        set.rows.append({"12/13/2026", "23:45:44", notCommunicating, "Phone Call", longName,
                         "(541) 555-0164", longAction, longName});
        QVERIFY(printExceptionPages(printer, canvas, set, "FOOTER", '/'));

        // The row's cells in column order.
        QList<const RecordingCanvas::Item*> cells;
        for (const RecordingCanvas::Item& item : canvas.items())
            if (item.kind == RecordingCanvas::Item::Kind::Text && item.font.points < 8)
                cells.append(&item);
        QCOMPARE(cells.size(), 8);
        const QStringList whole{"12/13/2026", "23:45:44",       notCommunicating, "Phone Call",
                                longName,     "(541) 555-0164", longAction,       longName};
        for (int c = 0; c < 8; ++c) {
            const QString& text = cells[c]->text;
            // Whole, or cut with "..." in the smaller font.
            const bool cut = text != whole[c];
            QVERIFY2(!cut || (text.endsWith("...") && whole[c].startsWith(text.chopped(3)) &&
                              cells[c]->font.points == 5),
                     qPrintable(text));
            // Left of the column's right-hand rule.
            const int rules[] = {75, 150, 310, 410, 480, 600, 770};
            if (c + 1 < 8)
                QVERIFY2(cells[c]->rect.right() < rules[c] * dpi / 100, qPrintable(text));
        }
        // Short texts keep 6 points; the long ones shrink, the longest are cut.
        for (const int c : {0, 1, 3, 5, 7})
            QCOMPARE(cells[c]->font.points, 6);
        // The not-communicating text drops to 5 points and keeps its start whether cut or not.
        QCOMPARE(cells[2]->font.points, 5);
        QVERIFY(cells[2]->text.startsWith("SENSOR NOT COMMUNICATING - CHECK"));
        // The action, repeated six times, is cut even at 5 points.
        QVERIFY(cells[6]->text.endsWith("..."));
        // The last column keeps the whole name, running on as before.
        QCOMPARE(cells[7]->text, longName);
        // The rules after the rows keep the caption font.
        QCOMPARE(canvas.items().last().font.points, 8);
    }

    // Types outside the three print "VALUE" over the second column.
    void unknownTypesSayValue()
    {
        RecordingCanvas canvas(600, letterWidth(600));
        ReportPrinter printer(canvas, header());
        QVERIFY(printExceptionPages(printer, canvas, pageSet(1, "X"), "F", '/'));
        // With this type the second column's caption reads "VALUE" instead of "TIME".
        QVERIFY(canvas.find("VALUE"));
        QVERIFY(!canvas.find("TIME"));
    }
};

QTEST_MAIN(TestExceptionReportRules)
#include "test_exception_report_rules.moc"
