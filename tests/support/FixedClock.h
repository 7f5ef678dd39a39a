/*
 * A Clock that reports a fixed time and zone, changed only by set and setTimeZone, so tests get
 * repeatable results.
 */
#pragma once

#include "common/Clock.h"

namespace kelvra::test {

class FixedClock final : public Clock
{
public:
    explicit FixedClock(QDateTime now = QDateTime(QDate(2026, 12, 11), QTime(10, 0)))
        : m_now(std::move(now))
    {
    }
    // Returns the same value on every call until set is called again.
    QDateTime now() const override { return m_now; }
    QTimeZone timeZone() const override { return m_zone; }
    void set(QDateTime now) { m_now = std::move(now); }
    void setTimeZone(QTimeZone zone) { m_zone = std::move(zone); }

private:
    QDateTime m_now;
    QTimeZone m_zone{QTimeZone::utc()};
};

} // namespace kelvra::test
