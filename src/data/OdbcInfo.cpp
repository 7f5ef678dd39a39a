/*
 * Asks an open ODBC connection for the name of the database product behind it, and reads one key
 * of a data source's section from the odbc.ini profile through the ODBC installer library. Both
 * functions return an empty string whenever the lookup cannot be made.
 */
#include "data/OdbcInfo.h"

#include "data/OdbcClientDriver.h"

#include <QSqlDriver>
#include <QVariant>

#include <sql.h>
#include <sqlext.h>

#include <odbcinst.h>

namespace kelvra {

// Returns empty when the database is closed, is not driven by an ODBC driver, hands back a handle
// of the wrong size or a null handle, or when SQLGetInfo fails.
QString odbcDbmsName(const QSqlDatabase& db)
{
    // Only an ODBC driver's handle is an ODBC connection handle.
    if (!db.isOpen() ||
        (!OdbcClientDriver::drives(db) && db.driverName() != QLatin1String("QODBC")))
        return {};
    const QVariant handle = db.driver()->handle();
    // The driver's handle arrives inside a QVariant, so its size is checked against SQLHANDLE
    // before its bytes are read as one; a handle of another size is refused rather than misread.
    if (!handle.isValid() || handle.metaType().sizeOf() != sizeof(SQLHANDLE))
        return {};
    const SQLHANDLE connection = *static_cast<const SQLHANDLE*>(handle.constData());
    if (!connection)
        return {};
    // The buffer holds 255 characters plus the terminator SQLGetInfo writes. A longer name comes
    // back truncated with SQL_SUCCESS_WITH_INFO, which SQL_SUCCEEDED accepts.
    SQLCHAR name[256] = {};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetInfo(connection, SQL_DBMS_NAME, name, sizeof name, &length)))
        return {};
    // The text is taken up to its terminator, so the returned length is not needed.
    return QString::fromLatin1(reinterpret_cast<const char*>(name));
}

QString odbcDataSourceEntry(const QString& dataSource, const QString& key)
{
    char value[1024] = {};
    const QByteArray section = dataSource.toUtf8();
    const QByteArray entry = key.toUtf8();
    const int length = SQLGetPrivateProfileString(section.constData(), entry.constData(), "", value,
                                                  sizeof value, "odbc.ini");
    // The length counts the copied characters without the terminator, and passing it avoids a
    // rescan. A missing key copies nothing, which gives a null QString.
    return length > 0 ? QString::fromUtf8(value, length) : QString();
}

} // namespace kelvra
