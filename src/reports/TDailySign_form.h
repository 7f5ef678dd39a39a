#pragma once

#include "common/ViewGate.h"
#include "reports/DailySignoutModel.h"

#include <QWidget>

#include <memory>

namespace Ui {
class TDailySign_form;
}

namespace kelvra {

struct AppContext;
class ConnectingIndicator;
class ScreenFrame;
class SensorPickers;

// Daily Sign Out: one sensor's day for review, its 24 hours painted as a list with their
// exceptions, the averages, the action taken and who signed the day out.
class TDailySign_form : public QWidget
{
    Q_OBJECT

public:
    explicit TDailySign_form(AppContext& context, QWidget* parent = nullptr);
    ~TDailySign_form() override;

    void FormActivate();
    void view_btnClick();
    void clear_btnClick();
    void MoCalClick();
    void next_btnClick();
    void prev_btnClick();
    void deptclick();
    void deptdropdown();
    void s1Click();
    void s1DropDown();
    void exit_btnClick();

    // What the list paints: nothing while erased, else the lines of the last View.
    bool listErased() const { return m_erased; }
    const SignoutLines& shownLines() const { return m_lines; }
    QList<PaintedText> paintedTexts() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void eraseList();
    void repaintList();
    // Empties the day's fields and hides the signer.
    void emptyDayFields();
    // The day's fields and the sensor's captions; hides what only some sensors show.
    void emptyFields();
    void showHumidity(bool shown);
    void showSigner(bool shown);

    AppContext& m_context;
    std::unique_ptr<Ui::TDailySign_form> m_ui;
    ScreenFrame* m_frame = nullptr;
    SensorPickers* m_pickers = nullptr;
    std::unique_ptr<ConnectingIndicator> m_indicator;
    ViewGate m_gate;
    bool m_erased = true;
    SignoutLines m_lines{};
};

} // namespace kelvra
