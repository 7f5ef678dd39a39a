#pragma once

#include <QFont>

namespace kelvra {

// The fonts the screens name are Windows fonts; fontconfig would give the wider DejaVu Sans
// for "MS Sans Serif" and "Small Fonts", so they are mapped to the metric-compatible
// Liberation faces once at start-up.
void installFontSubstitutes();

// The window font of the screens: "MS Sans Serif", 8 points.
QFont windowFont();

} // namespace kelvra
