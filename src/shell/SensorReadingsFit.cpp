/*
 * Narrows the sensor readings window to 664 pixels for a small screen and rearranges its children,
 * which it finds by object name. Any child that is missing is skipped. Four panels become 656
 * wide, the clear button is centred, the exit button is kept near the right edge, and the
 * last-observation label is kept clear of the Fahrenheit box.
 */
#include "shell/SensorReadingsFit.h"

#include <QLabel>
#include <QWidget>

namespace kelvra {

namespace {

constexpr int kLabelGap = 4;

QWidget* child(QWidget* window, const char* name)
{
    return window->findChild<QWidget*>(QLatin1String(name));
}

void setWidth(QWidget* widget, int width)
{
    if (widget)
        widget->resize(width, widget->height());
}

void setLeft(QWidget* widget, int left)
{
    if (widget)
        widget->move(left, widget->y());
}

} // namespace

void fitSensorReadingsToSmallScreen(QWidget* window)
{
    if (!window)
        return;
    // A window of fixed size keeps its centre on the screen as it narrows.
    const int oldWidth = window->width();
    if (window->minimumWidth() == window->maximumWidth())
        window->setFixedWidth(664);
    else
        window->resize(664, window->height());
    // For example, a window 800 wide at x 100 moves to 100 + (800 - 664) / 2 = 168.
    window->move(window->x() + (oldWidth - window->width()) / 2, window->y());
    for (const char* name : {"ScrollBox1", "Panel1", "bottom_panel", "top_panel"})
        setWidth(child(window, name), 656);

    if (QWidget* bottom = child(window, "bottom_panel")) {
        if (QWidget* clear = child(window, "clear_btn"))
            setLeft(clear, qRound(bottom->width() / 2.0 - clear->width() / 2.0));
        if (QWidget* exit = child(window, "exit_btn"))
            setLeft(exit, bottom->width() - exit->width() - 20);
    }
    setLeft(child(window, "view_btn"), 26);
    QWidget* panel = child(window, "Panel1");
    QWidget* label = child(window, "last_obs_label");
    if (!panel || !label)
        return;
    // The label keeps clear of the Fahrenheit box: where it lacks the room its text wraps.
    auto* text = qobject_cast<QLabel*>(label);
    QWidget* box = child(window, "CheckBox1");
    if (text && box) {
        // Room runs from 4 px past the box's right edge to 20 px before the panel's right side;
        // for example, a panel of 656 and a box ending at 300 give 656 - 20 - 305 = 331.
        const int room = panel->width() - 20 - (box->geometry().right() + 1 + kLabelGap);
        if (room > 0 && text->width() > room) {
            text->setWordWrap(true);
            text->setGeometry(text->x(), 1, room, panel->height() - 2);
        }
    }
    // The label, wrapped or not, is then placed 20 px from the panel's right edge.
    setLeft(label, panel->width() - label->width() - 20);
}

} // namespace kelvra
