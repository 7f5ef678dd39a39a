/*
 * Checks, row by row, the exact statement texts that the graph query builders produce for both
 * branches, ado and mysql, of each BranchStatement. The data function builds each statement and
 * stores its two actual texts next to the expected ones, so the test function only compares
 * strings. The mysql texts put each clause on its own line, and spacing is pinned character for
 * character in both branches. A separate test shows that a department holding an apostrophe never
 * appears in the placeholder text of either branch.
 */
#include "reports/HourlyGraphsQueries.h"
#include "reports/MonthlyGraphsQueries.h"

#include <QtTest>

using namespace kelvra;

class TestGraphQueries : public QObject
{
    Q_OBJECT

private slots:
    void statementTexts_data()
    {
        QTest::addColumn<QString>("ado");
        QTest::addColumn<QString>("mysql");
        QTest::addColumn<QString>("actualAdo");
        QTest::addColumn<QString>("actualMysql");
        // Calls text() on both branches when the row is added, so each row carries the actual and
        // the expected strings side by side and statementTexts only has to compare them.
        const auto add = [](const char* name, const BranchStatement& s, const QString& ado,
                            const QString& mysql) {
            QTest::newRow(name) << ado << mysql << s.ado.text() << s.mysql.text();
        };
        add("sensor", graphSensorQuery("LAB", "03"),
            " Select * from SENSORS Where SENSOR_ID = '03' And DEPT = 'LAB'",
            " Select * from SENSORS\n Where SENSOR_ID = '03'\n And DEPT = 'LAB'");
        // The View and Print day queries differ only in the space after OBS_DATE =, and these two
        // rows hold that difference in both branches.
        add("day, View", hourlyGraphsDayQuery("LAB", "03", "20261211", HourlyGraphsRead::View),
            " Select * from OBSERVATIONS Where OBS_DATE ='20261211' And SENSOR_ID = '03' And "
            "DEPT = 'LAB' Order by OBS_DATE",
            " Select * from OBSERVATIONS\n Where OBS_DATE ='20261211'\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'\n Order by OBS_DATE");
        add("day, print", hourlyGraphsDayQuery("LAB", "03", "20261211", HourlyGraphsRead::Print),
            " Select * from OBSERVATIONS Where OBS_DATE = '20261211' And SENSOR_ID = '03' And "
            "DEPT = 'LAB' Order by OBS_DATE",
            " Select * from OBSERVATIONS\n Where OBS_DATE = '20261211'\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'\n Order by OBS_DATE");
        add("hourly print list, one sensor", hourlyGraphsPrintListQuery("LAB", "03"),
            " Select * from SENSORS Where STATUS_FLAG = -1And DEPT = 'LAB' And SENSOR_ID = '03' "
            "Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And DEPT = 'LAB'\n"
            " And SENSOR_ID = '03'\n Order by SENSOR_ID");
        // An empty sensor id drops the SENSOR_ID condition from both branches, which is how the
        // list covers every active sensor of the department.
        add("hourly print list, every sensor", hourlyGraphsPrintListQuery("LAB", ""),
            " Select * from SENSORS Where STATUS_FLAG = -1And DEPT = 'LAB' Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And DEPT = 'LAB'\n"
            " Order by SENSOR_ID");
        // MySQL: the monthly log's lines, so that a MySQL installation prints at all.
        add("monthly print list, one sensor", monthlyGraphsPrintListQuery("LAB", "03"),
            " Select * from SENSORS Where STATUS_FLAG = -1 And SENSOR_ID ='03' And DEPT = 'LAB' "
            "Order by SENSOR_ID",
            " Select * from SENSORS\n Where STATUS_FLAG = -1\n And SENSOR_ID = '03'\n"
            " And DEPT = 'LAB'\n Order by SENSOR_ID");
        // The monthly list puts SENSOR_ID before DEPT, unlike the hourly list, so the two
        // builders' expected texts differ even for the same arguments.
        add("monthly print list, every sensor", monthlyGraphsPrintListQuery("LAB", ""),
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

    // A typed department stays a value, whatever it holds.
    void valuesStayValues()
    {
        const BranchStatement s =
            hourlyGraphsDayQuery("O'HARA LAB", "03", "20261211", HourlyGraphsRead::View);
        // Searching for HARA rather than the whole name catches the department in the text whether
        // or not its apostrophe was escaped.
        QVERIFY(!s.ado.placeholderText().contains("HARA"));
        QVERIFY(!s.mysql.placeholderText().contains("HARA"));
    }
};

QTEST_MAIN(TestGraphQueries)
#include "test_graph_queries.moc"
