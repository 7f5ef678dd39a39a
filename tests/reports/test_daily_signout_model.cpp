/*
 * Checks the pure functions behind the daily sign-out report. It covers hour labels; the value,
 * humidity and exception texts of one hour's cell; the 24 lines of a day; where they are painted;
 * the sensor captions; and the day's average and signer fields. A cell splits its parts on '^'. An
 * exception record starts with '#' for temperature or '@' for humidity and ends in an hhmmss time.
 * Each formatting call takes the unit and the decimal point. sensorOf builds SensorFacts with 5 ±
 * 3 degrees and 50 ± 10 % humidity, so the ranges are known numbers.
 */
#include "reports/DailySignoutModel.h"

#include <QtTest>

namespace kelvra {
// Readable failures.
char* toString(const SignoutLine& line)
{
    // Found by argument lookup in kelvra, so QCOMPARE on two SignoutLines prints their four
    // fields.
    return QTest::toString(QStringList{line.hour, line.value, line.humidity, line.exception}.join(
        QStringLiteral(" | ")));
}
} // namespace kelvra

using namespace kelvra;

namespace {

// The decimal point passed to every formatter; '.' keeps the expected texts in dots.
constexpr QChar dot{u'.'};
constexpr auto C = TemperatureUnit::Celsius;
constexpr auto F = TemperatureUnit::Fahrenheit;

// Expected 5 ± 3 gives "2.0 to 8.0°C", or in Fahrenheit 2×1.8+32 = 35.6 to 8×1.8+32 = 46.4.
// Humidity 50 ± 10 gives "40.0 to 60.0%".
SensorFacts sensorOf(const QString& type, const QString& location, TemperatureUnit unit)
{
    SensorRow row;
    row.type = type;
    row.location = location;
    row.expectedValue = 5;
    row.maxDeviation = 3;
    row.rhExpected = 50;
    row.rhMaxDeviation = 10;
    return SensorFacts::fromRow(row, unit);
}

} // namespace

class TestDailySignoutModel : public QObject
{
    Q_OBJECT

private slots:
    void hourLabels()
    {
        // The hour is padded to two characters before " :00".
        QCOMPARE(signoutHourLabel(0), QString(" 0 :00"));
        QCOMPARE(signoutHourLabel(9), QString(" 9 :00"));
        QCOMPARE(signoutHourLabel(23), QString("23 :00"));
    }

