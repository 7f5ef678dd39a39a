/*
 * Checks the value functions behind the monthly log and graphs. They read a day's first exception
 * record from its hourly cells, load the per-day table, turn records into screen or print text,
 * and cut action text. They also build day lines and sensor ranges, list years and months, and lay
 * out the painted screen table. Each takes plain values and returns values, and the test runs
 * without an application object. Fahrenheit results follow 1.8 × C + 32, and every call passes '.'
 * as the decimal separator.
 */
#include "reports/MonthlyLogModel.h"

#include <QtTest>

using namespace kelvra;

namespace {

// A day text with the given hour cells after its leading part.
QString day(const QStringList& cells)
{
    // Cells follow the ':' and are joined by '|'; within a cell, '^' separates the parts, as the
    // cases below read them.
    return QStringLiteral("0042-7:") + cells.join(u'|');
}

// Returns the first text item with exactly this text, or null when none matches.
const PaintedItem* textItem(const PaintedItems& items, const QString& text)
{
    for (const PaintedItem& item : items)
        if (item.kind == PaintedItem::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

} // namespace

class TestMonthlyLogModel : public QObject
{
    Q_OBJECT

private slots:
    // The scan stops at the first cell that yields a mark, by the cell's length and type.
    void firstException_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("obsData");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("humidity");
        // The first cell has no record, so the scan moves on; of the two later records only the
        // first is returned.
        QTest::newRow("T long cell: part 3")
            << "T" << day({"21.0", "21.0^^#26.5-101500", "21.0^^#27.5-111500"}) << "#26.5-101500"
            << "";
        QTest::newRow("THS short cell: part 2") << "THS" << day({"5^#1-010000"}) << "#1-010000"
                                                << "";
        // '21.0^x^#1-0100' is 14 characters and yields no mark, so the next cell's record is
        // returned.
        QTest::newRow("T cell of 14 characters yields nothing")
            << "T" << day({"21.0^x^#1-0100", "21.0^^#27.5-111500"}) << "#27.5-111500"
            << "";
        // For T, part 3 is returned as it stands, even without '#'.
        QTest::newRow("T part 3 needs no mark")
            << "T" << day({"21.0^^x26.5-101500"}) << "x26.5-101500"
            << "";
        // In this 22-character cell, part 2 is the temperature record.
        QTest::newRow("TRH short cell: temperature")
            << "TRH" << day({"21.5^55.0", "21.5^#25.3-103015^55.0"}) << "#25.3-103015"
            << "";
        QTest::newRow("TRH short cell: humidity") << "TRH" << day({"21.5^55.0^@85.0-103015"}) << ""
                                                  << "@85.0-103015";
        // A four-part cell gives temperature from part 2 and humidity from part 4.
        QTest::newRow("TRH long cell: both")
            << "TRH" << day({"21.5^#25.3-103015^55.0^@80.0-120000"}) << "#25.3-103015"
            << "@80.0-120000";
        // The fourth hour holds the first record, so the sixth hour's humidity is never read.
        QTest::newRow("TRH: only the first hour's record")
            << "TRH"
            << day({"4.0^50.0", "4.0^50.0", "4.0^50.0", "9.0^#9.0-030000^50.0", "4.0^50.0",
                    "4.0^50.0^@71.0-050000"})
            << "#9.0-030000"
            << "";
        // The screen scans on past a long cell whose parts are not records, as the print does.
        QTest::newRow("TRH long cell without records scans on")
            << "TRH" << day({"21.25^55.25^@85.25-103015", "5.0^#30.0-020000^50.0"})
            << "#30.0-020000"
            << "";
        // Without ':' the text has no cells, and both marks are empty.
        QTest::newRow("no ':' means no cells") << "T"
                                               << "21.0^^#26.5-101500"
                                               << ""
                                               << "";
        QTest::newRow("no exception") << "TRH" << day({"21.5^55.0", "21.5^55.0"}) << ""
                                      << "";
    }
    void firstException()
    {
        QFETCH(QString, type);
        QFETCH(QString, obsData);
        QFETCH(QString, temperature);
        QFETCH(QString, humidity);
        const DayMarks marks = kelvra::firstException(obsData, type);
        QCOMPARE(marks.temperature, temperature);
        QCOMPARE(marks.humidity, humidity);
    }

    // A day number outside 1 to 31 is left out; the other rows still load.
    void dayTable()
    {
        QCOMPARE(tableDay("20261205"), std::optional<int>(5));
        QCOMPARE(tableDay("20261231"), std::optional<int>(31));
        // '2026120x', a six-character date and days 00, 32 or 99 all give no day.
        for (const char* bad : {"20261200", "20261232", "2026120x", "202612", "20261299"})
            QCOMPARE(tableDay(bad), std::nullopt);

        const QList<MonthRow> rows{
            {"20261200", "1.0^", day({"1^#1-010000"}), "ZERO", "X"},
            {"20261203", "4.5^", day({"21.0^^#26.5-101500"}), "DOOR OPEN", "ANN"},
            {"20261299", "9.0^", "", "", ""},
            {"20261231", "6.0^", "", "", ""}};
        // Rows land at index day minus one, and days 00 and 99 are dropped. Each kept row's third
        // field is scanned for its first exception by the sensor type.
        const DayTable table = loadDayTable(rows, u"T");
        QCOMPARE(table[2], (DayObject{"4.5^", "#26.5-101500", "", "DOOR OPEN", "ANN"}));
        QCOMPARE(table[30].average, QString("6.0^"));
        int filled = 0;
        for (const DayObject& entry : table)
            filled += entry == DayObject{} ? 0 : 1;
        // Only days 3 and 31 hold entries.
        QCOMPARE(filled, 2);
    }

    void exceptionText_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("humidity");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("text");
        QTest::newRow("T") << "T"
                           << "#26.5-101500"
                           << "" << false << false << "Temp was 26.5 at 10:15:00";
        // 26.5 °C gives 26.5 × 1.8 + 32 = 79.7 °F.
        QTest::newRow("T in F") << "T"
                                << "#26.5-101500"
                                << "" << true << false << "Temp was 79.7 at 10:15:00";
        // A value that does not parse is shown as stored, even in Fahrenheit.
        QTest::newRow("T not a number in F") << "T"
                                             << "#ab.c-101500"
                                             << "" << true << false << "Temp was ab.c at 10:15:00";
        // A nine-character T record gives nothing on screen, but prints as 5 °C = 41.0 °F.
        QTest::newRow("T length 9: screen") << "T"
                                            << "#5-101500"
                                            << "" << true << false << "";
        QTest::newRow("T length 9: print") << "T"
                                           << "#5-101500"
                                           << "" << true << true << "Temp was 41.0 at 10:15:00";
        // With both records, TRH joins them with '/': 25.3 °C is 77.54 °F with two decimals, and
        // humidity gets '%'.
        QTest::newRow("TRH both in F") << "TRH"
                                       << "#25.3-103015"
                                       << "@80.0-120000" << true << false
                                       << "Temp: 77.54 at 10:30:15 / Humidity: 80.0% at 12:00:00";
        // In Celsius the stored text is kept, trailing zero included.
        QTest::newRow("TRH temperature as stored in C")
            << "TRH"
            << "#25.30-103015"
            << "" << false << true << "Temp was 25.30 at 10:30:15";
        QTest::newRow("TRH humidity only")
            << "TRH"
            << ""
            << "@80.0-120000" << true << true << "Humidity was 80.0% at 12:00:00";
        QTest::newRow("TRH temperature not a number in F")
            << "TRH"
            << "#ab.c-103015"
            << "" << true << false << "Temp was ab.c at 10:30:15";
        // A 15-character TRH record shows on screen and prints nothing, the reverse of the
        // nine-character T case.
        QTest::newRow("TRH length 15: screen")
            << "TRH"
            << "#1234.56-103015"
            << "" << false << false << "Temp was 1234.56 at 10:30:15";
        QTest::newRow("TRH length 15: print") << "TRH"
                                              << "#1234.56-103015"
                                              << "" << false << true << "";
        // TRH records without their '#' and '@' marks give no text.
        QTest::newRow("TRH records need their marks") << "TRH"
                                                      << "x25.3-103015"
                                                      << "x80.0-120000" << false << false << "";
    }
    void exceptionText()
    {
        QFETCH(QString, type);
        QFETCH(QString, temperature);
        QFETCH(QString, humidity);
        QFETCH(bool, fahrenheit);
        QFETCH(bool, print);
        QFETCH(QString, text);
        // Only the records vary; average, action and signer stay fixed.
        const DayObject entry{"20.0^", temperature, humidity, "", ""};
        QCOMPARE(monthlyExceptionText(entry, type,
                                      fahrenheit ? TemperatureUnit::Fahrenheit
                                                 : TemperatureUnit::Celsius,
                                      print ? MonthlyOutput::Print : MonthlyOutput::Screen, u'.'),
                 text);
    }

