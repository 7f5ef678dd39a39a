/*
 * Checks the statement texts that the daily sign-out query builders produce for the ADO branch and
 * for the MySQL branch, for a sensor lookup and for one day's observations with and without the
 * signed filter, and checks that a department name is carried as a bound value rather than inside
 * the placeholder text.
 */
#include "reports/DailySignoutQueries.h"

#include <QtTest>

using namespace kelvra;

class TestDailySignoutQueries : public QObject
{
    Q_OBJECT

private slots:
    void statementTexts_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("mysql");
        QTest::addColumn<QString>("actualAdo");
        QTest::addColumn<QString>("actualMysql");
        // Each row calls the builder while the data is set up, so statementTexts only compares
        // stored strings; the ADO text keeps the statement on one line, while the MySQL text
        // starts a new line before each Where and And clause.
        const auto add = [](const char* name, const BranchStatement& s, const QString& ado,
                            const QString& mysql) {
            QTest::newRow(name) << ado << mysql << s.ado.text() << s.mysql.text();
        };
        add("sensor", signoutSensorQuery("LAB", "03"),
            " Select * from SENSORS Where SENSOR_ID = '03' And Dept ='LAB'",
            " Select * from SENSORS\n Where SENSOR_ID = '03'\n And Dept ='LAB'");
        add("day", signoutDayQuery("LAB", "03", "20261211", false),
            " Select * from OBSERVATIONS Where OBS_DATE = '20261211' And SENSOR_ID = '03' And "
            "Dept ='LAB'",
            " Select * from OBSERVATIONS\n Where OBS_DATE = '20261211'\n And SENSOR_ID = '03'\n"
            " And Dept ='LAB'");
        // Only the signed flag differs from the "day" row, and on both branches it appends the
        // ACCEPTED_BY filter as the last clause.
        add("signed day", signoutDayQuery("LAB", "03", "20261211", true),
            " Select * from OBSERVATIONS Where OBS_DATE = '20261211' And SENSOR_ID = '03' And "
            "Dept ='LAB' And ACCEPTED_BY NOT LIKE ''",
            " Select * from OBSERVATIONS\n Where OBS_DATE = '20261211'\n And SENSOR_ID = '03'\n"
            " And Dept ='LAB'\n And ACCEPTED_BY NOT LIKE ''");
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
        const BranchStatement s = signoutDayQuery("O'HARA LAB", "03", "20261211", true);
        // The department holds an apostrophe, so no part of it may reach either placeholder text.
        QVERIFY(!s.ado.placeholderText().contains("HARA"));
        QVERIFY(!s.mysql.placeholderText().contains("HARA"));
        // The date, sensor and department give three values; the ACCEPTED_BY filter compares with
        // a literal and adds none.
        QCOMPARE(s.ado.values().size(), 3);
    }
};

QTEST_APPLESS_MAIN(TestDailySignoutQueries)
#include "test_daily_signout_queries.moc"
