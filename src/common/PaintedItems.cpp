/*
 * Paints a PaintedItems list in order onto a painter. The painter's state is saved and restored
 * around the loop, so the caller gets its pen, brush and font back. Each kind maps to one QPainter
 * call: rectangles keep their `to` corner just outside, and texts are measured in their own font
 * and placed by their anchor.
 */
#include "common/PaintedItems.h"

#include "common/WindowFonts.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

namespace kelvra {

void paintItems(QPainter& painter, const PaintedItems& items)
{
    painter.save();
    painter.setBackgroundMode(Qt::TransparentMode);
    for (const PaintedItem& item : items) {
        switch (item.kind) {
        case PaintedItem::Kind::Fill:
            // QRect(from, to) includes `to`, and adjusting by -1 stops the fill just inside it.
            // For example, from (0,0) to (10,10) fills exactly 10 × 10 pixels.
            painter.fillRect(QRect(item.from, item.to).adjusted(0, 0, -1, -1), item.colour);
            break;
        case PaintedItem::Kind::Frame:
            // A width of 0 gives a cosmetic pen, one pixel wide whatever the painter's scale.
            painter.setPen(QPen(item.colour, 0));
            painter.setBrush(Qt::NoBrush);
            // The outline's last pixels lie just inside `to`, as a Windows frame's do.
            painter.drawRect(item.from.x(), item.from.y(), item.to.x() - item.from.x() - 1,
                             item.to.y() - item.from.y() - 1);
            break;
        case PaintedItem::Kind::Line:
            painter.setPen(QPen(item.colour, 0));
            painter.drawLine(item.from, item.to);
            break;
        case PaintedItem::Kind::Text: {
            // An empty text is skipped before any font is built for it.
            if (item.text.isEmpty())
                break;
            QFont font(item.family);
            font.setPixelSize(screenFontPixels(item.points));
            painter.setFont(font);
            painter.setPen(item.colour);
            const QFontMetrics metrics(font);
            const int x =
                anchoredLeft(item.from.x(), item.anchor, metrics.horizontalAdvance(item.text));
            // drawText takes the baseline, so adding the ascent turns the item's top y into the
            // baseline y.
            painter.drawText(x, item.from.y() + metrics.ascent(), item.text);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace kelvra
