#pragma once

#include "common/PaintedItems.h"
#include "common/PrintFrame.h"
#include "common/ViewGate.h"
#include "reports/MonthlyLogModel.h"

#include <QWidget>

class QComboBox;

#include <memory>

namespace Ui {
class TMonthLogs_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;
struct ListedSensorRow;
struct MonthlyLogPageData;

// The monthly log report: one sensor's month as 31 day rows painted on the window.
class TMonthLogs_form : public QWidget
{
    Q_OBJECT

public:
    explicit TMonthLogs_form(AppContext& context, QWidget* parent = nullptr);
    ~TMonthLogs_form() override;

    void view_btnClick();
    void d1DropDown();
    void d2DropDown();
    void s1Click();
    void s1DropDown();
    void Deptclick();
    void Deptdropdown();
    void next_btnClick();
    void p_btnClick();
    void print_btnClick();
    void exit_btnClick();
    void FormActivate();

    // The table as it was last drawn, and whether the table area is wiped.
    const PaintedItems& drawnItems() const { return m_drawn; }
    bool isWiped() const { return m_wiped; }
    const DayTable& dayTable() const { return m_days; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    MonthlyLogOptions options() const;
    QString monthKey() const;
    // Wipes the table area; the next drawing shows the table again.
    void wipe();
    // Draws the table from the window's state and the boxes as they are now.
    void drawTable();
    // Fills a period list from the department's observation days.
    void fillPeriodList(QComboBox& box, QStringList (*values)(const QStringList&));
    QList<MonthlyLogPageData> printedPages(const QList<ListedSensorRow>& sensors);

    AppContext& m_context;
    std::unique_ptr<Ui::TMonthLogs_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_loading;
    MonthlySensor m_sensor;
    DayTable m_days{};
    PaintedItems m_drawn;
    bool m_wiped = true;
    DepartmentHeader m_header;
};

} // namespace kelvra
