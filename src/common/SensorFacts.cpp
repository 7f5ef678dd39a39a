/*
 * Turns a sensor row into the limits and captions the screens show. It keeps the Celsius limits
 * alongside the limits converted to the chosen unit, and adds humidity limits only for humidity
 * sensors.
 */
#include "common/SensorFacts.h"

namespace kelvra {

SensorFacts SensorFacts::fromRow(const SensorRow& row, TemperatureUnit unit)
{
    SensorFacts facts;
    facts.type = row.type;
    facts.location = row.location;
    facts.unit = unit;
    // The limits are built around the stored expected value with the maximum deviation, in
    // Celsius, before any conversion.
    facts.celsiusLimits = limitsAround(row.expectedValue, row.maxDeviation);
    facts.temperatureLimits = inUnit(facts.celsiusLimits, unit);
    // Only "TRH" rows get humidity limits; for every other type humidityLimits stays empty.
    if (row.type == kHumiditySensorType)
        facts.humidityLimits = limitsAround(row.rhExpected, row.rhMaxDeviation);
    return facts;
}

QChar SensorFacts::unitLetter() const
{
    return kelvra::unitLetter(unit);
}

double SensorFacts::shown(double celsius) const
{
    return inUnit(celsius, unit);
}

QString SensorFacts::temperatureRangeCaption(QChar decimalSign) const
{
    return kelvra::temperatureRangeCaption(temperatureLimits, unit, decimalSign);
}

QString SensorFacts::humidityRangeCaption(QChar decimalSign) const
{
    return humidityLimits ? kelvra::humidityRangeCaption(*humidityLimits, decimalSign) : QString();
}

LocationCaption locationCaption(const QString& location)
{
    // Locations of twenty characters or fewer fit on one line.
    if (location.size() < 21)
        return {QStringLiteral("Loc: ") + location, {}};
    return {QStringLiteral("Loc: ") + location.left(20) + QStringLiteral("-"),
            location.mid(20, 20)};
}

} // namespace kelvra
