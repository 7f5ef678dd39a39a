/*
 * Turns the texts of the "Set" boxes into a manual left axis, and picks label spacing for the
 * chart. readManualAxis runs every text through wholeNumber before any range check, so a bad box
 * is reported by its own text. applyManualAxis then copies an accepted axis into a plot's left
 * axis. fittedLabelStep is pure arithmetic on the axis span and the pixel sizes it is given.
 */
#include "common/ChartPlot.h"

#include "common/TextSymbols.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace kelvra {

QString observationAxisTitle(QChar unitLetter)
{
    return QStringLiteral("Observation (") + kDegreeSign + unitLetter + QStringLiteral(")");
}

namespace {

// The pattern allows surrounding blanks, one sign and digits only. toInt then rejects digit
// strings beyond the int range, such as "99999999999", which the pattern alone would accept.
std::optional<int> wholeNumber(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*[+-]?[0-9]+\\s*$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString notAnInteger(const QString& text)
{
    return QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value.");
}

} // namespace

ManualAxisInput readManualAxis(const QString& maxText, const QString& minText,
                               const QString& incrementText)
{
    const std::optional<int> max = wholeNumber(maxText);
    if (!max)
        return {std::nullopt, notAnInteger(maxText)};
    const std::optional<int> min = wholeNumber(minText);
    if (!min)
        return {std::nullopt, notAnInteger(minText)};
    const std::optional<int> increment = wholeNumber(incrementText);
    if (!increment)
        return {std::nullopt, notAnInteger(incrementText)};
    // The checks run in this order, so the first failing box sets the message: max "10" with min
    // "10" gives "MIN MUST BE LESS THAN MAX". An increment of 0 passes and means automatic labels.
    if (*min >= *max)
        return {std::nullopt, QStringLiteral("MIN MUST BE LESS THAN MAX")};
    if (*increment < 0)
        return {std::nullopt, QStringLiteral("INC BY CANNOT BE NEGATIVE")};
    return {ManualAxis{*max, *min, *increment}, {}};
}

void applyManualAxis(ChartPlot& plot, const ManualAxis& axis)
{
    plot.left.max = axis.max;
    plot.left.min = axis.min;
    plot.left.increment = axis.increment;
}

double fittedLabelStep(double min, double max, double increment, double lengthPixels,
                       double labelPixels)
{
    const double span = max - min;
    // An empty, reversed, infinite or NaN span falls back to the increment, or to 1 when the
    // increment is not positive.
    if (!(span > 0.0) || !std::isfinite(span))
        return increment > 0.0 ? increment : 1.0;
    // At most this many labels fit, one label's room each.
    const double room = std::max(labelPixels, 1.0);
    // Two labels, at the ends, always.
    const double fitting = std::max(2.0, std::floor(std::max(lengthPixels, 0.0) / room));
    double base = increment;
    if (!(base > 0.0)) {
        // Automatic: a round step from a power of ten at or below a tenth of the span.
        base = std::pow(10.0, std::floor(std::log10(span / 10.0)));
    }
    static constexpr double factors[] = {1.0, 2.0, 5.0};
    // Tries base × 1, 2, 5, then 10, 20, 50 and so on, and returns the first step whose label
    // count (span / step + 1) fits. Example: 0 to 100 with increment 10 on 200 px and 40 px per
    // label gives fitting = 5. Step 10 gives 11 labels and step 20 gives 6, both too many; step 50
    // gives 3, so 50 is returned.
    for (double decade = 1.0; decade < std::numeric_limits<double>::max() / 10.0; decade *= 10.0)
        for (const double factor : factors) {
            const double step = base * factor * decade;
            if (span / step + 1.0 <= fitting)
                return step;
        }
    // Reached only when no step fits before the decade would overflow; the span then leaves just
    // the two end labels.
    return span;
}

} // namespace kelvra
