/*
 * Maps the Windows face names the screens use onto Liberation faces and builds the screens' fonts,
 * sizing "Small Fonts" in pixels as at 96 dpi.
 */
#include "common/WindowFonts.h"

namespace kelvra {

void installFontSubstitutes()
{
    const QString sans = QStringLiteral("Liberation Sans");
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitution(QStringLiteral("Small Fonts"), sans);
    QFont::insertSubstitution(QStringLiteral("Arial"), sans);
    QFont::insertSubstitution(QStringLiteral("Times New Roman"),
                              QStringLiteral("Liberation Serif"));
}

QFont windowFont()
{
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

QFont smallFonts(int points)
{
    QFont font(QStringLiteral("Small Fonts"));
    font.setPixelSize(screenFontPixels(points));
    return font;
}

// For 8 points this gives (768 + 36) / 72 = 11 pixels, because adding 36 (half of 72) makes the
// truncating division round to nearest.
int screenFontPixels(int points)
{
    // MulDiv(points, 96, 72): rounded to the nearest pixel.
    return (points * 96 + 36) / 72;
}

} // namespace kelvra
