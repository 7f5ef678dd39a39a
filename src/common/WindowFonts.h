#pragma once

#include <QFont>

namespace kelvra {

// The fonts the screens name are Windows fonts; fontconfig would give the wider DejaVu Sans
// for "MS Sans Serif" and "Small Fonts", so they are mapped to the metric-compatible
// Liberation faces once at start-up.
void installFontSubstitutes();

// The window font of the screens: "MS Sans Serif", 8 points.
QFont windowFont();

// "Small Fonts" at `points`, sized in pixels as a 96-dpi workstation sizes it (7 points are
// 9 pixels), so a painted list keeps its 10-pixel line pitch on any screen.
QFont smallFonts(int points);

// A screen font of the given points as Windows sizes it at 96 dpi, in pixels, so that painted
// lines keep their pitch ("Small Fonts" 7 points is 9 pixels, 6 points 8 pixels).
int screenFontPixels(int points);

} // namespace kelvra
