#pragma once

#include "common/PaintedText.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>

#include <utility>

class QPainter;

namespace kelvra {

// What a painted list draws on a window's surface, decided by pure code and painted from
// state in paintEvent. Texts are placed by their top-left corner; a centred text starts at
// x - W / 2 and an ending one at x - W, W being its width in the window's font metrics.
struct PaintedItem
{
    enum class Kind
    {
        Text,
        Line,
        Frame, // one pixel, not filled
        Fill,
    };
    using Anchor = TextAnchor;

    Kind kind = Kind::Text;
    QPoint from{}; // a text's anchor point; a line's, frame's or fill's first corner
    QPoint to{};   // the other end; for a frame or fill the corner just outside it
    QString text{};
    Anchor anchor = Anchor::Left;
    QColor colour = Qt::black;
    QString family{}; // the Windows font the screen names
    int points = 0;   // its size in points

    static PaintedItem textAt(QPoint at, QString text, Anchor anchor, const QString& family,
                              int points)
    {
        PaintedItem item;
        item.from = at;
        item.text = std::move(text);
        item.anchor = anchor;
        item.family = family;
        item.points = points;
        return item;
    }
    static PaintedItem line(QPoint from, QPoint to, QColor colour = Qt::black)
    {
        PaintedItem item;
        item.kind = Kind::Line;
        item.from = from;
        item.to = to;
        item.colour = colour;
        return item;
    }
    static PaintedItem frame(QPoint from, QPoint to)
    {
        PaintedItem item = line(from, to);
        item.kind = Kind::Frame;
        return item;
    }
    static PaintedItem fill(QPoint from, QPoint to, QColor colour)
    {
        PaintedItem item = line(from, to, colour);
        item.kind = Kind::Fill;
        return item;
    }
};

using PaintedItems = QList<PaintedItem>;

// Paints the items in order.
void paintItems(QPainter& painter, const PaintedItems& items);

} // namespace kelvra
