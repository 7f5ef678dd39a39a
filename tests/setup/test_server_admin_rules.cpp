/*
 * Checks the server administration rules by comparing their output with fixed expected text.
 * Covered are the SQL built to delete old observations, activity and call events and to clear or
 * drop a department's tables, plus the confirmation questions, the hidden one-character commands,
 * picker date formats and the audit details of a deletion. Data functions build the actual values
 * from the query builders, and the paired test functions only compare them, so a mismatch shows
 * the whole statement. The call event rows also pin how a date range is split into one statement
 * per calendar year.
 */
#include "setup/ServerAdminModel.h"
#include "setup/ServerAdminQueries.h"

#include <QtTest>

using namespace kelvra;

namespace {

// Reduces statements to their texts so a whole list can be joined with '|' and compared as one
// string, which keeps both the content and the order under test.
QStringList texts(const QList<SqlStatement>& statements)
{
    QStringList result;
    for (const SqlStatement& statement : statements)
        result << statement.text();
    return result;
}

// Both dates fall in 2024, so the call event builder returns a single statement for this range and
// the rows below can read its first entry.
const QDate newYearsDay(2024, 1, 1);
const QDate endOfMarch(2024, 3, 31);

} // namespace

class TestServerAdminRules : public QObject
{
    Q_OBJECT

private slots:
    // The SQL Server selection and delete each stay on one line with yyyyMMdd dates. The MySQL
    // form breaks before Where and AND and writes DEPT ='LAB' with no space after the column.
    void statementsReadAsWritten_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const DatedDeletion obs = oldObservations("LAB", newYearsDay, endOfMarch);
        QTest::newRow("observations, SQL Server selection")
            << obs.adoSelection.text()
            << "Select * from OBSERVATIONS WHERE DEPT = 'LAB' AND OBS_DATE Between '20240101' "
               "AND '20240331'";
        QTest::newRow("observations, SQL Server delete")
            << obs.adoDelete.text()
            << "Delete from OBSERVATIONS WHERE DEPT = 'LAB' AND OBS_DATE Between '20240101' AND "
               "'20240331'";
        QTest::newRow("observations, MySQL")
            << obs.mysql.text()
            << "Delete from OBSERVATIONS\n Where DEPT ='LAB'\n AND OBS_DATE Between '20240101' "
               "AND '20240331'";
        const DatedDeletion activity = oldActivity("LAB", newYearsDay, endOfMarch);
        QTest::newRow("activity, SQL Server selection")
            << activity.adoSelection.text()
            << "Select * from ACTIVITY WHERE DEPT = 'LAB' AND DATE Between '20240101' AND "
               "'20240331'";
        QTest::newRow("activity, SQL Server delete")
            << activity.adoDelete.text()
            << "Delete from ACTIVITY WHERE DEPT = 'LAB' AND DATE Between '20240101' AND "
               "'20240331'";
        QTest::newRow("activity, MySQL")
            << activity.mysql.text()
            << "Delete from ACTIVITY\n Where DEPT ='LAB'\n AND DATE Between '20240101' AND "
               "'20240331'";
        // Call events use month-first date texts plus a like '%/2024' filter that holds matches to
        // the year of the range.
        const QList<DatedDeletion> events = oldCallEvents("LAB", newYearsDay, endOfMarch);
        // Guards the events[0] reads below: a range inside one year must give exactly one
        // deletion.
        QCOMPARE(events.size(), 1);
        QTest::newRow("call events, SQL Server selection")
            << events[0].adoSelection.text()
            << "Select * from CALL_EVENT WHERE DEPT = 'LAB' AND DATE Between '01/01/2024' AND "
               "'03/31/2024' AND DATE like '%/2024'";
        QTest::newRow("call events, SQL Server delete")
            << events[0].adoDelete.text()
            << "Delete from CALL_EVENT WHERE DEPT = 'LAB' AND DATE Between '01/01/2024' AND "
               "'03/31/2024' AND DATE like '%/2024'";
        QTest::newRow("call events, MySQL")
            << events[0].mysql.text()
            << "Delete from CALL_EVENT\n Where DEPT ='LAB'\n AND DATE Between '01/01/2024' AND "
               "'03/31/2024' AND DATE like '%/2024'";
        // Pins both the set and the order of the seven dropped tables.
        QTest::newRow("drop tables")
            << texts(dropAllTables()).join('|')
            << "DROP TABLE SENSORS|DROP TABLE ACTIVITY|DROP TABLE OBSERVATIONS|DROP TABLE "
               "REG|DROP TABLE USERS|DROP TABLE CALLLIST|DROP TABLE CALL_EVENT";
        // The SQL Server branch only selects, writes Observations in mixed case and keys REG by
        // REG_NAME instead of DEPT. The MySQL branch deletes and visits SENSORS, USERS and
        // CALLLIST in another order, so each branch has its own expected list.
        QTest::newRow("all of a department, SQL Server")
            << texts(allDepartmentData(Branch::Ado, "LAB")).join('|')
            << "Select * from Observations WHERE DEPT = 'LAB'|Select * from CALL_EVENT WHERE "
               "DEPT = 'LAB'|Select * from ACTIVITY WHERE DEPT = 'LAB'|Select * from CALLLIST "
               "WHERE DEPT = 'LAB'|Select * from SENSORS WHERE DEPT = 'LAB'|Select * from USERS "
               "WHERE DEPT = 'LAB'|Select * from REG WHERE REG_NAME = 'LAB'";
        QTest::newRow("all of a department, MySQL")
            << texts(allDepartmentData(Branch::MySql, "LAB")).join('|')
            << "Delete from OBSERVATIONS\n Where DEPT ='LAB'|Delete from CALL_EVENT\n Where "
               "DEPT ='LAB'|Delete from ACTIVITY\n Where DEPT ='LAB'|Delete from SENSORS\n Where "
               "DEPT ='LAB'|Delete from USERS\n Where DEPT ='LAB'|Delete from CALLLIST\n Where "
               "DEPT ='LAB'|Delete from REG\n Where REG_NAME ='LAB'";
    }
    // Shared by every row above; the data function does all the building.
    void statementsReadAsWritten()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // The US date texts compare month first, so each calendar year gets its own statement.
    void callEventsAreHeldToTheirYear_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("conditions");
        QTest::newRow("within a year")
            << newYearsDay << endOfMarch
            << QStringList{"'01/01/2024' AND '03/31/2024' AND DATE like '%/2024'"};
        QTest::newRow("across a New Year")
            << QDate(2023, 12, 15) << QDate(2024, 1, 15)
            << QStringList{"'12/15/2023' AND '12/31/2023' AND DATE like '%/2023'",
                           "'01/01/2024' AND '01/15/2024' AND DATE like '%/2024'"};
        // Worked example: June 2022 to February 2024 gives three statements, the first ending
        // 12/31/2022, the middle covering all of 2023 and the last starting 01/01/2024.
        QTest::newRow("three years")
            << QDate(2022, 6, 1) << QDate(2024, 2, 1)
            << QStringList{"'06/01/2022' AND '12/31/2022' AND DATE like '%/2022'",
                           "'01/01/2023' AND '12/31/2023' AND DATE like '%/2023'",
                           "'01/01/2024' AND '02/01/2024' AND DATE like '%/2024'"};
        // A single day still yields one statement, with the same date at both ends.
        QTest::newRow("one day") << QDate(2024, 12, 31) << QDate(2024, 12, 31)
                                 << QStringList{
                                        "'12/31/2024' AND '12/31/2024' AND DATE like '%/2024'"};
        // As typed: a first day after the last matches nothing.
        QTest::newRow("first day after the last")
            << QDate(2025, 3, 1) << QDate(2024, 1, 15)
            << QStringList{"'03/01/2025' AND '01/15/2024' AND DATE like '%/2025'"};
    }
    void callEventsAreHeldToTheirYear()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, conditions);
        QStringList actual;
        for (const DatedDeletion& deletion : oldCallEvents("LAB", first, last)) {
            const QString text = deletion.mysql.text();
            // Keeps only the text after "Between " (eight characters), so the rows compare the
            // date bounds and the year filter without the table and department prefix.
            actual << text.mid(text.indexOf("Between ") + 8);
        }
        QCOMPARE(actual, conditions);
    }

    // Each branch yields three steps. The SQL Server steps carry a distinct failure prefix each,
    // while the MySQL steps have one only on the first. Across a New Year only the middle step,
    // the call events, grows to two statements.
    void stepsCarryEachBranchsMessages()
    {
        QStringList ado, mysql;
        for (const DeletionStep& step : oldDataSteps(Branch::Ado, "LAB", newYearsDay, endOfMarch))
            ado << step.failurePrefix;
        for (const DeletionStep& step : oldDataSteps(Branch::MySql, "LAB", newYearsDay, endOfMarch))
            mysql << step.failurePrefix;
        QCOMPARE(ado, (QStringList{"Obs Data Deletion Error: ", "Exception Data Deletion Error: ",
                                   "Audit Data Deletion Error: "}));
        QCOMPARE(mysql, (QStringList{"Deletion Error: ", "", ""}));
        const QList<DeletionStep> acrossNewYear =
            oldDataSteps(Branch::MySql, "LAB", QDate(2023, 12, 15), QDate(2024, 1, 15));
        QCOMPARE(acrossNewYear[0].statements.size(), 1);
        QCOMPARE(acrossNewYear[1].statements.size(), 2);
        QCOMPARE(acrossNewYear[2].statements.size(), 1);
    }

    void questionsReadAsWritten()
    {
        // The question's lines are separated by a bare carriage return, and the dates print as
        // yyyyMMdd.
        QCOMPARE(deleteQuestion("LAB", newYearsDay, endOfMarch),
                 QString("ARE YOU SURE YOU WANT TO DELETE DATA FOR\rLAB From: 20240101 to "
                         "20240331?\rNote: Only Observation data will be deleted (Readings, "
                         "Audit Trail, and Exception Log)"));
        // The department name is inserted untrimmed, surrounding spaces included.
        QCOMPARE(deleteAllQuestion(" LAB "),
                 QString("ARE YOU SURE YOU WANT TO DELETE ALL DATA FOR\r LAB "));
    }

    void hiddenCommandsAreTheTwoCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("command");
        // Only the exact one-character texts + and * select a command; empty text, other letters
        // or a repeated character give None. Values are cast to int to fit the QFETCH column.
        QTest::newRow("+") << "+" << int(BackDoorCommand::DropTables);
        QTest::newRow("*") << "*" << int(BackDoorCommand::DeleteDepartment);
        QTest::newRow("letter") << "a" << int(BackDoorCommand::None);
        QTest::newRow("nothing") << "" << int(BackDoorCommand::None);
        QTest::newRow("two characters") << "++" << int(BackDoorCommand::None);
    }
    void hiddenCommandsAreTheTwoCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(int, command);
        QCOMPARE(int(backDoorCommand(typed)), command);
    }

    void pickersShowFourDigitYears_data()
    {
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("picker");
        // Two-digit years widen to four, and a format that already has four keeps its field order
        // and separators unchanged.
        QTest::newRow("US Windows") << "M/d/yyyy"
                                    << "M/d/yyyy";
        QTest::newRow("two-digit year") << "M/d/yy"
                                        << "M/d/yyyy";
        QTest::newRow("German") << "dd.MM.yy"
                                << "dd.MM.yyyy";
        QTest::newRow("year first") << "yyyy-MM-dd"
                                    << "yyyy-MM-dd";
    }
    void pickersShowFourDigitYears()
    {
        QFETCH(QString, shortDate);
        QFETCH(QString, picker);
        QCOMPARE(pickerDateFormat(shortDate), picker);
    }

    // The per-year statements of one table add up to one entry; its first error stays.
    void deletionResultsAddUpPerTable()
    {
        QList<TableDeletion> tables;
        // Names match without regard to case and are reported in upper case, so CALL_EVENT and
        // call_event merge. Counts 2 and 4 sum to 6, the -1 and 0 of the failed runs leave it at
        // 6, and only the first error text, first, is kept.
        addTableDeletion(tables, "Observations", 3, {});
        addTableDeletion(tables, "CALL_EVENT", 2, {});
        addTableDeletion(tables, "call_event", 4, {});
        addTableDeletion(tables, "CALL_EVENT", -1, "first");
        addTableDeletion(tables, "CALL_EVENT", 0, "second");
        QCOMPARE(deletionResultDetails(deleteOldDataCommand, "LAB", tables),
                 QString("command delete old data; department LAB; OBSERVATIONS 3 rows removed; "
                         "CALL_EVENT 6 rows removed, error: first"));
        // An empty table list reports nothing run.
        QCOMPARE(deletionResultDetails(deleteDepartmentCommand, "LAB", {}),
                 QString("command * (delete all data of a department); department LAB; nothing "
                         "run"));
        QList<TableDeletion> dropped;
        // With the drop flag set, a table without an error reads as dropped, while one with an
        // error falls back to its row count and error text.
        addTableDeletion(dropped, "SENSORS", 0, {}, true);
        addTableDeletion(dropped, "REG", 0, "no such table", true);
        QCOMPARE(deletionResultDetails(dropTablesCommand, "all", dropped),
                 QString("command + (drop all tables); department all; SENSORS dropped; REG 0 "
                         "rows removed, error: no such table"));
        // The intent line prints the range as yyyyMMdd.
        QCOMPARE(deletionIntentDetails(deleteOldDataCommand, "LAB", {2024, 1, 1}, {2024, 3, 31}),
                 QString("command delete old data; department LAB; from 20240101 to 20240331"));
    }
};

QTEST_GUILESS_MAIN(TestServerAdminRules)
#include "test_server_admin_rules.moc"