    void actionCut()
    {
        const QString a25(25, u'a');
        const QString a60(60, u'b');
        // A 60-character action is cut to 47 on screen and 33 in print; 25 on screen and 20 or 21
        // in print pass whole.
        QCOMPARE(shownAction(a25, MonthlyOutput::Screen), a25);
        QCOMPARE(shownAction(a60, MonthlyOutput::Screen), a60.left(47));
        QCOMPARE(shownAction(a60.left(20), MonthlyOutput::Print), a60.left(20));
        QCOMPARE(shownAction(a60.left(21), MonthlyOutput::Print), a60.left(21));
        QCOMPARE(shownAction(a60, MonthlyOutput::Print), a60.left(33));
    }

    void dayLines()
    {
        // '25.0^55.04' gives 77.0 °F and a humidity rounded to 55.0.
        const DayObject marked{"25.0^55.04", "#26.5-101500", "", "DOOR LEFT OPEN", "ANN"};
        const DayObject plain{"21.24^", "", "", "", ""};
        // Fahrenheit, both outputs.
        DayLine line = dayLine(4, marked, u"TRH", {false, true}, MonthlyOutput::Screen, u'.');
        QCOMPARE(line.day, QString("4"));
        QVERIFY(line.showsValues);
        QCOMPARE(line.temperature, QString("77.0"));
        QCOMPARE(line.humidity, QString("55.0"));
        QCOMPARE(line.exception, QString("Temp was 79.7 at 10:15:00"));
        QCOMPARE(line.signer, QString("ANN"));
        // Print appends the unit to temperature and '%' to humidity.
        line = dayLine(4, marked, u"TRH", {false, true}, MonthlyOutput::Print, u'.');
        QCOMPARE(line.temperature, QString("77.0°F"));
        QCOMPARE(line.humidity, QString("55.0%"));
        // 21.24 °C is rounded to one decimal; an empty humidity part gives no humidity text.
        line = dayLine(4, plain, u"TRH", {false, false}, MonthlyOutput::Print, u'.');
        QCOMPARE(line.temperature, QString("21.2°C"));
        QCOMPARE(line.humidity, QString());
        // "Exceptions Only": a day without a mark shows its number only.
        QVERIFY(!dayLine(5, plain, u"T", {true, true}, MonthlyOutput::Screen, u'.').showsValues);
        QVERIFY(dayLine(5, marked, u"T", {true, true}, MonthlyOutput::Screen, u'.').showsValues);
        // An empty average shows the day number only, whatever else the day holds.
        const DayObject noAverage{"^55.0", "#26.5-101500", "", "CALLED", "ANN"};
        // The average starts with '^', so its temperature is empty, and the exception text is left
        // empty as well.
        line = dayLine(6, noAverage, u"T", {false, true}, MonthlyOutput::Screen, u'.');
        QVERIFY(!line.showsValues);
        QCOMPARE(line.exception, QString());
        // A temperature that is not a number is shown as stored.
        QCOMPARE(
            dayLine(7, {"--^", "", "", "", ""}, u"T", {false, true}, MonthlyOutput::Screen, u'.')
                .temperature,
            QString("--"));
    }

