/*
 * Checks the pure model functions behind the hourly and monthly graph reports. These functions
 * turn a stored day or month of readings into chart points, axes and table rows, then format those
 * rows as printed lines. Each test builds sensor facts from one fixed row through
 * SensorFacts::fromRow, feeds a stored string to plotHourlyDay or plotMonth, and compares the x
 * positions, y values and colours of the points and the axis bounds. Data-driven slots pair a
 * _data function that declares columns and rows with a test function that fetches them, so each
 * row runs as its own case.
 */
#include "reports/HourlyGraphsModel.h"
#include "reports/MonthlyGraphsModel.h"

#include <QtTest>

using namespace kelvra;

// QTest::addColumn and QFETCH need these types registered with the meta-type system, because the
// humidity and hour-line tables use them as column types.
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(kelvra::HourGraphLine)

namespace {

// Range 2 to 8 °C; humidity 40 to 60 %.
SensorRow sensorRow(const QString& type)
{
    // The middle pairs are a centre and a spread: 5 ± 3 gives the 2 and 8 °C limits and 50 ± 10
    // the 40 and 60 % ones, which the axis checks below bear out.
    return {type, "COLD ROOM", 5.0, 3.0, 50.0, 10.0};
}

SensorFacts facts(const QString& type, TemperatureUnit unit)
{
    // Every test sensor shares this row and differs only in type and shown unit, so every limit in
    // these tests traces back to 5 ± 3 and 50 ± 10.
    return SensorFacts::fromRow(sensorRow(type), unit);
}

QList<double> xs(const QList<ChartPoint>& points)
{
    // Keeps only the x of each point, in order, so a test can check which hours or days got a
    // point without comparing colours or y values.
    QList<double> result;
    for (const ChartPoint& point : points)
        result << point.x;
    return result;
}

} // namespace

class TestGraphModels : public QObject
{
    Q_OBJECT

private slots:
    // Points per hour, coloured by range (a reading on a limit is green), and no point for an
    // hour whose reading cannot be read; the left axis 10 beyond the limits in the shown unit.
    void hourlyPointsAndAxes()
    {
        // After the colon each pipe-separated field is one hour counted from 0: hour 2 is no
        // number and hour 3 is empty, so only hours 0, 1, 4 and 5 are plotted.
        const QString day = "0042-7:8.0|8.1|abc||2.0|1.9";
        const HourlyGraphsDay f =
            plotHourlyDay(day, "", facts("T", TemperatureUnit::Fahrenheit), {}, u'.');
        QCOMPARE(f.plot.temperature.size(), 4);
        QCOMPARE(xs(f.plot.temperature), (QList<double>{0, 1, 4, 5}));
        // 8.0 °C becomes 8.0 × 9 / 5 + 32 = 46.4 °F; 8.0 and 2.0 sit on a limit and stay green,
        // while 8.1 and 1.9 fall just outside and turn red.
        QCOMPARE(f.plot.temperature[0].y, 46.4);
        QCOMPARE(f.plot.temperature[0].colour, kChartGreen);
        QCOMPARE(f.plot.temperature[1].colour, kChartRed);
        QCOMPARE(f.plot.temperature[2].colour, kChartGreen);
        QCOMPARE(f.plot.temperature[3].colour, kChartRed);
        // The limits 2 and 8 °C are 35.6 and 46.4 °F; 10 below and 10 above give 25.6 and 56.4.
        QCOMPARE(f.plot.left.min, 25.6);
        QCOMPARE(f.plot.left.max, 56.4);
        QCOMPARE(f.plot.left.increment, 1.0);
        QCOMPARE(f.plot.left.title, QString("Observation (°F)"));
        QCOMPARE(f.plot.bottom, (ChartAxis{0, 23, 1, "Hour"}));
        // With no humidity plotted the right axis steps by 2; hourlyHumidityPoints shows it
        // stepping by 1 once humidity is shown.
        QCOMPARE(f.plot.right, (ChartAxis{0, 100, 2, "%Relative Humidity"}));
        QVERIFY(f.plot.humidity.isEmpty());
        QVERIFY(!f.manualEntry);
        // The printed table holds the same hours, nothing for the unreadable one.
        QCOMPARE(hourEntryText(f.table[0], u'.'), QString("46.4"));
        // The table is indexed by hour, so entries 2 and 3 exist but print as empty text for the
        // unreadable hour and the blank one.
        QCOMPARE(hourEntryText(f.table[2], u'.'), QString());
        QCOMPARE(hourEntryText(f.table[3], u'.'), QString());

        // "MANUAL ENTRY" as the second argument sets manualEntry; in Celsius the axis runs 2 − 10
        // = −8 to 8 + 10 = 18 and the reading stays 8.0 unconverted.
        const HourlyGraphsDay c =
            plotHourlyDay(day, "MANUAL ENTRY", facts("T", TemperatureUnit::Celsius), {}, u'.');
        QCOMPARE(c.plot.left.min, -8.0);
        QCOMPARE(c.plot.left.max, 18.0);
        QCOMPARE(c.plot.left.title, QString("Observation (°C)"));
        QCOMPARE(c.plot.temperature[0].y, 8.0);
        QVERIFY(c.manualEntry);
    }

