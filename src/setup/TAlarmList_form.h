#pragma once

#include "data/BranchStatement.h"

#include <QWidget>

#include <memory>

class QLineEdit;

namespace Ui {
class TAlarmList_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class SensorPickers;

// Alarm Call List: the contacts, modem device and sound file of a department's alarm calls.
// A viewer: nothing is written.
class TAlarmList_form : public QWidget
{
    Q_OBJECT

public:
    explicit TAlarmList_form(AppContext& context, QWidget* parent = nullptr);
    ~TAlarmList_form() override;

    void FormActivate();
    void view_btnClick();
    void clear_btnClick();
    void exit_btnClick();
    void deptclick();

private:
    void clearFields();
    void setFieldText(const QString& control, const QString& text);
    void departmentsLoaded(const SqlOutcome& outcome, Branch branch);

    AppContext& m_context;
    std::unique_ptr<Ui::TAlarmList_form> m_ui;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    SensorPickers* m_pickers = nullptr;
};

} // namespace kelvra
