/*
 * Turns an anchor point and a measured width into a text's left edge.
 */
#include "common/PaintedText.h"

namespace kelvra {

int anchoredLeft(int x, TextAnchor anchor, int width)
{
    switch (anchor) {
    case TextAnchor::Left:
        return x;
    case TextAnchor::EndingAt:
        return x - width;
    case TextAnchor::CentredOn:
        // Integer division: a text 25 pixels wide centred on x = 100 starts at 100 - 12 = 88.
        return x - width / 2;
    }
    // Reached only for a value outside the enum, which is treated as Left.
    return x;
}

} // namespace kelvra
