/*
 * Drives the company registration window against a temporary local settings file and checks both
 * what it shows and what it writes back. Each test builds a Screen, which creates the file,
 * optionally inserts one REGISTRATION row and builds the window on the shared test services. The
 * test then activates the window, edits its named line edits, and saves or clears through the
 * button handlers. storedRecord reads the file on a separate connection, so each check sees what
 * was committed rather than what the window holds. The recording dialogs and audit of the services
 * show which boxes appeared and which audit lines were written.
 */
#include "common/ActivationTracker.h"
#include "data/DataAccess.h"
#include "setup/SetupHarness.h"
#include "setup/TRegupd_form.h"
#include "support/AuditLines.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace kelvra;
using test::child;

namespace {

// Five text columns of a REGISTRATION row; exists is set only when the table held exactly one row.
struct Record
{
    QString name, address1, address2, csz, changed;
    bool exists = false;
};

// The company record as the file holds it, read on a connection of its own.
Record storedRecord(const QString& path)
{
    Record record;
    // A second Tdf on the same file, so the read does not go through the window's own connection.
    Tdf reader(path);
    Dataset& view = reader.AdoView;
    // A failed query returns the default Record, whose exists is false.
    if (!OpenSql(view, SqlStatement("Select * from REGISTRATION")))
        return record;
    if (!AtEnd(view)) {
        record = {ReadField(view, "REG_NAME").asText(), ReadField(view, "ADDRESS1").asText(),
                  ReadField(view, "ADDRESS2").asText(), ReadField(view, "CSZ").asText(),
                  ReadField(view, "CHANGED").asText(),  true};
        NextRow(view);
        // A second row marks the record as not existing, even though its fields were filled from
        // the first row.
        if (!AtEnd(view))
            record.exists = false; // only ever one row
    }
    CloseSql(view);
    return record;
}

// A local settings file of its own, without a server.
struct Screen
{
    // The row is inserted after every member, the window included, has been built; the window
    // reads it only when a test activates it. A failed insert is only warned about, so the later
    // comparisons fail instead.
    explicit Screen(bool withRecord)
    {
        if (withRecord) {
            const SqlOutcome stored = ExecSql(
                df.ADOCommand,
                SqlStatement("INSERT INTO REGISTRATION (REG_ID, REG_NAME, ADDRESS1, ADDRESS2, CSZ, "
                             "CHANGED) VALUES (1, 'NORTHWIND CLINIC', '12 HARBOUR ROAD', "
                             "'PORTSMOUTH, NH 03801', '603-555-0100', '01/02/2026 08:30 OLD')"));
            if (!stored)
                qWarning("%s", qPrintable(stored.error()));
        }
        // Closing must not delete the window, since it is a member of this Screen and is destroyed
        // with it.
        window.setAttribute(Qt::WA_DeleteOnClose, false);
    }

    QLineEdit* edit(const char* name) { return child<QLineEdit>(window, name); }
    // d1 is the label that shows the CHANGED stamp.
    QString changed() { return child<QLabel>(window, "d1")->text(); }

    // Members are built in declaration order: dir before the path inside it, then the Tdf on that
    // path, the Tds on the Tdf, the services on both and the window on the services' context.
    // Reordering them would use an object before it exists.
    QTemporaryDir dir;
    QString path = dir.filePath("Database/sensordb.db");
    Tdf df{path};
    Tds ds{df, [](const QString&) {}};
    test::SetupServices services{df, ds};
    TRegupd_form window{services.context};
};

} // namespace

class TestCompanyRegistration : public QObject
{
    Q_OBJECT

private slots:
    void hasTheGivenControls()
    {
        Screen s(true);
        QCOMPARE(s.window.windowTitle(), QString("Veltrin® SP"));
        QCOMPARE(s.window.size(), QSize(528, 325));
        QCOMPARE(child<QLabel>(s.window, "top_label")->text(), QString("Registration"));
        for (const char* name : {"top_panel", "bottom_panel", "view_btn", "clear_btn", "save_btn",
                                 "exit_btn", "s1", "s2", "s3", "s4", "d1"})
            QVERIFY2(s.window.findChild<QWidget*>(name), name);
        QVERIFY(s.edit("s1")->isReadOnly());
    }

