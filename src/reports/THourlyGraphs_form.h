#pragma once

#include "common/PrintFrame.h"
#include "common/ViewGate.h"
#include "reports/HourlyGraphsPage.h"
#include "reports/HourlyLogLoader.h"
#include "reports/HourlyLogModel.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace Ui {
class THourlyGraphs_form;
}

namespace kelvra {

struct AppContext;
class ChartPanel;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;

// The hourly graphs: one sensor's day as points over the hours 0 to 23, temperature on the
// left axis and, for humidity sensors, relative humidity on the right axis.
class THourlyGraphs_form : public QWidget
{
    Q_OBJECT

public:
    explicit THourlyGraphs_form(AppContext& context, QWidget* parent = nullptr);
    ~THourlyGraphs_form() override;

    void view_btnClick();
    void plusdayclick();
    void minusdayclick();
    void MAX_btnClick();
    void print_btnClick();
    void next_btnClick();
    void previous_btnClick();
    void Deptclick();
    void Deptdropdown();
    void s1Click();
    void s1DropDown();
    void exit_btnClick();
    void FormActivate();

    ChartPanel& chart() const;
    // The pages the last print drew, each with its own chart and table.
    const QList<HourlyGraphsPageData>& printedPages() const { return m_printed; }

private:
    // What the chart shows: a printed page of the same key prints the chart as it stands.
    struct ShownKey
    {
        QString department;
        QString sensorId;
        QString day;
        HourlyGraphsOptions options;
        friend bool operator==(const ShownKey&, const ShownKey&) = default;
    };

    void FormCreate();
    HourlyGraphsOptions options() const;
    QDate shownDay() const;
    void showDay(QDate day);
    // "MAX", "MIN" and "INC BY" in the setter's boxes, and the axes reset.
    void resetSetter();
    void resetAxes(bool emptySeries);
    QList<HourlyGraphsPageData> pagesFor(const QList<ListedSensorRow>& sensors);

    AppContext& m_context;
    std::unique_ptr<Ui::THourlyGraphs_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_suppress;
    DayCounters m_days;
    std::optional<ShownKey> m_shown;
    DepartmentHeader m_header;
    QList<HourlyGraphsPageData> m_printed;
};

} // namespace kelvra