    void hourlyAxisReset()
    {
        // Both resets cover the same span: 110 °C is 230 °F, and −40 reads the same on both
        // scales.
        const ChartPlot f = kelvra::hourlyAxisReset(TemperatureUnit::Fahrenheit);
        QCOMPARE(f.left, (ChartAxis{-40, 230, 1, "Observation (°F)"}));
        QCOMPARE(kelvra::hourlyAxisReset(TemperatureUnit::Celsius).left,
                 (ChartAxis{-40, 110, 1, "Observation (°C)"}));
    }

    // The screen's length rule first, then the cell's humidity reading.
    void hourlyHumidityRule_data()
    {
        // Each cell is a temperature followed by ^-separated parts; the expected value is what
        // hourlyHumidity returns with '.' as the decimal sign, or no value at all.
        QTest::addColumn<QString>("cell");
        QTest::addColumn<std::optional<double>>("humidity");
        QTest::newRow("short") << "21.5^55.0" << std::optional<double>(55.0);
        // This cell is 35 characters and the next is 25, both past 20, and each yields the value
        // of its @ record rather than the plain humidity before it.
        QTest::newRow("part 4 record")
            << "21.5^#30.0-020000^50.0^@40.0-103015" << std::optional<double>(40.0);
        QTest::newRow("part 3 record")
            << "21.25^55.25^@85.25-103015" << std::optional<double>(85.25);
        // This cell is 22 characters with a # record but no @ record, and the result is the 50.0
        // that follows the record.
        QTest::newRow("temperature record, then humidity")
            << "21.5^#30.0-020000^50.0" << std::optional<double>(50.0);
        // Exactly 20 characters: the rule reads nothing, the reading still does.
        QTest::newRow("exactly 20") << "21.5^55.0^@40.0-1030" << std::optional<double>(55.0);
        // A readable # record does not help once the humidity part is no number: the result is
        // empty, not 30.0.
        QTest::newRow("unreadable") << "21.5^#30.0-020000^xyz" << std::optional<double>();
        QTest::newRow("no humidity") << "21.5^" << std::optional<double>();
        QTest::newRow("not a number") << "21.5^wet" << std::optional<double>();
    }
    void hourlyHumidityRule()
    {
        QFETCH(QString, cell);
        QFETCH(std::optional<double>, humidity);
        // QCOMPARE on std::optional checks presence as well as value, so an empty expectation
        // fails on any returned reading.
        QCOMPARE(hourlyHumidity(cell, u'.'), humidity);
    }

