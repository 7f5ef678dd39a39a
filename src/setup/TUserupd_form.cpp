/*
 * Lists the users of a department and shows one. For the programUsersDepartment entry it also
 * adds, changes and deletes users, and each change is posted together with an audit row. The
 * department list comes from SensorPickers without a sensor box. Choosing a department reloads s2
 * with user entries, and picking an entry fills the ID box and runs view_btnClick. Program users
 * are read from m_context.df, other departments through m_context.ds with its branch outcome.
 * m_password tracks whether the password box holds a shown stored value or typed text, and
 * valueToStore decides what a save writes.
 */
#include "setup/TUserupd_form.h"

#include "common/AccessList.h"
#include "common/ActivationTracker.h"
#include "common/AppContext.h"
#include "common/ConnectingIndicator.h"
#include "common/DateText.h"
#include "common/PasswordEcho.h"
#include "common/ScreenFrame.h"
#include "common/SensorPickers.h"
#include "common/UpperCaseField.h"
#include "data/AuditTrail.h"
#include "data/DataAccess.h"
#include "setup/UserAccountsQueries.h"
#include "ui_TUserupd_form.h"

#include <QPointer>

namespace kelvra {

namespace {

// Limit for typed names only; entries set by code may be longer.
constexpr int userNameLength = 30;

// Reads the current row in the same field order typedUser builds, and serves as the before state
// for the update and delete audit details.
UserRecord storedUser(const Dataset& row)
{
    return {ReadField(row, "USER_ID").asText(),         ReadField(row, "USER_NAME").asText(),
            ReadField(row, "USER_PASSWORD").asText(),   ReadField(row, "ACCESS_LIST").asText(),
            int(ReadField(row, "STATUS_FLAG").asInt()), int(ReadField(row, "OK_TO_SIGN").asInt())};
}

// The texts of the program list, in list order.
QStringList listLines(const QListWidget& list)
{
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

} // namespace

// The signed-in user ID is taken once here, then used for change stamps and audit rows.
TUserupd_form::TUserupd_form(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_ui(std::make_unique<Ui::TUserupd_form>()),
      m_userId(context.session.userId())
{
    m_ui->setupUi(this);
    m_ui->s1->setValidator(new UpperCaseValidator(20, m_ui->s1));
    m_ui->s3->setValidator(new UpperCaseValidator(20, m_ui->s3));
    echoPasswordAsStars(*m_ui->s3);
    // NoInsert keeps a typed name from being added to the list on Enter.
    m_ui->s2->setInsertPolicy(QComboBox::NoInsert);
    // Only typing is limited: a listed entry ("NAME|ID") is longer than a name.
    connect(m_ui->s2->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (text.size() > userNameLength)
            m_ui->s2->lineEdit()->setText(text.left(userNameLength));
    });
    // Only typing marks the password as edited; text put in by view does not.
    connect(m_ui->s3, &QLineEdit::textEdited, this, [this] { m_password.edited(); });

    m_frame = new ScreenFrame(*this, m_ui->top_panel, m_ui->bottom_panel, context.dialogs,
                              {.printScale = PrintScale::Proportional, .enterMovesFocus = true});
    m_indicator = std::make_unique<ConnectingIndicator>(*m_ui->dataserver, *m_ui->ProgressBar2,
                                                        context.pause);
    SensorPickers::Actions actions;
    actions.departmentPicked = [this] { deptclick(); };
    actions.departmentsLoaded = [this](const SqlOutcome& outcome, Branch branch) {
        departmentsLoaded(outcome, branch);
    };
    // No sensor box is passed: this screen uses only the department list.
    m_pickers = new SensorPickers(*this, *m_ui->dept, nullptr, context.ds, context.dialogs,
                                  {.departments = DepartmentListKind::DistinctOrdered,
                                   .departmentPick = SensorPickers::DepartmentPick::ScreenAction},
                                  std::move(actions), m_indicator.get());

    // Opening the list reloads the entries without picking one; choosing an entry views it.
    connect(m_ui->s2, &DropDownComboBox::droppingDown, this, &TUserupd_form::s2DropDown);
    connect(m_ui->s2, &QComboBox::activated, this, &TUserupd_form::s2Click);
    connect(m_ui->view_btn, &QPushButton::clicked, this, &TUserupd_form::view_btnClick);
    connect(m_ui->clear_btn, &QPushButton::clicked, this, &TUserupd_form::clear_btnClick);
    connect(m_ui->exit_btn, &QPushButton::clicked, this, &TUserupd_form::exit_btnClick);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TUserupd_form::add_btnClick);
    connect(m_ui->Button2, &QPushButton::clicked, this, &TUserupd_form::update_btnClick);
    connect(m_ui->Button3, &QPushButton::clicked, this, &TUserupd_form::delete_btnClick);
    connect(m_ui->Button4, &QPushButton::clicked, this, &TUserupd_form::load_btnClick);
    connect(m_ui->Button5, &QPushButton::clicked, this, &TUserupd_form::delsel_btnClick);
    new ActivationTracker(*this, [this] { FormActivate(); });
}

TUserupd_form::~TUserupd_form() = default;

bool TUserupd_form::isProgramUsers() const
{
    return m_ui->dept->currentText() == programUsersDepartment;
}

void TUserupd_form::FormActivate()
{
    clearFields();
    // While set, an empty ID in view reports that the location has no users instead of asking for
    // an ID.
    m_loading = true;
    (void)m_pickers->load_depts();
    loadUsers(true);
    m_loading = false;
}

void TUserupd_form::departmentsLoaded(const SqlOutcome& outcome, Branch branch)
{
    // The SQL Server branch reports a failed list; the MySQL branch stays silent.
    if (!outcome.ok() && branch == Branch::Ado)
        m_context.dialogs.plain(this, QStringLiteral("Open SQL Error: ") + outcome.error());
    QComboBox& dept = *m_ui->dept;
    // A failed load keeps the list, "YOU" included: it stays the last item, once.
    if (dept.count() == 0 || dept.itemText(dept.count() - 1) != programUsersDepartment)
        dept.addItem(programUsersDepartment);
    // When that entry is the only item, as after an empty or failed load, it is selected and
    // shown.
    if (dept.count() == 1) {
        dept.setCurrentIndex(0);
        dept.setEditText(programUsersDepartment);
    }
}

void TUserupd_form::deptclick()
{
    if (m_ui->dept->currentText().isEmpty())
        return;
    clearFields();
    loadUsers(true);
    // Run again because loadUsers may return early without viewing, and the buttons must still
    // follow the department.
    applyDepartmentMode();
}

// Collects name and ID pairs, closes the dataset and refills s2 from sortedUserEntries. A failed
// open returns and leaves s2 as it was. With pick set, the first entry is viewed. For an empty
// list, value(0) gives an empty text, so the ID box is cleared and view reports the missing ID.
void TUserupd_form::loadUsers(bool pick)
{
    QList<std::pair<QString, QString>> rows;
    auto read = [&rows](Dataset& dataset) {
        for (; !AtEnd(dataset); NextRow(dataset))
            rows.append(
                {ReadField(dataset, "USER_NAME").asText(), ReadField(dataset, "USER_ID").asText()});
        CloseSql(dataset);
    };
    if (isProgramUsers()) {
        Dataset& view = m_context.df.AdoView;
        if (!OpenSql(view, localUserList())) {
            CloseSql(view);
            return;
        }
        read(view);
    } else {
        const BranchOutcome opened =
            m_context.ds.open(m_context.ds.AdoView, departmentUserList(m_ui->dept->currentText()));
        if (opened.failed()) {
            CloseSql(opened.rows());
            return;
        }
        read(opened.rows());
    }
    const QStringList entries = sortedUserEntries(rows);
    m_ui->s2->clear();
    m_ui->s2->addItems(entries);
    m_ui->s2->setCurrentIndex(-1);
    m_ui->s2->setMaxVisibleItems(10);
    if (!pick)
        return;
    const QString first = entries.value(0);
    m_ui->s1->setText(entryId(first));
    m_ui->s2->setEditText(first);
    pickEntry(first);
}

void TUserupd_form::s2DropDown()
{
    loadUsers(false);
}

void TUserupd_form::s2Click(int index)
{
    // An index outside the list falls back to the box's current text.
    pickEntry(index >= 0 && index < m_ui->s2->count() ? m_ui->s2->itemText(index)
                                                      : m_ui->s2->currentText());
}

void TUserupd_form::pickEntry(const QString& entry)
{
    m_ui->s1->setText(entryId(entry));
    // The list collapses to the picked name alone, so the box shows the name; the next drop-down
    // reloads the full list.
    m_ui->s2->clear();
    m_ui->s2->addItem(entryName(entry));
    m_ui->s2->setCurrentIndex(0);
    view_btnClick();
}

// The editing buttons appear, and the ID and password boxes accept typing, only for program users.
void TUserupd_form::applyDepartmentMode()
{
    const bool programUsers = isProgramUsers();
    for (QWidget* button :
         {m_ui->Button1, m_ui->Button2, m_ui->Button3, m_ui->Button4, m_ui->Button5})
        button->setVisible(programUsers);
    m_ui->s1->setReadOnly(!programUsers);
    m_ui->s3->setReadOnly(!programUsers);
}

void TUserupd_form::view_btnClick()
{
    m_context.session.StampActivity();
    applyDepartmentMode();
    const QString id = m_ui->s1->text();
    // Every early exit hides the indicator; only a shown record finishes it.
    if (id.isEmpty()) {
        m_context.dialogs.information(this, m_loading
                                                ? QStringLiteral("NO USERS ENTERED AT LOCATION")
                                                : QStringLiteral("A USER ID IS REQUIRED"));
        m_ui->s1->setFocus();
        m_indicator->hide();
        return;
    }
    m_indicator->setPercent(55);
    const bool programUsers = isProgramUsers();
    Dataset* rows = nullptr;
    if (programUsers) {
        rows = &m_context.df.AdoView;
        if (!OpenSql(*rows, localUser(id))) {
            CloseSql(*rows);
            m_indicator->hide();
            return;
        }
    } else {
        const BranchOutcome opened =
            m_context.ds.open(m_context.ds.AdoView, departmentUser(id, m_ui->dept->currentText()));
        if (!opened.ok()) {
            // Only an Ado failure shows its error; every other non-ok open closes quietly.
            if (opened.failed() && opened.branch() == Branch::Ado)
                m_context.dialogs.error(this, QStringLiteral("User View Error ") + opened.error());
            CloseSql(opened.rows());
            m_indicator->hide();
            return;
        }
        rows = &opened.rows();
    }
    if (AtEnd(*rows)) {
        m_context.dialogs.error(this, QStringLiteral("NOT ON FILE"));
        m_ui->s1->setFocus();
        CloseSql(*rows);
        m_indicator->hide();
        return;
    }
    // All fields are read before the dataset is closed below.
    m_ui->s2->setEditText(ReadField(*rows, "USER_NAME").asText());
    const QString stored = ReadField(*rows, "USER_PASSWORD").asText();
    if (programUsers) {
        // Our own users' passwords are hashes: the box shows a placeholder, never the value.
        m_ui->s3->setText(m_password.viewed(stored));
    } else {
        m_password.cleared();
        m_ui->s3->setText(stored);
    }
    m_ui->s5->clear();
    m_ui->s5->addItems(parseAccessList(ReadField(*rows, "ACCESS_LIST").asText()));
    m_ui->s6->setChecked(ReadField(*rows, "STATUS_FLAG").asBool());
    m_ui->s7->setChecked(ReadField(*rows, "OK_TO_SIGN").asBool());
    m_ui->d1->setText(ReadField(*rows, "CHANGED").asText());
    m_ui->s2->setFocus();
    CloseSql(*rows);
    m_indicator->finish();
}

UserInput TUserupd_form::input() const
{
    return {m_ui->s1->text(), m_ui->s2->currentText(), m_ui->s3->text(), listLines(*m_ui->s5)};
}

bool TUserupd_form::passesChecks()
{
    // An empty message means the input passed. Otherwise the box named in focus gets the cursor,
    // and s1 is the default for any other field.
    const UserCheck check = checkUser(input());
    if (check.message.isEmpty())
        return true;
    m_context.dialogs.information(this, check.message);
    QWidget* target = m_ui->s1;
    switch (check.focus) {
    case UserField::UserName:
        target = m_ui->s2;
        break;
    case UserField::Password:
        target = m_ui->s3;
        break;
    case UserField::Programs:
        target = m_ui->s5;
        break;
    default:
        break;
    }
    target->setFocus();
    return false;
}

UserRecord TUserupd_form::typedUser() const
{
    const UserInput typed = input();
    // Checked boxes store -1 and unchecked ones 0, the values storedUser reads back as ints.
    return {typed.userId,
            typed.userName,
            m_password.valueToStore(typed.password),
            storedAccessList(typed.programs),
            m_ui->s6->isChecked() ? -1 : 0,
            m_ui->s7->isChecked() ? -1 : 0};
}

void TUserupd_form::writeUser(Dataset& row, const UserRecord& user)
{
    WriteField(row, "USER_ID", user.userId);
    WriteField(row, "USER_NAME", user.userName);
    WriteField(row, "USER_PASSWORD", user.storedPassword);
    WriteField(row, "ACCESS_LIST", user.accessList);
    WriteField(row, "STATUS_FLAG", user.statusFlag);
    WriteField(row, "OK_TO_SIGN", user.okToSign);
    // Each add and update stamps CHANGED with the current time and the signed-in ID.
    WriteField(row, "CHANGED", changeStamp(m_context.clock.now(), m_userId));
}

SqlOutcome TUserupd_form::postRecorded(Dataset& row, const QString& event, const QString& details,
                                       bool deleting)
{
    bool written = false;
    // The row is written inside the audit append, and written records whether the row itself
    // succeeded. The dataset is closed in every case. When the row was written but the audit
    // failed, auditNotWrittenText wraps the error; otherwise the raw error is shown.
    const SqlOutcome recorded = m_context.audit.appendWith({m_userId, event, details}, [&] {
        const SqlOutcome outcome = deleting ? DeleteRow(row) : PostRow(row);
        written = outcome.ok();
        return outcome;
    });
    CloseSql(row);
    if (!recorded)
        // The change went back with its audit row.
        m_context.dialogs.error(this,
                                written ? auditNotWrittenText(recorded.error()) : recorded.error());
    return recorded;
}

// On success the view stays open on the typed ID for the caller; on failure it is closed and the
// error shown.
bool TUserupd_form::openTypedUser()
{
    Dataset& view = m_context.df.AdoView;
    const SqlOutcome opened = OpenSql(view, localUser(m_ui->s1->text()));
    if (!opened) {
        CloseSql(view);
        m_context.dialogs.error(this, opened.error());
    }
    return opened.ok();
}

void TUserupd_form::add_btnClick()
{
    m_context.session.StampActivity();
    // Checks run first, so their message comes even outside program users; the open happens only
    // after both pass.
    if (!passesChecks() || !isProgramUsers() || !openTypedUser())
        return;
    Dataset& view = m_context.df.AdoView;
    if (!AtEnd(view)) {
        CloseSql(view);
        m_context.dialogs.information(this, QStringLiteral("ALREADY ON FILE"));
        m_ui->s1->setFocus();
        return;
    }
    const UserRecord added = typedUser();
    AppendRow(view);
    writeUser(view, added);
    if (!postRecorded(view, AuditEvent::userAdded, userAddedDetails(m_userId, added)))
        return;
    // Fields are cleared only after a successful post, so a failed add keeps the typed values.
    clearFields();
}

void TUserupd_form::update_btnClick()
{
    m_context.session.StampActivity();
    if (!passesChecks() || !isProgramUsers() || !openTypedUser())
        return;
    Dataset& view = m_context.df.AdoView;
    if (AtEnd(view)) {
        CloseSql(view);
        m_context.dialogs.information(this, QStringLiteral("NOT ON FILE"));
        m_ui->s1->setFocus();
        return;
    }
    // The stored values are captured before writeUser overwrites the row, so the audit details
    // hold both states.
    const UserRecord before = storedUser(view);
    const UserRecord after = typedUser();
    EditRow(view);
    writeUser(view, after);
    (void)postRecorded(view, AuditEvent::userChanged, userChangedDetails(m_userId, before, after));
}

// Runs without passesChecks; only the ID box is used.
void TUserupd_form::delete_btnClick()
{
    m_context.session.StampActivity();
    if (!isProgramUsers())
        return;
    const QString id = m_ui->s1->text();
    Dataset& view = m_context.df.AdoView;
    if (const SqlOutcome opened = OpenSql(view, localUser(id)); !opened) {
        CloseSql(view);
        m_context.dialogs.error(this, opened.error());
        return;
    }
    const bool found = !AtEnd(view);
    // The shared dataset is not held open across the box: other windows run meanwhile.
    CloseSql(view);
    if (!found) {
        m_context.dialogs.information(this, QStringLiteral("NOT ON FILE"));
        m_ui->s1->setFocus();
        return;
    }
    const QPointer<TUserupd_form> self(this);
    // Only an explicit No deletes; Yes, Escape or a closed box keep the user.
    const bool deleteIt = m_context.dialogs.answeredNo(this, DialogKind::Confirmation,
                                                       QStringLiteral("CANCEL DELETE?"));
    if (!self)
        return;
    if (!deleteIt) {
        m_context.dialogs.information(this, QStringLiteral("RECORD NOT DELETED!"));
        return;
    }
    // The row is opened again after the box, because it was closed while the box was open. If it
    // is gone by then, nothing is deleted and the fields are still cleared.
    if (const SqlOutcome opened = OpenSql(view, localUser(id)); !opened) {
        CloseSql(view);
        m_context.dialogs.error(this, opened.error());
        return;
    }
    if (!AtEnd(view)) {
        if (!postRecorded(view, AuditEvent::userDeleted,
                          userDeletedDetails(m_userId, storedUser(view)), true))
            return;
    }
    CloseSql(view);
    clearFields();
}

void TUserupd_form::load_btnClick()
{
    m_context.session.StampActivity();
    // Replaces the whole list with loadProgramNames rather than adding to it.
    m_ui->s5->clear();
    m_ui->s5->addItems(loadProgramNames());
    m_ui->s5->setFocus();
}

void TUserupd_form::delsel_btnClick()
{
    QListWidgetItem* selected = m_ui->s5->currentItem();
    // Only the current item, and only while it is selected, is removed.
    if (!selected || !selected->isSelected())
        return;
    delete m_ui->s5->takeItem(m_ui->s5->row(selected));
}

void TUserupd_form::clearFields()
{
    m_ui->s1->clear();
    m_ui->s2->setEditText(QString());
    m_ui->s3->clear();
    // The password state is reset together with its box, so nothing stored is carried into the
    // next save.
    m_password.cleared();
    m_ui->s5->clear();
    m_ui->s6->setChecked(false);
    m_ui->s7->setChecked(false);
    m_ui->d1->clear();
    m_ui->s1->setFocus();
}

void TUserupd_form::clear_btnClick()
{
    m_context.session.StampActivity();
    clearFields();
}

void TUserupd_form::exit_btnClick()
{
    // Clearing first leaves no values behind when the screen is opened again.
    clearFields();
    close();
}

} // namespace kelvra
