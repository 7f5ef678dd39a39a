/*
 * Pins the exact SQL text of the hourly log queries for both connection kinds. Each
 * BranchStatement holds an ado form on one line and a mysql form with each clause on its own line,
 * and the data rows compare both character for character. A second test checks that a department
 * holding a quote does not reach the statement's placeholder text.
 */
#include "reports/HourlyLogQueries.h"

#include <QtTest>

using namespace kelvra;

class TestHourlyLogQueries : public QObject
{
    Q_OBJECT

private slots:
    void statementTexts_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("mysql");
        QTest::addColumn<QString>("actualAdo");
        QTest::addColumn<QString>("actualMysql");
        // Each row builds the statement at once and stores its two rendered texts beside the
        // expected ones, so statementTexts only compares.
        const auto add = [](const char* name, const BranchStatement& s, const QString& ado,
                            const QString& mysql) {
            QTest::newRow(name) << ado << mysql << s.ado.text() << s.mysql.text();
        };
        add("sensor", hourlySensorQuery("LAB", "03"),
            " Select * from SENSORS Where SENSOR_ID = '03'And DEPT = 'LAB'",
            " Select * from SENSORS\n Where SENSOR_ID = '03'\n And DEPT = 'LAB'");
        // The day query's ado form names two columns, while its mysql form selects every column.
        add("day", hourlyDayQuery("LAB", "03", "20261211"),
            " Select OBS_DATA,ACTION_TAKEN from OBSERVATIONS Where OBS_DATE = '20261211' And "
            "SENSOR_ID = '03' And DEPT = 'LAB'",
            " Select * from OBSERVATIONS\n Where OBS_DATE = '20261211'\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'");
        add("print list, one sensor", hourlyPrintListQuery("LAB", "03"),
            " Select * from SENSORS Where STATUS_FLAG = -1And DEPT = 'LAB' And SENSOR_ID = '03' "
            "Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And DEPT = 'LAB'\n"
            " And SENSOR_ID = '03'\n Order by SENSOR_ID");
        // An empty sensor id drops the SENSOR_ID clause, which lists every active sensor of the
        // department in id order.
        add("print list, every active sensor", hourlyPrintListQuery("LAB", ""),
            " Select * from SENSORS Where STATUS_FLAG = -1And DEPT = 'LAB' Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And DEPT = 'LAB'\n"
            " Order by SENSOR_ID");
    }

    void statementTexts()
    {
        QFETCH(QString, ado);
        QFETCH(QString, mysql);
        QFETCH(QString, actualAdo);
        QFETCH(QString, actualMysql);
        QCOMPARE(actualAdo, ado);
        QCOMPARE(actualMysql, mysql);
    }

    // A typed department stays a value, whatever it holds.
    void valuesStayValues()
    {
        // text() shows the quote inlined, but the placeholder form must hold no part of the value.
        const BranchStatement s = hourlySensorQuery("O'HARA LAB", "03");
        QCOMPARE(s.ado.text(), QString(" Select * from SENSORS Where SENSOR_ID = '03'And DEPT = "
                                       "'O'HARA LAB'"));
        QVERIFY(!s.ado.placeholderText().contains("HARA"));
    }
};

// No application object is created, since only strings are built.
QTEST_APPLESS_MAIN(TestHourlyLogQueries)
#include "test_hourly_log_queries.moc"
