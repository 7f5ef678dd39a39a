#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>

// A Qt SQL driver straight on the ODBC API, for the SQL Server branch. Qt's own ODBC driver asks
// the ODBC driver four times per column of every statement for the column's description (name,
// sign, table, auto-increment); this one asks once, for the name and the type, and fetches
// each row whole.
namespace kelvra {

class OdbcClientDriver : public QSqlDriver
{
    Q_OBJECT
public:
    // The name LinkSettings::driver gives for this driver.
    static QString name();
    // True when the connection runs on this driver.
    static bool drives(const QSqlDatabase& db);

    explicit OdbcClientDriver(QObject* parent = nullptr);
    ~OdbcClientDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    // `database` is the connection string as Qt's ODBC driver takes it: used as it is when it
    // names DRIVER= or SERVER=, a file data source when it names a ".dsn", else a data source
    // name. Options: SQL_ATTR_LOGIN_TIMEOUT and SQL_ATTR_CONNECTION_TIMEOUT (seconds),
    // separated by ";"; any other option refuses to open.
    bool open(const QString& database, const QString& user, const QString& password,
              const QString& host, int port, const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    // The ODBC connection handle (SQLHDBC).
    QVariant handle() const override;
    // Changes with every connect and close, so that a result never frees a statement of a
    // connection that is gone.
    quint64 connectionNumber() const;

private:
    bool endTransaction(short completion, const QString& failure);

    struct Handles;
    Handles* m_handles = nullptr;
};

} // namespace kelvra
