#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace kelvra {

// The current local time; tests substitute a fixed one.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The workstation's time zone.
    virtual QTimeZone timeZone() const = 0;
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
    QTimeZone timeZone() const override;
};

} // namespace kelvra
