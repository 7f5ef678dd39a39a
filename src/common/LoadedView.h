#pragma once

#include <optional>
#include <utility>

namespace kelvra {

// What a report's grid was loaded for (department, sensor, period, options), so that a print
// never puts one sensor's rows under another sensor's header.
template <typename Key> class LoadedView
{
public:
    // Where a printed page takes its rows from.
    enum class PageRows
    {
        Shown, // the page the grid was loaded for: the grid as it stands
        Blank, // the grid was cleared: empty tables, forms to fill in by hand
        Own,   // any other page: that page's own rows, loaded as View loads them
    };

    void loaded(Key key) { m_key = std::move(key); }
    void cleared() { m_key.reset(); }
    bool isCleared() const { return !m_key.has_value(); }
    const std::optional<Key>& key() const { return m_key; }

    PageRows rowsFor(const Key& page) const
    {
        if (!m_key)
            return PageRows::Blank;
        return *m_key == page ? PageRows::Shown : PageRows::Own;
    }

private:
    std::optional<Key> m_key;
};

} // namespace kelvra
