#pragma once

#include <QList>
#include <QPoint>
#include <QString>

// Texts that a window paints on its own surface, placed as the original placed them: by the
// top-left corner, with the width measured in the window's font.
namespace kelvra {

enum class TextAnchor
{
    Left,      // starting at x
    EndingAt,  // x - W
    CentredOn, // x - W / 2, W in whole pixels
};

struct PaintedText
{
    QPoint topLeft;
    QString text;

    friend bool operator==(const PaintedText&, const PaintedText&) = default;
};

// Where a text of `width` pixels starts when it is anchored at x.
int anchoredLeft(int x, TextAnchor anchor, int width);

} // namespace kelvra