    void enterMovesToTheNextField()
    {
        Screen s(true);
        s.window.show();
        // The first activation may come only after show, so the test waits for s2 to fill before
        // pressing Return.
        QVERIFY(QTest::qWaitForWindowActive(&s.window));
        QTRY_COMPARE(s.edit("s2")->text(), QString("12 HARBOUR ROAD"));
        s.edit("s2")->setFocus();
        QTest::keyClick(s.edit("s2"), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), s.edit("s3"));
        QCOMPARE(s.edit("s2")->text(), QString("12 HARBOUR ROAD"));
    }

    void savesTheEditableFieldsAndStampsThem()
    {
        Screen s(true);
        // FormActivate loads the stored row without the window being shown.
        s.window.FormActivate();
        QCOMPARE(s.edit("s1")->text(), QString("NORTHWIND CLINIC"));
        QCOMPARE(s.edit("s2")->text(), QString("12 HARBOUR ROAD"));
        QCOMPARE(s.edit("s4")->text(), QString("603-555-0100"));
        QCOMPARE(s.changed(), QString("01/02/2026 08:30 OLD"));

        s.edit("s2")->setText("7 O'NEIL STREET");
        s.edit("s3")->setText("DOVER, NH 03820");
        s.edit("s4")->clear(); // the phone may be empty
        // A successful save shows no box, empties the editable fields and the stamp, and keeps the
        // name in s1.
        s.window.update_btnClick();
        QVERIFY(s.services.dialogs.boxes().isEmpty());
        for (const char* name : {"s2", "s3", "s4"})
            QVERIFY2(s.edit(name)->text().isEmpty(), name);
        QCOMPARE(s.changed(), QString());
        QCOMPARE(s.edit("s1")->text(), QString("NORTHWIND CLINIC"));

        const Record stored = storedRecord(s.path);
        QVERIFY(stored.exists);
        QCOMPARE(stored.name, QString("NORTHWIND CLINIC"));
        // s2 maps to ADDRESS1, s3 to ADDRESS2 and s4 to CSZ, as the insert and these comparisons
        // show; the cleared s4 is stored as an empty CSZ.
        QCOMPARE(stored.address1, QString("7 O'NEIL STREET"));
        QCOMPARE(stored.address2, QString("DOVER, NH 03820"));
        QCOMPARE(stored.csz, QString());
        QCOMPARE(stored.changed, QString("12/11/2026 09:05 ADMIN"));

        // View reloads from the file, bringing back the saved address and the new stamp.
        s.window.view_btnClick();
        QCOMPARE(s.edit("s2")->text(), QString("7 O'NEIL STREET"));
        QCOMPARE(s.changed(), QString("12/11/2026 09:05 ADMIN"));
    }

    void theCompanyNameStaysFixed()
    {
        Screen s(true);
        s.window.FormActivate();
        s.edit("s1")->setText("SOMEBODY ELSE"); // read-only; a program could still set it
        s.window.update_btnClick();
        // Whatever s1 holds, the name of an existing record is not overwritten.
        QCOMPARE(storedRecord(s.path).name, QString("NORTHWIND CLINIC"));
    }

    void refusesASaveWithoutAddressOrCity_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no address") << ""
                                    << "DOVER"
                                    << "AN ADDRESS IS REQUIRED"
                                    << "s2";
        QTest::newRow("no city") << "1 MAIN ST"
                                 << ""
                                 << "CITY, STATE AND ZIP ARE REQUIRED"
                                 << "s3";
    }
    // The box does not reload the record: what the operator typed stays.
    void refusesASaveWithoutAddressOrCity()
    {
        QFETCH(QString, address);
        QFETCH(QString, city);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        Screen s(true);
        // mainWindow stands for another window of the program and box for a dialog owned by this
        // window; the tracker treats focus coming from each differently.
        QWidget mainWindow;
        QDialog box(&s.window);
        for (QWidget* w :
             {&mainWindow, static_cast<QWidget*>(&s.window), static_cast<QWidget*>(&box)}) {
            // The window keeps its fixed size; the other two get a small size before they are
            // shown.
            w->resize(w == &s.window ? w->size() : QSize(100, 100));
            w->show();
        }
        QTRY_COMPARE(s.edit("s1")->text(), QString("NORTHWIND CLINIC")); // the first activation
        // Drops the boxes raised by activation, so only the save's box is counted.
        s.services.dialogs.clear();
        s.edit("s2")->setText(address);
        s.edit("s3")->setText(city);
        s.edit("s4")->setText("603-555-0199");
        s.window.update_btnClick();
        QCOMPARE(s.services.dialogs.texts(), QStringList{message});
        QCOMPARE(s.services.dialogs.boxes().first().kind, DialogKind::Error);
        // The window may not be the active one, so when the application reports no focus widget,
        // the window's own focus widget is compared.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                             : s.window.focusWidget()->objectName(),
                 focus);

        // focusChanged is called directly with window handles, which simulates focus moves without
        // depending on the window manager.
        auto* tracker = s.window.findChild<ActivationTracker*>();
        QVERIFY(tracker);
        tracker->focusChanged(box.windowHandle());
        tracker->focusChanged(s.window.windowHandle());
        // Coming back from the window's own dialog keeps the typed text, and the refused save
        // wrote nothing.
        QCOMPARE(s.edit("s2")->text(), address);
        QCOMPARE(s.edit("s4")->text(), QString("603-555-0199"));
        QCOMPARE(storedRecord(s.path).csz, QString("603-555-0100"));

        // Coming back from another window of the program reloads, discarding the edits.
        tracker->focusChanged(mainWindow.windowHandle());
        tracker->focusChanged(s.window.windowHandle());
        QCOMPARE(s.edit("s2")->text(), QString("12 HARBOUR ROAD"));
        QCOMPARE(s.edit("s4")->text(), QString("603-555-0100"));
    }

    void clearKeepsTheName()
    {
        Screen s(true);
        s.window.FormActivate();
        s.window.clear_btnClick();
        QCOMPARE(s.edit("s1")->text(), QString("NORTHWIND CLINIC"));
        for (const char* name : {"s2", "s3", "s4"})
            QVERIFY2(s.edit(name)->text().isEmpty(), name);
        QCOMPARE(s.changed(), QString());
    }

    // Without a record the name is entered once, with the first save; then it is fixed.
    void entersTheCompanyNameOnceWhenNoRecordExists()
    {
        Screen s(false);
        s.window.FormActivate();
        // With no row, activation reports NOT ON FILE as an error and leaves s1 editable.
        QCOMPARE(s.services.dialogs.texts(), QStringList{"NOT ON FILE"});
        QCOMPARE(s.services.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(!s.edit("s1")->isReadOnly());

        s.services.dialogs.clear();
        s.edit("s2")->setText("12 HARBOUR ROAD");
        s.edit("s3")->setText("PORTSMOUTH, NH 03801");
        s.window.update_btnClick();
        // A save with an empty name is refused and writes no row.
        QCOMPARE(s.services.dialogs.texts(), QStringList{"A COMPANY NAME IS REQUIRED"});
        QVERIFY(!storedRecord(s.path).exists);

        s.services.dialogs.clear();
        s.edit("s1")->setText("NORTHWIND CLINIC");
        s.window.update_btnClick();
        QVERIFY(s.services.dialogs.boxes().isEmpty());
        const Record stored = storedRecord(s.path);
        QVERIFY(stored.exists);
        QCOMPARE(stored.name, QString("NORTHWIND CLINIC"));
        QCOMPARE(stored.address2, QString("PORTSMOUTH, NH 03801"));
        QCOMPARE(stored.changed, QString("12/11/2026 09:05 ADMIN"));
        // After the first save s1 becomes read-only. The next activation finds the row, shows no
        // box and keeps s1 read-only.
        QVERIFY(s.edit("s1")->isReadOnly());
        QCOMPARE(s.edit("s1")->text(), QString("NORTHWIND CLINIC"));

        s.window.FormActivate();
        QVERIFY(s.services.dialogs.boxes().isEmpty());
        QVERIFY(s.edit("s1")->isReadOnly());
        QCOMPARE(s.edit("s2")->text(), QString("12 HARBOUR ROAD"));
    }

    void companyRecordChangesAreRecorded()
    {
        Screen s(false);
        s.window.FormActivate();
        s.edit("s1")->setText("NORTHWIND CLINIC");
        s.edit("s2")->setText("12 HARBOUR ROAD");
        s.edit("s3")->setText("PORTSMOUTH, NH 03801");
        s.window.update_btnClick();
        s.window.view_btnClick();
        s.edit("s3")->setText("DOVER, NH 03820");
        s.window.update_btnClick();
        // Each save adds one audit line that names only the changed columns with their old and new
        // values. The first save is marked as the first record with empty old values.
        QCOMPARE(test::auditLines(s.services.audit),
                 (QStringList{
                     "ADMIN | COMPANY RECORD CHANGED | by ADMIN; first record; changed: REG_NAME "
                     "\"\" -> \"NORTHWIND CLINIC\"; ADDRESS1 \"\" -> \"12 HARBOUR ROAD\"; "
                     "ADDRESS2 \"\" -> \"PORTSMOUTH, NH 03801\"",
                     "ADMIN | COMPANY RECORD CHANGED | by ADMIN; record updated; changed: ADDRESS2 "
                     "\"PORTSMOUTH, NH 03801\" -> \"DOVER, NH 03820\"",
                 }));
    }

    void aSaveWithoutItsAuditRowChangesNothing()
    {
        Screen s(true);
        s.window.FormActivate();
        // With audit rows refused, the save shows one error box and leaves the stored row and its
        // stamp as they were.
        QVERIFY(test::refuseAuditRows(s.df));
        s.edit("s2")->setText("7 O'NEIL STREET");
        s.window.update_btnClick();
        QCOMPARE(s.services.dialogs.boxes().size(), 1);
        QCOMPARE(s.services.dialogs.boxes().first().kind, DialogKind::Error);
        QVERIFY(s.services.dialogs.texts().first().startsWith(
            "AUDIT TRAIL NOT WRITTEN - NOTHING CHANGED\r\n"));
        const Record stored = storedRecord(s.path);
        QCOMPARE(stored.address1, QString("12 HARBOUR ROAD"));
        QCOMPARE(stored.changed, QString("01/02/2026 08:30 OLD"));
        // The fields keep what was typed.
        QCOMPARE(s.edit("s2")->text(), QString("7 O'NEIL STREET"));
        QVERIFY(test::auditLines(s.services.audit).isEmpty());
    }

    void typingIsLimitedToFortyCharacters()
    {
        Screen s(true);
        s.window.FormActivate();
        QLineEdit* address = s.edit("s2");
        address->clear();
        // Of 45 typed characters, 40 are kept.
        QTest::keyClicks(address, QString(45, 'A'));
        QCOMPARE(address->text(), QString(40, 'A'));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test.
QTEST_MAIN(TestCompanyRegistration)
#include "test_company_registration.moc"
