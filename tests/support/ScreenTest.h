#pragma once

#include <QTest>
#include <QWidget>

namespace kelvra::test {

// The window's control of that name; a missing one ends the test program.
template <typename T> T* child(QWidget& window, const char* name)
{
    T* found = window.findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no widget %s", name);
    return found;
}

// The branches a database test runs on, as a "way" column: MySQL, and the SQL Server branch
// through MariaDB's ODBC driver.
inline void addBranchRows()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("mySQL") << QStringLiteral("mySQL");
    QTest::newRow("SQL Server branch") << QStringLiteral("ODBC driver name");
}

} // namespace kelvra::test
