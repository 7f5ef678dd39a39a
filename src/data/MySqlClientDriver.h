#pragma once

#include <QSqlDatabase>
#include <QSqlDriver>

// A Qt SQL driver for MySQL and MariaDB straight on the client library, for connections made
// for every statement. Qt's own driver spends three extra round trips on each connection
// ("SET NAMES", selecting the database a second time, a trial prepared statement); this one
// asks for the character set and the database in the login itself.
namespace kelvra {

class MySqlClientDriver : public QSqlDriver
{
    Q_OBJECT
public:
    // The name LinkSettings::driver gives for this driver.
    static QString name();
    // True when the connection runs on this driver.
    static bool drives(const QSqlDatabase& db);

    explicit MySqlClientDriver(QObject* parent = nullptr);
    ~MySqlClientDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    // Options: MYSQL_OPT_CONNECT_TIMEOUT, MYSQL_OPT_READ_TIMEOUT, MYSQL_OPT_WRITE_TIMEOUT
    // (seconds) and CLIENT_FOUND_ROWS, separated by ";". Any other option refuses to open.
    bool open(const QString& database, const QString& user, const QString& password,
              const QString& host, int port, const QString& options) override;
    void close() override;
    QSqlResult* createResult() const override;
    // Texts are escaped by the connected client library for the server's own modes.
    QString formatValue(const QSqlField& field, bool trimStrings = false) const override;
    QString escapeIdentifier(const QString& identifier, IdentifierType type) const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QVariant handle() const override;

private:
    bool runCommand(const char* sql, const QString& failure);

    struct Connection;
    Connection* m_connection = nullptr;
};

} // namespace kelvra
