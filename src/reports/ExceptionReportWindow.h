#pragma once

#include "common/LoadedView.h"
#include "common/ScreenCommands.h"
#include "common/ViewGate.h"
#include "reports/ExceptionReportModel.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QTableWidget;

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class PrintCanvas;
class ScreenFrame;
class SensorPickers;

// The "Detailed Exception Report" window: a sensor's alarm events over a range of days. The
// two layouts (TCallLog_form and TCallLog_800_form) differ only in their forms and in the
// narrow one running View when a date changes; this is what they share.
class ExceptionReportWindow : public QWidget, public OpensOnSensor
{
    Q_OBJECT

public:
    enum class Layout
    {
        Wide,
        Narrow,
    };

    ~ExceptionReportWindow() override;

    void view_btnClick();
    // Clear View.
    void print_btnClick();
    // Print.
    void print_buttonClick();
    void next_btnClick();
    void prev_btnClick();
    void Deptclick();
    void Deptdropdown();
    void s1Click();
    void s1DropDown();
    void top_panelDblClick();
    void exit_btnClick();

    // Department, its sensors, the sensor, then View (the hourly log's double-click).
    void openOnSensor(const QString& department, const QString& sensorId) override;

    int eventCount() const { return m_eventCount; }

protected:
    ExceptionReportWindow(AppContext& context, Layout layout, QWidget* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Run by each layout once its form is set up.
    void FormCreate();

private:
    template <typename T> T* control(const char* name) const;
    ExceptionViewKey viewKey(const QString& sensorId) const;
    bool fahrenheit() const;
    void emptyLabels();
    // The grid's texts gone; what it was loaded for is forgotten.
    void emptyGrid();
    void fillGrid(const QList<ExceptionRow>& rows);
    QList<ExceptionPageSet> pageSets(const QList<ExceptionSensor>& sensors);

    AppContext& m_context;
    Layout m_layout;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_loading;
    int m_eventCount = 0;
    QList<ExceptionRow> m_rows;
    LoadedView<ExceptionViewKey> m_loaded;

    QComboBox* m_dept = nullptr;
    QComboBox* m_s1 = nullptr;
    QDateEdit* m_first = nullptr;
    QDateEdit* m_last = nullptr;
    QCheckBox* m_fahrenheit = nullptr;
    QTableWidget* m_grid = nullptr;
    QLabel* m_locLabel = nullptr;
    QLabel* m_locLabel2 = nullptr;
    QLabel* m_tempRange = nullptr;
    QLabel* m_rhRange = nullptr;
    QLabel* m_exceptions = nullptr;
};

} // namespace kelvra
