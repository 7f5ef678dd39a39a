/*
 * Keeps tool-tips on screen for a chosen time. setHintHidePause installs an application-wide event
 * filter, parented to the application object. The filter intercepts the tool-tip event of any
 * widget that has a hint, and shows that hint itself with the chosen duration.
 */
#include "common/HintPause.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace kelvra {

namespace {

class HintPauseFilter final : public QObject
{
public:
    HintPauseFilter(QObject* parent, int milliseconds) : QObject(parent), m_ms(milliseconds) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ToolTip)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Widgets without a hint of their own fall through to Qt's default handling.
        if (!widget || widget->toolTip().isEmpty())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        // Hints keep their CR LF line breaks; a tool-tip shows only line feeds as breaks.
        QString shown = widget->toolTip();
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QToolTip::showText(help->globalPos(), shown, widget, {}, m_ms);
        // Returning true marks the event handled, so Qt does not show its own tool-tip as well.
        return true;
    }

private:
    int m_ms;
};

} // namespace

void setHintHidePause(QApplication& app, int milliseconds)
{
    // The pause is also stored as the dynamic property "hintHidePause" on the application object.
    app.setProperty("hintHidePause", milliseconds);
    app.installEventFilter(new HintPauseFilter(&app, milliseconds));
}

} // namespace kelvra
