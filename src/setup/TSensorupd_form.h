#pragma once

#include "data/BranchStatement.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class TSensorupd_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class Dataset;
class SensorPickers;
struct SensorShown;

// Sensor Setup: how each sensor of a department is defined. A viewer: nothing is written.
class TSensorupd_form : public QWidget
{
    Q_OBJECT

public:
    explicit TSensorupd_form(AppContext& context, QWidget* parent = nullptr);
    ~TSensorupd_form() override;

    void FormActivate();
    void view_btnClick();
    void clear_btnClick();
    void exit_btnClick();
    void deptclick();
    void next_btnClick();
    void prev_btnClick();
    void alarmclick();

    void show_popup_hints_sens_id();
    void show_popup_hints_type();
    void show_popup_hints_location();
    void show_popup_hints_Fac_id();
    void show_popup_hints_temp_high();
    void show_popup_hints_temp_low();
    void show_popup_hints_temp_cal();
    void show_popup_hints_temp_high_F();
    void show_popup_hints_temp_low_F();
    void show_popup_hints_temp_cal_to_F();
    void show_popup_hints_rh_high();
    void show_popup_hints_rh_LOW();
    void show_popup_hints_rh_CAL();
    void show_popup_hints_ACTIVE();
    void show_popup_hints_Alarm();
    void show_popup_hints_Alarm_freq();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void resetFields();
    void View();
    void showRecord(const SensorShown& shown);
    void setHumidityRows(bool visible);
    void setCalibrationRow(bool visible);
    void showPopup(const char* control);
    // A failure on the SQL Server branch is reported by the command that started it:
    // a numbered message, or (code 0, the buttons) the error's own text in an error box.
    void beginCommand();
    void endCommand(int code);
    void noteFailure(const QString& error);

    AppContext& m_context;
    std::unique_ptr<Ui::TSensorupd_form> m_ui;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    SensorPickers* m_pickers = nullptr;
    int m_commandDepth = 0;
    std::optional<QString> m_failure;
    bool m_activating = false;
};

} // namespace kelvra