    // "#.#" with a degree sign for "T" and "THS". A real 0.0 is "0"; an empty or unreadable
    // reading stays blank in either unit (no "32°" for an empty hour).
    void values_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("value");
        // Whole values drop ".0", 0.5 shows as ".5", and "TRH" gets no degree sign. Fahrenheit is
        // 21.5×1.8+32 = 70.7, and -17.78 gives -0.004, which shows as "0°".
        QTest::newRow("T whole") << "21.0"
                                 << "T" << false << "21°";
        QTest::newRow("TRH whole") << "21.0^55.0"
                                   << "TRH" << false << "21";
        QTest::newRow("THS") << "4"
                             << "THS" << false << "4°";
        QTest::newRow("half") << "0.5"
                              << "T" << false << ".5°";
        QTest::newRow("negative") << "-3.2"
                                  << "T" << false << "-3.2°";
        QTest::newRow("fahrenheit") << "21.5"
                                    << "T" << true << "70.7°";
        QTest::newRow("real zero T") << "0.0"
                                     << "T" << false << "0°";
        QTest::newRow("real zero TRH") << "0.0^40.0"
                                       << "TRH" << false << "0";
        QTest::newRow("rounds to zero in F") << "-17.78"
                                             << "THS" << true << "0°";
        QTest::newRow("empty hour F") << ""
                                      << "T" << true << "";
        QTest::newRow("empty part 1 F") << "^55.0"
                                        << "TRH" << true << "";
        QTest::newRow("no number F") << "ERR"
                                     << "T" << true << "";
        QTest::newRow("empty hour C") << ""
                                      << "T" << false << "";
    }
    void values()
    {
        QFETCH(QString, cell);
        QFETCH(QString, type);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, value);
        QCOMPARE(signoutValue(cell, type, fahrenheit ? F : C, dot), value);
    }

    // The humidity comes from where it is in every form, never from an exception record.
    void humidity_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("humidity");
        // Whether records follow or not, the humidity is the 55.0 that every form carries; a "T"
        // sensor shows none even with a second part.
        QTest::newRow("plain") << "21.5^55.0"
                               << "TRH"
                               << "55.0%";
        QTest::newRow("short, temperature record") << "21.5^#25.3-103015^55.0"
                                                   << "TRH"
                                                   << "55.0%";
        QTest::newRow("short, humidity record") << "21.5^55.0^@70.5-104500"
                                                << "TRH"
                                                << "55.0%";
        QTest::newRow("both records") << "21.5^#25.3-103015^55.0^@70.5-104500"
                                      << "TRH"
                                      << "55.0%";
        QTest::newRow("no humidity") << "21.5"
                                     << "TRH"
                                     << "";
        QTest::newRow("T sensor") << "21.5^55.0"
                                  << "T"
                                  << "";
    }
    void humidity()
    {
        QFETCH(QString, cell);
        QFETCH(QString, type);
        QFETCH(QString, humidity);
        QCOMPARE(signoutHumidity(cell, type), humidity);
    }

    void exceptions_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("text");
        // For "T" and "THS" only a '#' record in part 3, after "^^", counts. Its hhmmss time shows
        // as hh:mm:ss, and the temperature is converted: 30.0 °C is 30×1.8+32 = 86.0 °F. A value
        // that is no number is shown as it stands.
        QTest::newRow("T, part 3") << "30.0^^#30.0-111111"
                                   << "T" << false << "Temp was 30.0 at 11:11:11";
        QTest::newRow("T, in F") << "30.0^^#30.0-111111"
                                 << "T" << true << "Temp was 86.0 at 11:11:11";
        QTest::newRow("T, length 10") << "-5^^#-5-103015"
                                      << "THS" << false << "Temp was -5.0 at 10:30:15";
        // A 14-character record is not split but shown whole after "Temp record".
        QTest::newRow("T, length 14 not cut") << "-1^^#-100.5-103015"
                                              << "T" << false << "Temp record #-100.5-103015";
        QTest::newRow("T, record in part 2") << "30.0^#30.0-111111"
                                             << "T" << false << "";
        QTest::newRow("T, no mark") << "30.0^^30.0-111111"
                                    << "T" << false << "";
        QTest::newRow("T, value no number") << "5^^#abc-103015"
                                            << "T" << true << "Temp was abc at 10:30:15";
        // Converted for "TRH" too: 25.3×1.8+32 = 77.54, shown as 77.5. The humidity keeps its
        // stored value.
        QTest::newRow("TRH short, temperature") << "21.5^#25.3-103015^55.0"
                                                << "TRH" << true << "Temp was 77.5 at 10:30:15";
        QTest::newRow("TRH short, humidity") << "21.5^55.0^@70.5-104500"
                                             << "TRH" << true << "Humidity was 70.5% at 10:45:00";
        // With both records the labels shorten to "T" and "RH" and are joined by "/".
        QTest::newRow("TRH both") << "21.5^#25.3-103015^55.0^@70.5-104500"
                                  << "TRH" << false
                                  << "T was 25.3 at 10:30:15/RH was 70.5% at 10:45:00";
        QTest::newRow("TRH long, humidity length 9")
            << "21.5^#25.3-103015^55.0^@7-104500"
            << "TRH" << false << "T was 25.3 at 10:30:15/RH was 7% at 10:45:00";
        // A 9-character humidity record is read in the long form above but shown whole in this
        // short cell.
        QTest::newRow("TRH short, humidity length 9 not cut")
            << "2.5^5^@7-104500"
            << "TRH" << false << "RH record @7-104500";
        QTest::newRow("TRH long without temperature record")
            << "-18.5^100.0^@99.5-104500"
            << "TRH" << false << "Humidity was 99.5% at 10:45:00";
        QTest::newRow("TRH temperature length 14 not cut")
            << "21.5^#-100.5-103015^55.0^@70.5-104500"
            << "TRH" << false << "Temp record #-100.5-103015/RH was 70.5% at 10:45:00";
        QTest::newRow("TRH none") << "21.5^55.0"
                                  << "TRH" << false << "";
        // The demo's long form 3 of 23 characters: its record of 13 is not cut.
        QTest::newRow("TRH long form 3, length 13") << "21.3^58.5^@100.0-103343"
                                                    << "TRH" << false << "RH record @100.0-103343";
    }
    void exceptions()
    {
        QFETCH(QString, cell);
        QFETCH(QString, type);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, text);
        QCOMPARE(signoutException(cell, type, fahrenheit ? F : C, dot), text);
    }

    // Hours found after the colon step; a day text with ten cells leaves the rest blank.
    void linesOfADay()
    {
        // Ten cells: hour 0 with a temperature record, hour 1 a real zero, hours 2 to 9 the same
        // plain reading.
        QStringList cells{"21.5^#25.3-103015^55.0", "0.0^40.0"};
        for (int h = 2; h < 10; ++h)
            cells << "20.0^45.0";
        // Text up to the colon is skipped and the cells split on '|', so hours 10 to 23 keep only
        // their labels.
        const SignoutLines lines =
            signoutLines(QString("0042-7:") + cells.join('|'), "TRH", C, dot);
        QCOMPARE(lines[0], (SignoutLine{" 0 :00", "21.5", "55.0%", "Temp was 25.3 at 10:30:15"}));
        QCOMPARE(lines[1], (SignoutLine{" 1 :00", "0", "40.0%", ""}));
        QCOMPARE(lines[9].value, QString("20"));
        for (int h = 10; h < 24; ++h)
            QCOMPARE(lines[size_t(h)], (SignoutLine{signoutHourLabel(h), "", "", ""}));
    }

    // Hours end at x = 45, values centre on 70, humidity on 120, exceptions on 260, a line
    // every ten pixels from y = 115; empty texts are not painted.
    void paintedPositions()
    {
        // At 6 pixels a character, " 0 :00" is 36 wide and ends at 45, so it starts at 9. "21°" is
        // 18 wide, centred on 70 at 61; "55.0%" is 30 wide, centred on 120 at 105; the
        // 25-character exception is 150 wide, centred on 260 at 185.
        SignoutLines lines;
        for (int h = 0; h < 24; ++h)
            lines[size_t(h)].hour = signoutHourLabel(h);
        lines[0] = {" 0 :00", "21°", "55.0%", "Temp was 25.3 at 10:30:15"};
        lines[23].value = "-3.25";
        const auto width = [](const QString& text) { return 6 * int(text.size()); };
        const QList<PaintedText> texts = signoutListTexts(lines, width);
        QCOMPARE(texts.size(), 24 + 3 + 1);
        QCOMPARE(texts[0], (PaintedText{QPoint(9, 115), " 0 :00"}));
        QCOMPARE(texts[1], (PaintedText{QPoint(61, 115), "21°"}));
        QCOMPARE(texts[2], (PaintedText{QPoint(105, 115), "55.0%"}));
        QCOMPARE(texts[3], (PaintedText{QPoint(260 - 75, 115), "Temp was 25.3 at 10:30:15"}));
        QCOMPARE(texts[4], (PaintedText{QPoint(9, 125), " 1 :00"}));
        QCOMPARE(texts.last(), (PaintedText{QPoint(70 - 15, 345), "-3.25"}));
        // An odd width: the half is whole pixels, rounded down.
        QCOMPARE(anchoredLeft(70, TextAnchor::CentredOn, 35), 53);
        QCOMPARE(anchoredLeft(45, TextAnchor::EndingAt, 35), 10);
    }

    void sensorCaptions()
    {
        const SignoutSensorView t = signoutSensorView(sensorOf("T", "HALLWAY", F), dot);
        QCOMPARE(t.location1, QString("Loc: HALLWAY"));
        QCOMPARE(t.location2, QString());
        QCOMPARE(t.temperatureRange, QString("Range: 35.6 to 46.4°F"));
        QCOMPARE(t.humidityRange, QString());
        QCOMPARE(t.typeCaption.value_or("none"), QString("Temp"));
        QVERIFY(!t.showsHumidity);

        const SignoutSensorView trh =
            signoutSensorView(sensorOf("TRH", "COLD ROOM EAST SHELF 12", C), dot);
        // "COLD ROOM EAST SHELF" fills the first 20 characters, so the first line ends in "-" and
        // " 12" moves to the second.
        QCOMPARE(trh.location1, QString("Loc: COLD ROOM EAST SHELF-"));
        QCOMPARE(trh.location2, QString(" 12"));
        QCOMPARE(trh.temperatureRange, QString("Range: 2.0 to 8.0°C"));
        QCOMPARE(trh.humidityRange, QString("RH%:   40.0 to 60.0%"));
        QCOMPARE(trh.typeCaption.value_or("none"), QString("Temp"));
        QVERIFY(trh.showsHumidity);

        // Twenty characters fit on one line, a 21st goes to location2, and "THS" has no type
        // caption.
        const SignoutSensorView ths = signoutSensorView(sensorOf("THS", QString(20, 'P'), C), dot);
        QCOMPARE(ths.location1, "Loc: " + QString(20, 'P'));
        QVERIFY(!ths.typeCaption.has_value());
        QVERIFY(!ths.showsHumidity);
        QCOMPARE(signoutSensorView(sensorOf("T", QString(21, 'P'), C), dot).location2,
                 QString("P"));
    }

    void dayFields_data()
    {
        QTest::addColumn<QString>("averages");
        QTest::addColumn<bool>("fahrenheit");
        QTest::addColumn<QString>("temperature");
        QTest::addColumn<QString>("humidity");
        // Averages are "temperature^humidity". Fahrenheit converts the temperature (3 °C gives
        // 37.4), Celsius keeps the stored text such as "21.50", and text that is no number stays.
        // The humidity is never converted.
        QTest::newRow("F") << "21.5^45.0" << true << "70.7"
                           << "45.0";
        QTest::newRow("C as stored") << "21.50^45" << false << "21.50"
                                     << "45";
        QTest::newRow("empty F") << "" << true << ""
                                 << "";
        QTest::newRow("no humidity F") << "3^" << true << "37.4"
                                       << "";
        QTest::newRow("no number F") << "ERR^50" << true << "ERR"
                                     << "50";
    }
    void dayFields()
    {
        QFETCH(QString, averages);
        QFETCH(bool, fahrenheit);
        QFETCH(QString, temperature);
        QFETCH(QString, humidity);
        const SignoutDayFields fields =
            signoutDayFields({averages, "", "", "", ""}, fahrenheit ? F : C, dot);
        QCOMPARE(fields.averageTemperature, temperature);
        QCOMPARE(fields.averageHumidity, humidity);
    }

    // The signer is shown trimmed, the time as stored; an unsigned day shows neither.
    void signer()
    {
        // The tuple holds the averages, an empty second entry, the action, the signer and the
        // time. A non-blank signer marks the day signed, and the signer and action are trimmed.
        const SignoutDayFields signedDay = signoutDayFields(
            {"5^", "", "  DOOR LEFT OPEN  ", " ANN  ", "12-11-2026 - 08:15:00"}, C, dot);
        QVERIFY(signedDay.isSigned);
        QCOMPARE(signedDay.by, QString("ANN"));
        QCOMPARE(signedDay.time, QString("12-11-2026 - 08:15:00"));
        QCOMPARE(signedDay.action, QString("DOOR LEFT OPEN"));

        // With a blank signer the stored time is dropped as well.
        const SignoutDayFields unsignedDay =
            signoutDayFields({"5^", "", "", "", "12-11-2026 - 08:15:00"}, C, dot);
        QVERIFY(!unsignedDay.isSigned);
        QCOMPARE(unsignedDay.by, QString());
        QCOMPARE(unsignedDay.time, QString());
    }
};

// Only pure functions are tested, so no application object is created.
QTEST_APPLESS_MAIN(TestDailySignoutModel)
#include "test_daily_signout_model.moc"
