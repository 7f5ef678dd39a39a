#pragma once

#include "common/LoadedView.h"
#include "common/PrintFrame.h"
#include "common/ViewGate.h"
#include "reports/HourlyLogLoader.h"
#include "reports/HourlyLogModel.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TRealTime_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;

// The hourly log report: one sensor's day as 24 hourly rows with their exceptions.
class TRealTime_form : public QWidget
{
    Q_OBJECT

public:
    explicit TRealTime_form(AppContext& context, QWidget* parent = nullptr);
    ~TRealTime_form() override;

    void view_btnClick();
    void clear_btnClick();
    void plusdayclick();
    void minusdayclick();
    void MoCalClick();
    void Detailed_Report();
    void Print_ButtonClick();
    void next_btnClick();
    void prev_btnClick();
    void Deptclick();
    void Deptdropdown();
    void s1Click();
    void s1DropDown();
    void exit_btnClick();

    // The rows the grid shows, as the grid shows them.
    HourlyLogRows shownRows() const;

private:
    void FormCreate();
    // Empties the grid and the location and range captions.
    void blankView();
    void showRows(const HourlyLogRows& rows);
    HourlyLogOptions options() const;
    HourlyViewKey keyFor(const QString& sensorId) const;
    QList<HourlyLogPageData> printedPages(const QList<ListedSensorRow>& sensors);

    AppContext& m_context;
    std::unique_ptr<Ui::TRealTime_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_gate;
    DayCounters m_days;
    LoadedView<HourlyViewKey> m_loaded;
    DepartmentHeader m_header;
};

} // namespace kelvra