    // Humidity points with "Humidity" ticked only, coloured by the humidity range; none for
    // an hour whose humidity cannot be read; the table keeps the humidity as stored.
    void hourlyHumidityPoints()
    {
        // Hour 2's humidity "wet" and hour 3's temperature "x" cannot be read, so humidity skips
        // hour 2 and temperature skips hour 3.
        const QString day = "0042-7:5.0^60.0|5.0^39.9|5.0^wet|x^50.0";
        // The first flag ticks Humidity; the {false, false} call below leaves it off.
        const HourlyGraphsDay shown =
            plotHourlyDay(day, "", facts("TRH", TemperatureUnit::Celsius), {true, false}, u'.');
        QCOMPARE(xs(shown.plot.humidity), (QList<double>{0, 1, 3}));
        // 60.0 sits on the upper limit and is blue; 39.9 is just under 40 and red.
        QCOMPARE(shown.plot.humidity[0].colour, kChartBlue);
        QCOMPARE(shown.plot.humidity[1].colour, kChartRed);
        QCOMPARE(shown.plot.right.increment, 1.0);
        QCOMPARE(xs(shown.plot.temperature), (QList<double>{0, 1, 2}));
        // The temperature prints in its shortest form (5.0 as "5"), while the humidity prints as
        // stored, even when it is no number.
        QCOMPARE(hourEntryText(shown.table[0], u'.'), QString("5^60.0"));
        QCOMPARE(hourEntryText(shown.table[2], u'.'), QString("5^wet"));
        // Hour 3 prints nothing although its humidity 50.0 can be read, because its temperature
        // cannot.
        QCOMPARE(hourEntryText(shown.table[3], u'.'), QString());

        // The printed humidity is the cell's reading, never its exception record.
        const HourlyGraphsDay record =
            plotHourlyDay(u"0042-7:21.25^55.25^@85.25-103015", "",
                          facts("TRH", TemperatureUnit::Celsius), {true, false}, u'.');
        // The @ record is dropped from the printed text, even though hourlyHumidity reads 85.25
        // from it for the chart.
        QCOMPARE(hourEntryText(record.table[0], u'.'), QString("21.25^55.25"));

        const HourlyGraphsDay hidden =
            plotHourlyDay(day, "", facts("TRH", TemperatureUnit::Celsius), {false, false}, u'.');
        QVERIFY(hidden.plot.humidity.isEmpty());
        // With humidity unticked only the temperature is printed.
        QCOMPARE(hourEntryText(hidden.table[0], u'.'), QString("5"));
        // A "T" sensor never has humidity points.
        QVERIFY(plotHourlyDay(day, "", facts("T", TemperatureUnit::Celsius), {}, u'.')
                    .plot.humidity.isEmpty());
    }

    // One point per day with a temperature, red outside the range; rows whose day is not 1 to
    // 31 or whose average is no number leave no point and no crash.
    void monthlyPointsAndAxes()
    {
        // Dates are YYYYMMDD and the day is read from the last two digits: 00 and 45 fall outside
        // 1 to 31, and "202612" gives no day at all.
        const QList<MonthRow> rows{
            {"20261203", "8.5^", "", "", "ANN"}, {"20261204", "8.0^", "", "", ""},
            {"20261200", "5.0^", "", "", ""},    {"20261245", "5.0^", "", "", ""},
            {"202612", "5.0^", "", "", ""},      {"20261206", "warm^", "", "", ""},
            {"20261207", "^", "", "", ""}};
        const MonthlyGraphsMonth f =
            plotMonth(rows, facts("T", TemperatureUnit::Fahrenheit), {}, u'.');
        // Only days 3 and 4 plot: 8.5 is above the 8 °C limit and red, while 8.0 is on it and
        // green at 46.4 °F.
        QCOMPARE(xs(f.plot.temperature), (QList<double>{3, 4}));
        QCOMPARE(f.plot.temperature[0].colour, kChartRed);
        QCOMPARE(f.plot.temperature[1].colour, kChartGreen);
        QCOMPARE(f.plot.temperature[1].y, 46.4);
        QCOMPARE(f.plot.left.min, 25.6);
        QCOMPARE(f.plot.left.max, 56.4);
        QCOMPARE(f.plot.bottom, (ChartAxis{1, 31, 1, "Day of the Month"}));
        QCOMPARE(f.plot.right, (ChartAxis{0, 100, 2, "%Relative Humidity"}));
        // days is indexed by day minus one, so days[2] is the 3rd, signed by ANN, and days[5] is
        // the 6th, whose average is kept as stored though it plots nothing.
        QCOMPARE(f.days[2].signer, QString("ANN"));
        QCOMPARE(f.days[5].average, QString("warm^"));

        const MonthlyGraphsMonth c =
            plotMonth(rows, facts("T", TemperatureUnit::Celsius), {}, u'.');
        // This is the same −8 to 18 span as the hourly Celsius chart for the same limits.
        QCOMPARE(c.plot.left.min, -8.0);
        QCOMPARE(c.plot.left.max, 18.0);
    }

