/*
 * Tests the hourly log and hourly graph helpers without a database or window, so no application
 * object is created. Most tests build a day text, a leading part and then one '|'-separated cell
 * per hour, and pass it to fillHourlyLog, which gives 24 rows of label, temperature, humidity and
 * exception, or stops at the hour whose reading fails. Other tests cover hour labels,
 * locateExceptions, sensor captions and page data, the wrapping of printed location lines,
 * DayCounters, LoadedView's choice of rows for each page and the manual-entry mark.
 */
#include "common/LoadedView.h"
#include "reports/HourlyLogModel.h"

#include <QtTest>

using namespace kelvra;

namespace {

// A no-break space; grid cells are padded on the left with it, three before a temperature, four
// before a humidity and five before N/A.
const QString nb = QString(QChar(0x00A0));

QString spaces(int n)
{
    return nb.repeated(n);
}

// A day text: a leading part, then the cells of hours 0.. in order.
QString day(const QStringList& cells)
{
    // For example, day({"20.0", "21.0"}) gives the lead followed by 20.0|21.0, cells for hours 0
    // and 1 only.
    return QStringLiteral("0042-7:") + cells.join(u'|');
}

HourlyLogRow row(const QString& label, const QString& temperature, const QString& rh,
                 const QString& exception)
{
    return {label, temperature, rh, exception};
}

// The second flag chooses Fahrenheit; the first, set to true in
// exceptionsOnlyKeepsTheHoursWithRecords, keeps only the hours that have a record.
HourlyLogOptions celsius()
{
    return {false, false};
}

HourlyLogOptions fahrenheit()
{
    return {false, true};
}

} // namespace

class TestHourlyLogModel : public QObject
{
    Q_OBJECT

private slots:
    void hourLabelsAreRightAligned()
    {
        // The hour is right-aligned in five characters, then " :00": four spaces before 0, three
        // before 23.
        QCOMPARE(hourLabel(0), QString("    0 :00"));
        QCOMPARE(hourLabel(9), QString("    9 :00"));
        QCOMPARE(hourLabel(23), QString("   23 :00"));
    }

