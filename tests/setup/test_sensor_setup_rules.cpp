/*
 * Checks the sensor-setup rules without a window: the SQL text built for a department's sensor and
 * call list, how showSensor turns a SensorRecord into display strings and numbered failures under
 * a given decimal separator, the headings of numbered messages, the hint and popup texts, and the
 * call list's field order and finishing steps. Most checks start from the trhSensor fixture,
 * change one or two fields and compare the resulting strings. Each data-driven check pairs a _data
 * slot that adds named rows with a slot of the same name that fetches and compares them.
 */
#include "setup/AlarmListModel.h"
#include "setup/AlarmListQueries.h"
#include "setup/SensorSetupModel.h"
#include "setup/SensorSetupQueries.h"

#include <QtTest>

using namespace kelvra;

namespace {

// Decimal separator passed to showSensor in every check except the decimal-comma one.
const QChar point('.');

// A TRH sensor with every field set. Tests copy it and change only what they check, so the
// expected values elsewhere derive from these numbers.
SensorRecord trhSensor()
{
    SensorRecord r;
    r.sensorId = "01";
    r.sensorType = "TRH";
    r.location = "COLD ROOM";
    r.factoryId = "KV0123456789ABCDEFGHIJ";
    r.activeCode = "ZYXWVUTSRQPONMLKJIHGFE";
    r.expectedValue = 5;
    r.maxDeviation = 3;
    r.calibOffset = "0.5";
    r.rhExpected = 50;
    r.rhMaxDeviation = 10;
    r.rhCalib = "1.5";
    r.active = true;
    r.alarm = true;
    r.audible = true;
    r.phone = true;
    // Lower-case "af" is expected to show as the immediate-alarm text, while "AF" and "120" show
    // as stored (see alarmFrequencyAsStored).
    r.alarmFreq = "af";
    r.changed = "11/30/2026 07:00 ADMIN";
    return r;
}

} // namespace