    void monthlyHumidity()
    {
        // Day 1 has both readings, day 2 has no humidity and day 3 has no temperature, so humidity
        // plots on days 1 and 3 and temperature on days 1 and 2.
        const QList<MonthRow> rows{{"20261201", "5.0^61.0", "", "", ""},
                                   {"20261202", "5.0^", "", "", ""},
                                   {"20261203", "^45.0", "", "", ""}};
        const MonthlyGraphsMonth shown =
            plotMonth(rows, facts("TRH", TemperatureUnit::Celsius), {true, false}, u'.');
        QCOMPARE(xs(shown.plot.humidity), (QList<double>{1, 3}));
        // 61.0 is above the 60 % limit and red; 45.0 is inside the range and blue.
        QCOMPARE(shown.plot.humidity[0].colour, kChartRed);
        QCOMPARE(shown.plot.humidity[1].colour, kChartBlue);
        QCOMPARE(xs(shown.plot.temperature), (QList<double>{1, 2}));
        QCOMPARE(shown.plot.right.increment, 1.0);
        QVERIFY(plotMonth(rows, facts("TRH", TemperatureUnit::Celsius), {false, false}, u'.')
                    .plot.humidity.isEmpty());
        // The monthly reset keeps the given title as it is and uses a fixed −300 to 300 span with
        // no unit.
        QCOMPARE(kelvra::monthlyChartReset("Observation").left,
                 (ChartAxis{-300, 300, 1, "Observation"}));
    }

    // The printed day rows: a blank temperature for an average that is no number, never 32.0°F.
    void monthlyDayLines_data()
    {
        QTest::addColumn<QString>("average");
        QTest::addColumn<bool>("humidity");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("rh");
        // In Fahrenheit, 8.0 becomes 46.4°F; the humidity prints as stored with % appended, so 55
        // stays "55%" rather than "55.0%".
        QTest::newRow("TRH") << "8.0^55" << true << "46.4°F"
                             << "55%";
        QTest::newRow("T") << "8.0^55" << false << "46.4°F"
                           << "";
        // An empty average, or one whose temperature is no number, leaves both columns blank even
        // with humidity on.
        QTest::newRow("empty") << "" << true << ""
                               << "";
        QTest::newRow("no number") << "warm^ " << true << ""
                                   << "";
    }
    void monthlyDayLines()
    {
        QFETCH(QString, average);
        QFETCH(bool, humidity);
        QFETCH(QString, temperature);
        QFETCH(QString, rh);
        DayObject day;
        day.average = average;
        day.signer = "ANN";
        // The day number 7 prints as the first field, and the signer passes through unchanged.
        const MonthGraphDayLine line =
            monthGraphDayLine(7, day, humidity, TemperatureUnit::Fahrenheit, u'.');
        QCOMPARE(line, (MonthGraphDayLine{"7", temperature, rh, "ANN"}));
    }

    // The printed hour row, as the page draws it and the report command writes it.
    void hourlyLines_data()
    {
        QTest::addColumn<std::optional<double>>("temperature");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("humidity");
        QTest::addColumn<QString>("decimalSign");
        QTest::addColumn<HourGraphLine>("line");
        // The temperature is already in the shown unit: 70.7 prints as 70.7°F and is not converted
        // again.
        QTest::newRow("TRH") << std::optional<double>(70.7) << "55.0" << true << "."
                             << HourGraphLine{"9", "70.7°F", "55.0%"};
        QTest::newRow("humidity hidden") << std::optional<double>(70.7) << "55.0" << false << "."
                                         << HourGraphLine{"9", "70.7°F", ""};
        // The decimal sign replaces the point in the temperature; an empty stored humidity prints
        // nothing even with humidity on.
        QTest::newRow("decimal comma")
            << std::optional<double>(4.3) << "" << true << "," << HourGraphLine{"9", "4,3°F", ""};
        QTest::newRow("no reading")
            << std::optional<double>() << "" << true << "." << HourGraphLine{"9", "", ""};
    }
    void hourlyLines()
    {
        QFETCH(std::optional<double>, temperature);
        QFETCH(QString, stored);
        QFETCH(bool, humidity);
        QFETCH(QString, decimalSign);
        QFETCH(HourGraphLine, line);
        const HourEntry entry{temperature, stored};
        // decimalSign[0] passes the first character of the column's string as the sign.
        QCOMPARE(hourGraphLine(9, entry, humidity, TemperatureUnit::Fahrenheit, decimalSign[0]),
                 line);
    }

    void monthNames()
    {
        // The month arrives as a two-digit string; "13" and an empty string both give an empty
        // name.
        QCOMPARE(graphMonthName("02"), QString("FEBUARY"));
        QCOMPARE(graphMonthName("12"), QString("DECEMBER"));
        QCOMPARE(graphMonthName("13"), QString());
        QCOMPARE(graphMonthName(""), QString());
    }
};

// QTEST_MAIN supplies main() and runs every private slot; the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestGraphModels)
#include "test_graph_models.moc"
