#pragma once

#include <QString>

#include <optional>

namespace kelvra {

// What a report's grid was loaded for: the department, the sensor, the period and the
// options that change what the grid shows.
struct ViewKey
{
    QString department;
    QString sensorId;
    QString period;
    QString options;

    friend bool operator==(const ViewKey&, const ViewKey&) = default;
};

// Where a printed page of a sensor takes its rows from.
enum class PageSource
{
    Blank,   // the grid was emptied: every page is a blank form
    Grid,    // the page is the one the grid shows
    OwnData, // another sensor, period or option: the page loads its own rows
};

// Remembers which key the on-screen grid holds, so that a print never puts one sensor's rows
// under another sensor's header.
class LoadedView
{
public:
    void loaded(ViewKey key) { m_key = std::move(key); }
    void cleared() { m_key.reset(); }
    bool isEmpty() const { return !m_key.has_value(); }
    const std::optional<ViewKey>& key() const { return m_key; }

    PageSource sourceFor(const ViewKey& page) const
    {
        if (!m_key)
            return PageSource::Blank;
        return *m_key == page ? PageSource::Grid : PageSource::OwnData;
    }

private:
    std::optional<ViewKey> m_key;
};

} // namespace kelvra