    void sensorValues()
    {
        // The range is expected ± deviation: 5 ± 3 °C is 2 to 8 °C, which is 35.6 to 46.4 °F;
        // humidity is 50 ± 10, shown with one decimal.
        const SensorRow trh{"TRH", "COLD ROOM", 5, 3, 50, 10};
        MonthlySensor sensor = monthlySensor(trh, TemperatureUnit::Fahrenheit, u'.');
        QCOMPARE(sensor.range, QString("35.6 to 46.4°F"));
        QCOMPARE(sensor.humidityRange, QString("40.0 to 60.0%"));
        sensor = monthlySensor({"T", "HALL", 5, 3, 50, 10}, TemperatureUnit::Celsius, u'.');
        QCOMPARE(sensor.range, QString("2.0 to 8.0°C"));
        // A T sensor gets no humidity range.
        QCOMPARE(sensor.humidityRange, QString());
    }

    // Newest first; the months are those of every year and do not depend on the year.
    void periodLists()
    {
        const QStringList days{"20270105", "20261231", "20261201", "20251130", "20250115"};
        // Each year appears once, newest first; month 01 occurs in 2027 and 2025 but is listed
        // once.
        QCOMPARE(yearList(days), (QStringList{"2027", "2026", "2025"}));
        QCOMPARE(monthList(days), (QStringList{"01", "12", "11"}));
        QCOMPARE(printedMonthName("02"), QString("FEBRUARY"));
        QCOMPARE(printedMonthName("12"), QString("DECEMBER"));
        // Month 13 has no name and gives an empty string.
        QCOMPARE(printedMonthName("13"), QString());
    }