    void gridCellsOfOneHour_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<bool>("inFahrenheit");
        QTest::addColumn<QStringList>("shown");
        const QString c = "°C";
        const QString f = "°F";
        // Each row gives the sensor type, the cell for hour 5, the unit flag and the three
        // expected cells: temperature, humidity and exception. A T or THS sensor shows N/A for
        // humidity; a record such as #25.3-103015 reads "Temp was 25.3 at 10:30:15", the six
        // digits after '-' becoming hours, minutes and seconds.
        QTest::newRow("T plain") << "T"
                                 << "21.5" << false
                                 << QStringList{spaces(3) + "21.5" + c, spaces(5) + "N/A", ""};
        // This 18-character cell has its record in the third '^' part; the 13-character THS cell
        // below has it in the second.
        QTest::newRow("T long cell: record in part 3")
            << "T"
            << "21.5^^#25.3-103015" << false
            << QStringList{spaces(3) + "21.5" + c, spaces(5) + "N/A", "Temp was 25.3 at 10:30:15"};
        // Both the reading and the record are converted: 21.5 × 1.8 + 32 = 70.7, and 25.3 gives
        // 77.54, shown as 77.5.
        QTest::newRow("T record in Fahrenheit, 0.0")
            << "T"
            << "21.5^^#25.3-103015" << true
            << QStringList{spaces(3) + "70.7" + f, spaces(5) + "N/A", "Temp was 77.5 at 10:30:15"};
        QTest::newRow("THS short cell: record in part 2")
            << "THS"
            << "9^#9.5-101010" << false
            << QStringList{spaces(3) + "9.0" + c, spaces(5) + "N/A", "Temp was 9.5 at 10:10:10"};
        // Negative values convert the same way: −3.2 gives 26.24, shown as 26.2, and −12.5 gives
        // 9.5.
        QTest::newRow("T negative value, length 13")
            << "T"
            << "-3.2^^#-12.5-103015" << true
            << QStringList{spaces(3) + "26.2" + f, spaces(5) + "N/A", "Temp was 9.5 at 10:30:15"};
        // A cell of exactly 14 characters yields no record although one is written in it.
        QTest::newRow("T cell of exactly 14 never shows one")
            << "T"
            << "1.5^#12.5-1030" << false
            << QStringList{spaces(3) + "1.5" + c, spaces(5) + "N/A", ""};
        // The 15-character record #1250.35-103015 is not cut out, so the hour has no exception.
        QTest::newRow("T record of a length not cut")
            << "T"
            << "21.5^^#1250.35-103015" << false
            << QStringList{spaces(3) + "21.5" + c, spaces(5) + "N/A", ""};
        QTest::newRow("TRH short, 22 characters")
            << "TRH"
            << "21.5^#25.3-103015^55.0" << false
            << QStringList{spaces(3) + "21.5" + c, spaces(4) + "55.0%",
                           "Temp was 25.3 at 10:30:15"};
        // A TRH record in Fahrenheit keeps the full 77.54, unlike the T record above.
        QTest::newRow("TRH in Fahrenheit: 15 significant digits")
            << "TRH"
            << "21.5^#25.3-103015^55.0" << true
            << QStringList{spaces(3) + "70.7" + f, spaces(4) + "55.0%",
                           "Temp was 77.54 at 10:30:15"};
        // With both records the exception joins them with " / ", temperature first.
        QTest::newRow("TRH both records, humidity record of 13")
            << "TRH"
            << "21.5^#25.3-103015^100.0^@100.0-101010" << false
            << QStringList{spaces(3) + "21.5" + c, spaces(4) + "100.0%",
                           "Temp was 25.3 at 10:30:15 / Humidity was 100.0% at 10:10:10"};
        QTest::newRow("TRH humidity record only")
            << "TRH"
            << "21.5^55.0^@71.0-101010" << false
            << QStringList{spaces(3) + "21.5" + c, spaces(4) + "55.0%",
                           "Humidity was 71.0% at 10:10:10"};
        // This longer cell still yields its humidity record.
        QTest::newRow("TRH long cell with only a humidity record keeps it")
            << "TRH"
            << "-12.5^100.0^@100.0-101010" << false
            << QStringList{spaces(3) + "-12.5" + c, spaces(4) + "100.0%",
                           "Humidity was 100.0% at 10:10:10"};
        // A TRH cell without a '^' leaves humidity empty rather than N/A.
        QTest::newRow("TRH without humidity")
            << "TRH"
            << "21.5" << false << QStringList{spaces(3) + "21.5" + c, "", ""};
        QTest::newRow("no reading") << "T"
                                    << "" << false << QStringList{"", "", ""};
    }

    void gridCellsOfOneHour()
    {
        QFETCH(QString, type);
        QFETCH(QString, cell);
        QFETCH(bool, inFahrenheit);
        QFETCH(QStringList, shown);
        // The hour under test is hour 5, after five hours of plain readings.
        const QString text = day({"20.0", "20.0", "20.0", "20.0", "20.0", cell});
        const HourlyLogGrid grid =
            fillHourlyLog(text, type, false, inFahrenheit ? fahrenheit() : celsius(), u'.');
        QVERIFY(!grid.failedAtHour);
        const HourlyLogRow& r = grid.rows[5];
        QCOMPARE(r[0], QString("    5 :00"));
        QCOMPARE((QStringList{r[1], r[2], r[3]}), shown);
    }

    // Only the first ten hours have cells: every hour keeps its label.
    void aShortDayShowsEveryHourLabel()
    {
        QStringList cells;
        for (int h = 0; h < 10; ++h)
            cells << QString::number(10 + h) + ".0";
        // Hour 9 holds 10 + 9 = 19.0; hours 10 to 23 keep their labels but have empty value cells.
        const HourlyLogGrid grid = fillHourlyLog(day(cells), "T", false, celsius(), u'.');
        for (int h = 0; h < 24; ++h) {
            QCOMPARE(grid.rows[size_t(h)][0], hourLabel(h));
            QCOMPARE(grid.rows[size_t(h)][1].isEmpty(), h >= 10);
        }
        QCOMPARE(grid.rows[9][1], spaces(3) + "19.0°C");
    }

    void exceptionsOnlyKeepsTheHoursWithRecords()
    {
        const QString text = day({"20.0", "21.5^^#25.3-103015", "20.0", "21.5^55.0^@71.0-101010"});
        // In exceptions-only mode an hour without a record keeps its label and blanks its other
        // three cells.
        const HourlyLogGrid t = fillHourlyLog(text, "T", false, {true, false}, u'.');
        QCOMPARE(t.rows[0], row("    0 :00", "", "", ""));
        QCOMPARE(t.rows[1][3], QString("Temp was 25.3 at 10:30:15"));
        QCOMPARE(t.rows[2], row("    2 :00", "", "", ""));
        // A record of a length this screen does not cut still counts.
        const HourlyLogGrid uncut =
            fillHourlyLog(day({"21.5^^#1250.35-103015"}), "T", false, {true, false}, u'.');
        QCOMPARE(uncut.rows[0][1], spaces(3) + "21.5°C");
        QCOMPARE(uncut.rows[0][3], QString());
        // Without any record, only the labels.
        const HourlyLogGrid none =
            fillHourlyLog(day({"20.0", "21.0"}), "TRH", false, {true, false}, u'.');
        for (const HourlyLogRow& r : none.rows)
            QVERIFY(r[1].isEmpty() && r[2].isEmpty() && r[3].isEmpty());
    }

    // The manual-entry lines replace hours 7 and 8's exceptions.
    void aManualDayShowsItsTwoLines()
    {
        // All 24 hours are filled so that hours 7 and 8 exist; hour 7 even carries a temperature
        // record, which the manual line replaces while its reading stays.
        QStringList cells(24, "20.0");
        cells[7] = "21.5^^#25.3-103015";
        const HourlyLogGrid grid = fillHourlyLog(day(cells), "T", true, celsius(), u'.');
        QCOMPARE(grid.rows[7][3], QString("MANUAL ENTRY ENTERED."));
        QCOMPARE(grid.rows[8][3], QString("ENTRY ACCOUNTS FOR THE DAY"));
        QCOMPARE(grid.rows[7][1], spaces(3) + "21.5°C");
    }

    // Hour 0 is measured without the leading part: a short cell's record in part 2 is found.
    void hourZeroIsMeasuredAfterTheColonStep()
    {
        // The lead before ':' is long, yet hour 0's short cell yields its record from part 2, just
        // as hour 1's does.
        const QString text = QStringLiteral("SOME-LONG-LEAD:9^#9.5-101010|9^#9.5-101010");
        const auto records = locateExceptions(text, "T");
        // locateExceptions returns the raw record text, '#' included; fillHourlyLog turns it into
        // the sentence checked below.
        QCOMPARE(records[0].temperature, QString("#9.5-101010"));
        QCOMPARE(records[1].temperature, QString("#9.5-101010"));
        const HourlyLogGrid grid = fillHourlyLog(text, "T", false, celsius(), u'.');
        QCOMPARE(grid.rows[0][3], QString("Temp was 9.5 at 10:10:10"));
        // A cell of exactly 14 stays without a record, whatever the lead's length.
        QCOMPARE(locateExceptions(QStringLiteral("LEAD:1.5^#12.5-1030"), "T")[0].temperature,
                 QString());
    }

    // A record whose value is not a number leaves only its own Exception cell empty.
    void aBadExceptionValueDoesNotHideTheDay_data()
    {
        QTest::addColumn<bool>("inFahrenheit");
        QTest::newRow("Celsius") << false;
        QTest::newRow("Fahrenheit") << true;
    }

    void aBadExceptionValueDoesNotHideTheDay()
    {
        QFETCH(bool, inFahrenheit);
        // Hour 1's record holds 2x.5, not a number; hour 2's record and hour 3's reading must
        // still come through, and failedAtHour stays empty.
        const QString text = day({"20.0", "21.5^^#2x.5-103015", "21.5^^#25.3-103015", "22.0"});
        const HourlyLogGrid grid =
            fillHourlyLog(text, "T", false, inFahrenheit ? fahrenheit() : celsius(), u'.');
        QVERIFY(!grid.failedAtHour);
        const QString unit = inFahrenheit ? "°F" : "°C";
        QCOMPARE(grid.rows[1][1], spaces(3) + (inFahrenheit ? "70.7" : "21.5") + unit);
        QCOMPARE(grid.rows[1][3], QString());
        QCOMPARE(grid.rows[2][3],
                 QString("Temp was %1 at 10:30:15").arg(inFahrenheit ? "77.5" : "25.3"));
        // 22.0 × 1.8 + 32 = 71.6.
        QCOMPARE(grid.rows[3][1], spaces(3) + (inFahrenheit ? "71.6" : "22.0") + unit);
        // A "TRH" record in Fahrenheit is treated alike.
        const HourlyLogGrid trh = fillHourlyLog(day({"21.5^#2x.5-103015^55.0", "20.0^50.0"}), "TRH",
                                                false, fahrenheit(), u'.');
        QCOMPARE(trh.rows[0][3], QString());
        // The next hour's humidity is unaffected by the bad record before it.
        QCOMPARE(trh.rows[1][2], spaces(4) + "50.0%");
    }

    // A reading that is not a number stops the filling there, as before.
    void aBadReadingStopsTheFilling()
    {
        // 2o.0 at hour 2 is not a number.
        const HourlyLogGrid grid =
            fillHourlyLog(day({"20.0", "20.0", "2o.0", "20.0"}), "T", false, celsius(), u'.');
        QCOMPARE(grid.failedAtHour, std::optional<int>(2));
        QCOMPARE(grid.rows[1][1], spaces(3) + "20.0°C");
        // From the failing hour on, even the labels are blank, unlike the hours past the end of a
        // short day.
        QCOMPARE(grid.rows[2], row("", "", "", ""));
        QCOMPARE(grid.rows[3], row("", "", "", ""));
    }

    void captionsOfTheSensor()
    {
        // Fields in order: type, location, expected value, deviation, RH expected and RH
        // deviation. 5 ± 3 °C is 2 to 8 °C, shown as 35.6 to 46.4 °F, and 50 ± 10 gives 40.0 to
        // 60.0 %.
        SensorRow trh{"TRH", "FREEZER ROOM NORTH WALL SHELF 3", 5.0, 3.0, 50.0, 10.0};
        const HourlyLogCaptions f =
            hourlyLogCaptions(SensorFacts::fromRow(trh, TemperatureUnit::Fahrenheit), u'.');
        // The location breaks after 20 characters with a '-': FREEZER ROOM NORTH W has 20, and the
        // rest goes to location2.
        QCOMPARE(f.location1, QString("Loc: FREEZER ROOM NORTH W-"));
        QCOMPARE(f.location2, QString("ALL SHELF 3"));
        QCOMPARE(f.temperatureRange, QString("Range: 35.6 to 46.4°F"));
        QCOMPARE(f.humidityRange, QString("RH%:   40.0 to 60.0%"));
        QCOMPARE(f.typeCaption, std::optional<QString>("Temp"));
        // 2 ± 2 gives 0.0 to 4.0 °C; a THS sensor gets no humidity range and no type caption.
        SensorRow ths{"THS", "PROBE", 2.0, 2.0};
        const HourlyLogCaptions c =
            hourlyLogCaptions(SensorFacts::fromRow(ths, TemperatureUnit::Celsius), u'.');
        QCOMPARE(c.location1, QString("Loc: PROBE"));
        QCOMPARE(c.location2, QString());
        QCOMPARE(c.temperatureRange, QString("Range: 0.0 to 4.0°C"));
        QCOMPARE(c.humidityRange, QString());
        QVERIFY(!c.typeCaption);
        // Twenty characters still fit on one line.
        SensorRow twenty{"T", "ABCDEFGHIJKLMNOPQRST"};
        QCOMPARE(hourlyLogCaptions(SensorFacts::fromRow(twenty, TemperatureUnit::Celsius), u'.')
                     .location1,
                 QString("Loc: ABCDEFGHIJKLMNOPQRST"));
    }

    void printedLocationLines_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QStringList>("lines");
        // Printed lines hold 14 characters: 15 gives a second line of one, 29 a third; the
        // 41-character row expects the text back as a single line.
        QTest::newRow("14") << "ABCDEFGHIJKLMN" << QStringList{"ABCDEFGHIJKLMN"};
        QTest::newRow("15") << "ABCDEFGHIJKLMNO" << QStringList{"ABCDEFGHIJKLMN", "O"};
        QTest::newRow("28") << QString(28, 'x') << QStringList{QString(14, 'x'), QString(14, 'x')};
        QTest::newRow("29") << QString(29, 'x')
                            << QStringList{QString(14, 'x'), QString(14, 'x'), "x"};
        QTest::newRow("41") << QString(41, 'x') << QStringList{QString(41, 'x')};
    }

    void printedLocationLines()
    {
        QFETCH(QString, location);
        QFETCH(QStringList, lines);
        QCOMPARE(kelvra::printedLocationLines(location), lines);
    }

    void pageDataOfASensor()
    {
        // The page ranges drop the "Range:" prefix of the captions but keep the same numbers.
        SensorRow trh{"TRH", "LAB", 5.0, 3.0, 50.0, 10.0};
        const HourlyLogPageData page =
            hourlyLogPageData("07", SensorFacts::fromRow(trh, TemperatureUnit::Fahrenheit), u'.');
        QCOMPARE(page.range, QString("35.6 to 46.4°F"));
        QCOMPARE(page.humidityRange, QString("40.0 to 60.0%"));
        SensorRow t{"T", "LAB", 0.0, 0.0};
        QCOMPARE(hourlyLogPageData("08", SensorFacts::fromRow(t, TemperatureUnit::Celsius), u'.')
                     .humidityRange,
                 QString());
    }

    // "Day +" past today stays advanced until "Day --" resets both counters.
    void dayCountersMoveOnlyByTheirButtons()
    {
        const QDate today(2026, 12, 11);
        // Trace: at today, plus is refused; two minuses reach two days back; two pluses come back
        // to today; further pluses are refused; the next minus still gives the day before today.
        DayCounters days(today);
        QVERIFY(!days.plusDay(today));
        QCOMPARE(days.minusDay(), QDate(2026, 12, 10));
        QCOMPARE(days.minusDay(), QDate(2026, 12, 9));
        QCOMPARE(days.plusDay(today), std::optional<QDate>(QDate(2026, 12, 10)));
        QCOMPARE(days.plusDay(today), std::optional<QDate>(QDate(2026, 12, 11)));
        QVERIFY(!days.plusDay(today));
        QVERIFY(!days.plusDay(today));
        QCOMPARE(days.minusDay(), QDate(2026, 12, 10));
    }

    void theLoadedViewDecidesEachPage()
    {
        LoadedView<HourlyViewKey> view;
        // The key holds department, sensor, date and a fourth mark; a key differing from the
        // loaded one in any of these makes the page use its own rows.
        const HourlyViewKey shown{"LAB", "01", "20261211", "-F"};
        // Before any load, and again after cleared(), the page is Blank.
        QCOMPARE(view.rowsFor(shown), LoadedView<HourlyViewKey>::PageRows::Blank);
        view.loaded(shown);
        QCOMPARE(view.rowsFor(shown), LoadedView<HourlyViewKey>::PageRows::Shown);
        QCOMPARE(view.rowsFor({"LAB", "02", "20261211", "-F"}),
                 LoadedView<HourlyViewKey>::PageRows::Own);
        QCOMPARE(view.rowsFor({"LAB", "01", "20261210", "-F"}),
                 LoadedView<HourlyViewKey>::PageRows::Own);
        QCOMPARE(view.rowsFor({"LAB", "01", "20261211", "XF"}),
                 LoadedView<HourlyViewKey>::PageRows::Own);
        QCOMPARE(view.rowsFor({"PHARMACY", "01", "20261211", "-F"}),
                 LoadedView<HourlyViewKey>::PageRows::Own);
        view.cleared();
        QCOMPARE(view.rowsFor(shown), LoadedView<HourlyViewKey>::PageRows::Blank);
    }

    void onlyTheExactMarkIsAManualEntry()
    {
        // The match is exact: a trailing space or lower case does not count.
        QVERIFY(isManualEntry("MANUAL ENTRY"));
        QVERIFY(!isManualEntry("MANUAL ENTRY "));
        QVERIFY(!isManualEntry("manual entry"));
    }
};

QTEST_APPLESS_MAIN(TestHourlyLogModel)
#include "test_hourly_log_model.moc"
