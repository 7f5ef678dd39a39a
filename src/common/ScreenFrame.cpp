/*
 * Gives each screen window the shared frame: a fixed size centred on its screen, the program
 * caption, navy panels, a double-click that prints the window image, and optionally Enter moving
 * the focus on. ScreenFrame is parented to the window, so it lives exactly as long as the window.
 * It works through event filters installed in the constructor: one on the print control for
 * double-clicks and, when enterMovesFocus is set, one on the window and on each child that exists
 * at construction.
 */
#include "common/ScreenFrame.h"

#include "common/WindowFonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWidget>

namespace kelvra {

namespace {

void paintNavy(QWidget* panel)
{
    // Either panel may be null, and then nothing is painted.
    if (!panel)
        return;
    // Without auto-fill, the palette's Window colour is not drawn behind the panel.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    palette.setColor(QPalette::WindowText, Qt::white);
    panel->setPalette(palette);
}

} // namespace

ScreenFrame::ScreenFrame(QWidget& window, QWidget* topPanel, QWidget* bottomBar, Dialogs& dialogs,
                         Options options)
    : QObject(&window), m_window(window), m_dialogs(dialogs), m_options(options)
{
    // Screens built without the program's start-up (tests, tools) get the same faces.
    installFontSubstitutes();
    applyWindowConventions(window);
    paintNavy(topPanel);
    paintNavy(bottomBar);
    // An explicit print control wins; otherwise the title panel is used, and when that is also
    // null no double-click prints.
    m_printControl = m_options.printControl ? m_options.printControl : topPanel;
    if (m_printControl)
        m_printControl->installEventFilter(this);
    if (m_options.enterMovesFocus) {
        // Key presses go to the focused control: watch them all, as the window's own preview.
        m_window.installEventFilter(this);
        // Only children present at this point are filtered, so controls created later get no Enter
        // handling.
        for (QWidget* child : m_window.findChildren<QWidget*>())
            child->installEventFilter(this);
    }
}

QString ScreenFrame::caption()
{
    return QStringLiteral("Veltrin® SP");
}

void ScreenFrame::applyWindowConventions(QWidget& window)
{
    window.setWindowTitle(caption());
    window.setAttribute(Qt::WA_DeleteOnClose);
    // The size is fixed at whatever the window measures now, so the window must already have its
    // designed size.
    window.setFixedSize(window.size());
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // For example, an available area centred at (960,520) and an 800x600 window move the
        // window's top-left corner to (560,220).
        window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
    }
}

void ScreenFrame::top_panelDblClick()
{
    // The print result is not used here.
    if (m_options.choosePrinter)
        (void)printWindowImageChoosingPrinter(m_window, m_options.printScale, m_dialogs);
    else
        (void)printWindowImage(m_window, m_options.printScale, m_dialogs);
}

bool ScreenFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_printControl && event->type() == QEvent::MouseButtonDblClick) {
        top_panelDblClick();
        // Returning true consumes the double-click, so the panel itself never receives it.
        return true;
    }
    if (m_options.enterMovesFocus && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // The Enter is discarded and the focus moves to the next control in tab order,
            // tab stop or not.
            QWidget* current = m_window.focusWidget();
            QWidget* next = current ? current->nextInFocusChain() : nullptr;
            // Walks the focus chain, skipping hidden, disabled and non-focusable controls and
            // those outside this window, and stops when it comes back round to the current
            // control.
            while (next && next != current &&
                   (!next->isVisibleTo(&m_window) || !next->isEnabled() ||
                    next->focusPolicy() == Qt::NoFocus || !m_window.isAncestorOf(next)))
                next = next->nextInFocusChain();
            if (next && next != current)
                next->setFocus(Qt::TabFocusReason);
            // Enter is consumed even when no other control qualifies, so in that case the focus
            // stays where it is.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kelvra
