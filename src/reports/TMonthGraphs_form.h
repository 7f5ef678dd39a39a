#pragma once

#include "common/PrintFrame.h"
#include "common/ViewGate.h"
#include "reports/HourlyLogLoader.h"
#include "reports/MonthlyGraphsPage.h"

#include <QWidget>

#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class TMonthGraphs_form;
}

namespace kelvra {

struct AppContext;
class ChartPanel;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;

// The monthly graphs: one sensor's daily averages over a month, temperature on the left axis
// and, for humidity sensors, relative humidity on the right axis.
class TMonthGraphs_form : public QWidget
{
    Q_OBJECT

public:
    explicit TMonthGraphs_form(AppContext& context, QWidget* parent = nullptr);
    ~TMonthGraphs_form() override;

    void view_btnClick();
    void d1DropDown();
    void d2DropDown();
    void s1Click();
    void s1DropDown();
    void Deptclick();
    void Deptdropdown();
    void next_btnClick();
    void previous_btnClick();
    void MAX_btnClick();
    void print_btnClick();
    void exit_btnClick();

    ChartPanel& chart() const;
    const DayTable& dayTable() const { return m_days; }
    // The pages the last print drew, each with its own chart and table.
    const QList<MonthlyGraphsPageData>& printedPages() const { return m_printed; }

private:
    // What the chart shows: a printed page of the same key prints the chart as it stands.
    struct ShownKey
    {
        QString department;
        QString sensorId;
        QString month;
        MonthlyGraphsOptions options;
        friend bool operator==(const ShownKey&, const ShownKey&) = default;
    };

    void FormCreate();
    MonthlyGraphsOptions options() const;
    QString monthKey() const;
    void resetChart();
    // The box is empty: its message, the focus to it. True when it is.
    bool missing(QComboBox* box, const char* text);
    void fillPeriodList(QComboBox& box, QStringList (*values)(const QStringList&));
    QList<MonthlyGraphsPageData> pagesFor(const QList<ListedSensorRow>& sensors);

    AppContext& m_context;
    std::unique_ptr<Ui::TMonthGraphs_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_loading;
    DayTable m_days{};
    std::optional<ShownKey> m_shown;
    DepartmentHeader m_header;
    QList<MonthlyGraphsPageData> m_printed;
};

} // namespace kelvra