    void screenTable()
    {
        MonthlyScreenTable table;
        table.sensorId = "01";
        table.sensor = {"TRH", "COLD ROOM EAST SHELF 12 NORTH WALL", "35.6 to 46.4°F",
                        "40.0 to 60.0%"};
        // Day 1's action is 33 characters, under the screen cut of 47, so it is painted whole.
        table.days[0] = {"25.0^55.0", "#26.5-101500", "", QString(30, u'x') + "END", "ANN"};
        table.days[29] = {"4.0^50.0", "", "", "", ""};
        table.options = {false, true};
        const QColor face(0xF0, 0xF0, 0xF0);
        const PaintedItems items = monthlyScreenItems(table, u'.', face);

        // The first item is the outer frame.
        QCOMPARE(items[0].kind, PaintedItem::Kind::Frame);
        QCOMPARE(items[0].from, QPoint(5, 85));
        QCOMPARE(items[0].to, QPoint(679, 425));
        int greyRows = 0;
        for (const PaintedItem& item : items)
            if (item.kind == PaintedItem::Kind::Line && item.colour == face &&
                item.from.y() == item.to.y())
                ++greyRows;
        // One grey horizontal rule in the face colour per day row, 31 in all.
        QCOMPARE(greyRows, 31);

        const auto at = [&](const char* text) {
            const PaintedItem* item = textItem(items, text);
            if (!item)
                qFatal("no item %s", text);
            return *item;
        };
        // Labels start at x 10 and their values at x 70.
        QCOMPARE(at("SENSOR ID: ").from, QPoint(10, 87));
        QCOMPARE(at("01").from, QPoint(70, 87));
        // 34 characters: three lines of 14.
        QCOMPARE(at("LOCATION: ").from, QPoint(10, 123));
        // The location's lines are 18 pixels apart, so TYPE follows at 177.
        QCOMPARE(at("COLD ROOM EAST").from, QPoint(70, 123));
        QCOMPARE(at(" SHELF 12 NORT").from, QPoint(70, 141));
        QCOMPARE(at("H WALL").from, QPoint(70, 159));
        QCOMPARE(at("TYPE: ").from, QPoint(10, 177));
        QCOMPARE(at("%RH RANGE: ").from, QPoint(10, 213));
        QCOMPARE(at("RH%").from, QPoint(246, 87));
        QCOMPARE(at("RH%").anchor, PaintedItem::Anchor::CentredOn);
        QCOMPARE(at("BY").anchor, PaintedItem::Anchor::EndingAt);
        QCOMPARE(at("DAY").points, 7);
        // Day rows: 6 points, 10 pixels apart.
        QCOMPARE(at("77.0").from, QPoint(210, 105));
        QCOMPARE(at("77.0").points, 6);
        // The exception text starts at x 275 and the signer at x 670 on the same row.
        QCOMPARE(at("Temp was 79.7 at 10:15:00").from, QPoint(275, 105));
        QCOMPARE(at("ANN").from, QPoint(670, 105));
        QCOMPARE(at("39.2").from, QPoint(210, 395));
        QCOMPARE(at("31").from, QPoint(180, 405));
        QVERIFY(textItem(items, QString(30, u'x') + "END"));

        // A "T" sensor has no humidity column or range line.
        table.sensor.type = "T";
        const PaintedItems single = monthlyScreenItems(table, u'.', face);
        QVERIFY(!textItem(single, "RH%"));
        QVERIFY(!textItem(single, "%RH RANGE: "));
    }
};

QTEST_APPLESS_MAIN(TestMonthlyLogModel)
#include "test_monthly_log_model.moc"
