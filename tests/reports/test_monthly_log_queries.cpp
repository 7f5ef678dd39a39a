/*
 * Checks the exact SQL text that each monthly log query builder returns, in both forms of a
 * BranchStatement, and that typed values are kept out of the placeholder text. The data function
 * calls the builders and stores expected and actual texts side by side in each row, so
 * statementTexts only compares them.
 */
#include "reports/MonthlyLogQueries.h"

#include <QtTest>

using namespace kelvra;

class TestMonthlyLogQueries : public QObject
{
    Q_OBJECT

private slots:
    // The MySQL form puts each clause on its own line while the other form keeps one line; every
    // space, letter case and quote must match exactly.
    void statementTexts_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("mysql");
        QTest::addColumn<QString>("actualAdo");
        QTest::addColumn<QString>("actualMysql");
        const auto add = [](const char* name, const BranchStatement& s, const QString& ado,
                            const QString& mysql) {
            // Each row holds the expected ado and mysql texts followed by the texts the builder
            // actually produced.
            QTest::newRow(name) << ado << mysql << s.ado.text() << s.mysql.text();
        };
        add("observation days", monthlyDaysQuery("LAB"),
            " Select distinct OBS_DATE from OBSERVATIONS Where DEPT = 'LAB' Order by OBS_DATE desc",
            " Select distinct OBS_DATE from OBSERVATIONS\n Where DEPT = 'LAB'\n"
            " Order by OBS_DATE desc");
        add("sensor", monthlySensorQuery("LAB", "03"),
            " Select * from SENSORS Where SENSOR_ID = '03' And DEPT = 'LAB'",
            "Select * from Sensors\n Where SENSOR_ID = '03'\n AND DEPT = 'LAB'");
        add("month", monthlyMonthQuery("LAB", "03", "202612"),
            " Select * from OBSERVATIONS Where OBS_DATE like '202612%' And SENSOR_ID = '03' And "
            "DEPT = 'LAB' Order by OBS_DATE",
            " Select * from OBSERVATIONS\n Where OBS_DATE like '202612%'\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'\n Order by OBS_DATE");
        add("print list, one sensor", monthlyPrintListQuery("LAB", "03"),
            " Select * from SENSORS Where STATUS_FLAG = -1 And SENSOR_ID = '03' And DEPT = 'LAB' "
            "Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'\n Order by SENSOR_ID");
        // An empty sensor id drops the SENSOR_ID clause, leaving every sensor of the department
        // with STATUS_FLAG -1.
        add("print list, every active sensor", monthlyPrintListQuery("LAB", ""),
            " Select * from SENSORS Where STATUS_FLAG = -1 And DEPT = 'LAB' Order by SENSOR_ID",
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

    // A typed department or a chosen year stays a value, whatever it holds.
    void valuesStayValues()
    {
        // text() shows values quoted inline, yet placeholderText() must not contain them, so a
        // quote inside the department or year cannot get into the statement that carries
        // placeholders.
        const BranchStatement s = monthlyMonthQuery("O'HARA LAB", "03", "2026'1");
        QVERIFY(!s.ado.placeholderText().contains("HARA"));
        QVERIFY(!s.mysql.placeholderText().contains("2026'1"));
    }
};

// No application object is created, since these tests only build query texts.
QTEST_APPLESS_MAIN(TestMonthlyLogQueries)
#include "test_monthly_log_queries.moc"