class TestSensorSetupRules : public QObject
{
    Q_OBJECT

private slots:
    void statementsReadAsWritten_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const BranchStatement sensor = sensorRecord("07", "O'HARE LAB");
        // The SQL Server text is one line. The MySQL text breaks before Where and And with a
        // newline and a space. Both begin with a space.
        QTest::newRow("sensor, SQL Server")
            << sensor.ado.text()
            << " Select * from SENSORS Where SENSOR_ID = '07' And DEPT = 'O'HARE LAB'";
        QTest::newRow("sensor, MySQL")
            << sensor.mysql.text()
            << " Select * from SENSORS\n Where SENSOR_ID = '07'\n And DEPT = 'O'HARE LAB'";
        // The call list statement filters on DEPT alone.
        const BranchStatement list = callListRecord("LAB");
        QTest::newRow("call list, SQL Server")
            << list.ado.text() << " Select * from CALLLIST Where DEPT = 'LAB'";
        QTest::newRow("call list, MySQL")
            << list.mysql.text() << " Select * from CALLLIST\n Where DEPT = 'LAB'";
    }
    void statementsReadAsWritten()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void showsATrhSensorWhole()
    {
        const SensorShown shown = showSensor(trhSensor(), point);
        QCOMPARE(shown.s1, QString("01"));
        QCOMPARE(shown.s3, QString("TRH"));
        QCOMPARE(shown.s4, QString("COLD ROOM"));
        // 44 characters in a 24-character field: shown whole.
        QCOMPARE(shown.s5, QString("KV0123456789ABCDEFGHIJZYXWVUTSRQPONMLKJIHGFE"));
        // Worked from the fixture: 8.0 = 5 + 3 and 2.0 = 5 - 3, each formatted with one decimal
        // and the Celsius unit. The offset stays as written.
        QCOMPARE(shown.s6, QString("8.0° C"));
        QCOMPARE(shown.s7, QString("2.0° C"));
        QCOMPARE(shown.s8, QString("0.5° C"));
        QVERIFY(shown.humidityRows);
        // Humidity follows the same rule: 60.0 = 50 + 10 and 40.0 = 50 - 10.
        QCOMPARE(shown.s11, QString("60.0 %"));
        QCOMPARE(shown.s12, QString("40.0 %"));
        QCOMPARE(shown.s13, QString("1.5 %"));
        // The Fahrenheit mirrors convert the limits: 8 × 1.8 + 32 = 46.4 and 2 × 1.8 + 32 = 35.6.
        // The offset is only scaled, with no +32: 0.5 × 1.8 = 0.9.
        QCOMPARE(shown.F1, QString("46.4° F"));
        QCOMPARE(shown.F2, QString("35.6° F"));
        QCOMPARE(shown.F3, QString("0.9° F"));
        // The fixture never sets email, and it is expected off.
        QVERIFY(shown.active && shown.alarm && shown.audible && shown.phone && !shown.email);
        QCOMPARE(shown.alarmFreq, QString("0 = Immediately on Exception"));
        QCOMPARE(shown.d1, QString("11/30/2026 07:00 ADMIN"));
        QVERIFY(shown.failures.isEmpty());
    }

    void otherTypesHaveNoHumidityRows_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("T") << "T";
        QTest::newRow("THS") << "THS";
        // The type match is case-sensitive, so "trh" gets no humidity rows.
        QTest::newRow("lower-case trh") << "trh";
    }
    void otherTypesHaveNoHumidityRows()
    {
        QFETCH(QString, type);
        SensorRecord r = trhSensor();
        r.sensorType = type;
        const SensorShown shown = showSensor(r, point);
        QVERIFY(!shown.humidityRows);
        // Without humidity rows those three strings are left empty.
        QVERIFY(shown.s11.isEmpty() && shown.s12.isEmpty() && shown.s13.isEmpty());
    }

    void mirrorsTheRangeAndTheOffset_data()
    {
        QTest::addColumn<double>("expected");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("f1");
        QTest::addColumn<QString>("f2");
        QTest::addColumn<QString>("f3");
        // Deviation 0 puts both ends at 25, and 25 × 1.8 + 32 = 77.0. The offset mirror keeps the
        // offset's written form: "0" gives "0° F" while "0.0" gives "0.0° F".
        QTest::newRow("offset 0") << 25.0 << 0.0 << "0"
                                  << "77.0° F"
                                  << "77.0° F"
                                  << "0° F";
        QTest::newRow("offset 0.0") << 5.0 << 3.0 << "0.0"
                                    << "46.4° F"
                                    << "35.6° F"
                                    << "0.0° F";
        // -20 ± 5 gives -15 and -25. Then -15 × 1.8 + 32 = 5.0 and -25 × 1.8 + 32 = -13.0, while
        // the offset -1.5 × 1.8 = -2.7 takes no +32.
        QTest::newRow("negative offset") << -20.0 << 5.0 << "-1.5"
                                         << "5.0° F"
                                         << "-13.0° F"
                                         << "-2.7° F";
        // Blanks around the offset are ignored when it is read.
        QTest::newRow("offset with blanks") << 5.0 << 3.0 << " 0.5 "
                                            << "46.4° F"
                                            << "35.6° F"
                                            << "0.9° F";
    }
    void mirrorsTheRangeAndTheOffset()
    {
        QFETCH(double, expected);
        QFETCH(double, deviation);
        QFETCH(QString, offset);
        SensorRecord r = trhSensor();
        r.expectedValue = expected;
        r.maxDeviation = deviation;
        r.calibOffset = offset;
        QFETCH(QString, f1);
        QFETCH(QString, f2);
        QFETCH(QString, f3);
        const SensorShown shown = showSensor(r, point);
        QCOMPARE(shown.F1, f1);
        QCOMPARE(shown.F2, f2);
        QCOMPARE(shown.F3, f3);
        QVERIFY(shown.failures.isEmpty());
    }

    // An offset that is not a number: message 216, the unit alone in its mirror, and every
    // other field filled all the same.
    void anUnreadableOffsetFillsTheRest_data()
    {
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("error");
        QTest::newRow("NULL") << ""
                              << "'' is not a valid floating point value";
        QTest::newRow("text") << "abc"
                              << "'abc' is not a valid floating point value";
        // With a point separator, a comma inside the offset makes it unreadable. The message
        // quotes the offset exactly as stored.
        QTest::newRow("group separator") << "1,5"
                                         << "'1,5' is not a valid floating point value";
    }
    void anUnreadableOffsetFillsTheRest()
    {
        QFETCH(QString, offset);
        QFETCH(QString, error);
        SensorRecord r = trhSensor();
        r.calibOffset = offset;
        const SensorShown shown = showSensor(r, point);
        // Exactly one failure is recorded, and the other fields are still filled from the record.
        QCOMPARE(shown.failures.size(), 1);
        QCOMPARE(shown.failures.first().code, 216);
        QCOMPARE(shown.failures.first().error, error);
        // The unreadable offset is shown as stored with the Celsius unit appended.
        QCOMPARE(shown.s8, offset + "° C");
        QCOMPARE(shown.F3, QString("° F"));
        QCOMPARE(shown.F1, QString("46.4° F"));
        QVERIFY(shown.active && shown.alarm && shown.audible && shown.phone);
        QCOMPARE(shown.d1, QString("11/30/2026 07:00 ADMIN"));
    }

    void otherFailuresHaveTheirNumbers()
    {
        SensorRecord r = trhSensor();
        // Two missing columns yield a single failure, code 211, naming the first column in the
        // list.
        r.missingColumns = QStringList{"ACTIVE_CODE", "CHANGED"};
        QCOMPARE(showSensor(r, point).failures.first().code, 211);
        QCOMPARE(showSensor(r, point).failures.first().error,
                 QString("Field 'ACTIVE_CODE' not found"));
        r = trhSensor();
        // A missing CHANGED column alone records no failure.
        r.missingColumns = QStringList{"CHANGED"};
        QVERIFY(showSensor(r, point).failures.isEmpty());
        r = trhSensor();
        r.sensorType = "THS";
        // For THS the range must be whole: "2.5" gives failure 212, while "3" passes.
        r.thsRange = "2.5";
        QCOMPARE(showSensor(r, point).failures.first().code, 212);
        r.thsRange = "3";
        QVERIFY(showSensor(r, point).failures.isEmpty());
        r.thsRange.clear(); // NULL reads as 0
        QVERIFY(showSensor(r, point).failures.isEmpty());
    }

    void alarmFrequencyAsStored()
    {
        SensorRecord r = trhSensor();
        r.alarmFreq = "120";
        QCOMPARE(showSensor(r, point).alarmFreq, QString("120"));
        r.alarmFreq = "AF";
        QCOMPARE(showSensor(r, point).alarmFreq, QString("AF"));
        // The reset texts are fixed and not formatted like shown values; for example "0%" has no
        // space before the unit.
        QCOMPARE(sensorReset().alarmFreq, QString("0 = Immediately on Exception"));
        QCOMPARE(sensorReset().s8, QString("0° C"));
        QCOMPARE(sensorReset().s13, QString("0%"));
        QCOMPARE(sensorReset().mirror, QString("° F"));
    }

    void aDecimalCommaWorkstation()
    {
        SensorRecord r = trhSensor();
        r.calibOffset = "0,5";
        // The comma both reads the offset "0,5" and formats every number shown.
        const SensorShown shown = showSensor(r, QChar(','));
        QCOMPARE(shown.s6, QString("8,0° C"));
        QCOMPARE(shown.F1, QString("46,4° F"));
        QCOMPARE(shown.F3, QString("0,9° F"));
    }

    void messagesHaveTheirHeadings_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // The first group's headings have no space after the colon; the second group's have one.
        for (int code : {201, 202, 204, 205, 206, 207, 208, 211, 212})
            QTest::addRow("%d", code) << code << QString("ERROR %1:boom").arg(code);
        for (int code : {215, 216, 223, 226})
            QTest::addRow("%d", code) << code << QString("ERROR %1: boom").arg(code);
    }
    void messagesHaveTheirHeadings()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(sensorSetupMessage(code, "boom"), text);
    }

    void hintsJoinLinesWithCrLfAndPopupsWithCr()
    {
        // Hint lines keep their padding blanks and are joined with CR LF.
        QCOMPARE(sensorSetupHint("s1"), QString("           TYPE IN SENSOR ID               \r\n"
                                                "FORMAT SHOULD BE IN SEQUENTIAL ORDER: 00-99"));
        // The s13 control reuses the s8 hint text.
        QCOMPARE(sensorSetupHint("s13"), sensorSetupHint("s8"));
        QCOMPARE(sensorSetupHint("email_box"),
                 QString("          WOULD YOU LIKE AN EMAIL NOTIFICATION?              \r\n"
                         "NOTE YOU MUST ENTER INFORMATION IN THE ALARM CALL LIST SCREEN"));
        QCOMPARE(sensorSetupHint("alarm_box").count("\r\n"), 3);
        QCOMPARE(sensorSetupHint("Alarm_freq").count("\r\n"), 2);
        QCOMPARE(sensorSetupPopup("s6"),
                 QString("SETS THE HIGH RANGE FOR\rENVIRONMENT BEING MONITORED IN °C"));
        // Popups break lines with CR only.
        QCOMPARE(sensorSetupPopup("Alarm_freq").count('\r'), 6);
        QVERIFY(sensorSetupPopup("Alarm_freq").contains("FIRST OCCURNECE\rOF AN OUT"));
        // Every control listed by sensorSetupPopupControls must have a non-empty popup with no
        // line feed.
        for (const QString& control : sensorSetupPopupControls()) {
            QVERIFY2(!sensorSetupPopup(control).isEmpty(), qPrintable(control));
            QVERIFY(!sensorSetupPopup(control).contains('\n'));
        }
    }

    void callListFieldsInViewOrder()
    {
        // The reader returns the column name in lower case, so each pair shows which column feeds
        // which field. EMAIL5 returns a null string, which is expected to pass through unchanged.
        const QList<std::pair<QString, QString>> shown = callListShown([](const QString& column) {
            return column == "EMAIL5" ? QString() : column.toLower();
        });
        QCOMPARE(shown.size(), 18);
        QCOMPARE(shown.first(), (std::pair<QString, QString>("s1", "person1")));
        QCOMPARE(shown.at(5), (std::pair<QString, QString>("s6", "tapi_device")));
        QCOMPARE(shown.at(6), (std::pair<QString, QString>("s7", "wavefile")));
        QCOMPARE(shown.at(7), (std::pair<QString, QString>("s8", "number1")));
        // Index 7 holds s8 and index 16 holds s18, so one number between them has no entry. EMAIL5
        // feeds s18.
        QCOMPARE(shown.at(16), (std::pair<QString, QString>("s18", QString())));
        QCOMPARE(shown.last(), (std::pair<QString, QString>("d1", "changed")));
        // The finish runs two indicator steps, 85 then 100 percent, each followed by a 1000 ms
        // wait.
        const QList<IndicatorStep> finish = callListFinish();
        QCOMPARE(finish.size(), 2);
        QCOMPARE(finish.at(0).percent, 85);
        QCOMPARE(finish.at(0).waitMs, 1000);
        QCOMPARE(finish.at(1).percent, 100);
        QCOMPARE(finish.at(1).waitMs, 1000);
    }
};

QTEST_GUILESS_MAIN(TestSensorSetupRules)
#include "test_sensor_setup_rules.moc"
