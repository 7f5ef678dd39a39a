/*
 * A Qt SQL driver over the MySQL C client library. open connects with utf8mb4 and with options
 * parsed from the connect-options text. createResult hands out MySqlClientResult objects, which
 * run one query, store its whole result on the client and convert each column's text into a
 * QVariant typed by columnType. The MYSQL handle lives in Connection and reaches results through
 * handle(), so each query runs on whatever connection the driver holds at that moment. formatValue
 * and escapeIdentifier quote values and names for statements built as text, and the transaction
 * methods send plain SQL commands.
 */
#include "data/MySqlClientDriver.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <mysql.h>

namespace kelvra {

struct MySqlClientDriver::Connection
{
    // Null while the driver is closed.
    MYSQL* mysql = nullptr;
};

namespace {

QString clientError(MYSQL* mysql)
{
    // The text describes the last failed call on that handle.
    return QString::fromUtf8(mysql_error(mysql));
}

QSqlError failure(const QString& what, MYSQL* mysql, QSqlError::ErrorType type)
{
    // Without a handle, as when mysql_init failed, the driver text and error code stay empty.
    return QSqlError(QStringLiteral("MySQL: ") + what, mysql ? clientError(mysql) : QString(), type,
                     mysql ? QString::number(mysql_errno(mysql)) : QString());
}

bool isBinary(const MYSQL_FIELD& field)
{
    return field.charsetnr == 63; // the "binary" character set
}

// The value type of a column, as Qt's own MySQL driver gives it.
QMetaType columnType(const MYSQL_FIELD& field)
{
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        // YEAR is always a signed int; the integer types follow UNSIGNED_FLAG.
        return isUnsigned ? QMetaType::fromType<uint>() : QMetaType::fromType<int>();
    case MYSQL_TYPE_YEAR:
        return QMetaType::fromType<int>();
    case MYSQL_TYPE_LONGLONG:
        return isUnsigned ? QMetaType::fromType<qulonglong>() : QMetaType::fromType<qlonglong>();
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        // Decimal columns become double here; data() may still return their exact text under
        // HighPrecision.
        return QMetaType::fromType<double>();
    case MYSQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case MYSQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY:
        // Text and blob columns are told apart only by the binary character set, so a binary
        // VARCHAR comes back as QByteArray.
        return isBinary(field) ? QMetaType::fromType<QByteArray>() : QMetaType::fromType<QString>();
    default:
        return QMetaType::fromType<QString>();
    }
}

QVariant columnValue(const char* data, unsigned long length, QMetaType type)
{
    // The bytes are wrapped without copying; every branch returns a value that owns its data,
    // which is why the QByteArray branch copies explicitly before the result is freed.
    const QByteArray bytes = QByteArray::fromRawData(data, qsizetype(length));
    switch (type.id()) {
    case QMetaType::Int:
        // Text that is not a number converts to 0 rather than failing.
        return bytes.toInt();
    case QMetaType::UInt:
        return bytes.toUInt();
    case QMetaType::LongLong:
        return bytes.toLongLong();
    case QMetaType::ULongLong:
        return bytes.toULongLong();
    case QMetaType::Double:
        return QString::fromLatin1(bytes).toDouble();
    case QMetaType::QDate:
        return QDate::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    case QMetaType::QTime:
        return QTime::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    case QMetaType::QDateTime:
        return QDateTime::fromString(QString::fromLatin1(bytes), Qt::ISODate);
    case QMetaType::QByteArray:
        return QByteArray(data, qsizetype(length));
    default:
        // Text is UTF-8 because open sets the connection character set to utf8mb4.
        return QString::fromUtf8(data, qsizetype(length));
    }
}

// A result fetched whole by the client library (mysql_store_result); the rows are walked in
// place.
class MySqlClientResult : public QSqlResult
{
public:
    explicit MySqlClientResult(const QSqlDriver* driver) : QSqlResult(driver) {}
    ~MySqlClientResult() override { freeResult(); }

protected:
    bool reset(const QString& query) override
    {
        // The previous result is freed before the handle is read, so no rows or types from an
        // earlier query remain.
        freeResult();
        // The connection the driver holds now: it is opened and closed around statements.
        m_mysql = static_cast<MYSQL*>(driver()->handle().value<void*>());
        if (!m_mysql || !driver()->isOpen())
            return false;
        const QByteArray sql = query.toUtf8();
        if (mysql_real_query(m_mysql, sql.constData(), static_cast<unsigned long>(sql.size())) !=
            0) {
            setLastError(failure(QStringLiteral("Unable to execute query"), m_mysql,
                                 QSqlError::StatementError));
            return false;
        }
        // A null result with no fields is a statement without rows, such as UPDATE, and is not an
        // error.
        m_result = mysql_store_result(m_mysql);
        if (!m_result && mysql_field_count(m_mysql) > 0) {
            setLastError(failure(QStringLiteral("Unable to store result"), m_mysql,
                                 QSqlError::StatementError));
            return false;
        }
        m_affected = static_cast<int>(mysql_affected_rows(m_mysql));
        setSelect(m_result != nullptr);
        if (m_result) {
            const unsigned int count = mysql_num_fields(m_result);
            const MYSQL_FIELD* fields = mysql_fetch_fields(m_result);
            m_types.reserve(count);
            for (unsigned int i = 0; i < count; ++i) {
                const QMetaType type = columnType(fields[i]);
                m_types.append(type);
                QSqlField field(QString::fromUtf8(fields[i].name), type,
                                QString::fromUtf8(fields[i].org_table));
                m_record.append(field);
            }
        }
        // The result is marked active even for statements without rows, so numRowsAffected can be
        // read.
        setActive(true);
        return true;
    }

    bool fetch(int i) override
    {
        if (!m_result || i < 0 || quint64(i) >= mysql_num_rows(m_result))
            return false;
        // Reading row by row needs no seek: at() begins at -1 before the first row, so fetch(0)
        // reads straight on.
        if (at() + 1 != i)
            mysql_data_seek(m_result, quint64(i));
        m_row = mysql_fetch_row(m_result);
        m_lengths = m_row ? mysql_fetch_lengths(m_result) : nullptr;
        if (!m_row)
            return false;
        setAt(i);
        return true;
    }

    bool fetchNext() override { return fetch(at() + 1); }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override
    {
        // An empty result returns false without fetching anything.
        return m_result && mysql_num_rows(m_result) > 0 &&
               fetch(static_cast<int>(mysql_num_rows(m_result) - 1));
    }

    QVariant data(int field) override
    {
        if (!m_row || field < 0 || field >= m_types.size())
            return {};
        // A SQL NULL comes back as a null QVariant of the column's type.
        if (!m_row[field])
            return QVariant(m_types[field]);
        const QVariant value = columnValue(m_row[field], m_lengths[field], m_types[field]);
        if (m_types[field].id() != QMetaType::Double)
            return value;
        // Decimal columns follow the query's precision policy, as on Qt's own driver.
        switch (numericalPrecisionPolicy()) {
        case QSql::LowPrecisionInt32:
            return value.toInt();
        case QSql::LowPrecisionInt64:
            return value.toLongLong();
        case QSql::LowPrecisionDouble:
            return value;
        case QSql::HighPrecision:
            break;
        }
        // Under HighPrecision the server's exact text is returned, so "12.345" stays "12.345" with
        // no rounding through double.
        return QString::fromLatin1(m_row[field], qsizetype(m_lengths[field]));
    }

    bool isNull(int field) override
    {
        return !m_row || field < 0 || field >= m_types.size() || !m_row[field];
    }

    // -1 means the statement produced no result set.
    int size() override { return m_result ? static_cast<int>(mysql_num_rows(m_result)) : -1; }
    int numRowsAffected() override { return m_affected; }
    QSqlRecord record() const override { return m_record; }

    QVariant lastInsertId() const override
    {
        if (!m_mysql)
            return {};
        const my_ulonglong id = mysql_insert_id(m_mysql);
        // An id of 0 means no AUTO_INCREMENT value was generated, reported as an invalid QVariant.
        return id ? QVariant(qulonglong(id)) : QVariant();
    }

    void detachFromResultSet() override { freeResult(); }

private:
    // Everything tied to the stored result is cleared, but m_mysql is kept; the next reset
    // replaces it.
    void freeResult()
    {
        if (m_result)
            mysql_free_result(m_result);
        m_result = nullptr;
        m_row = nullptr;
        m_lengths = nullptr;
        m_types.clear();
        m_record.clear();
        m_affected = -1;
    }

    MYSQL* m_mysql = nullptr;
    MYSQL_RES* m_result = nullptr;
    MYSQL_ROW m_row = nullptr;
    unsigned long* m_lengths = nullptr;
    QList<QMetaType> m_types;
    QSqlRecord m_record;
    int m_affected = -1;
};

struct Options
{
    // Timeouts are in seconds; zero means the option is not set.
    unsigned int connectTimeout = 0;
    unsigned int readTimeout = 0;
    unsigned int writeTimeout = 0;
    unsigned long clientFlags = 0;
};

// The text is "KEY=seconds" entries separated by semicolons, plus the bare CLIENT_FOUND_ROWS.
// Empty entries are skipped, and any unknown key, missing '=' or non-number rejects the whole
// text. "MYSQL_OPT_CONNECT_TIMEOUT=5; CLIENT_FOUND_ROWS" gives a 5-second connect timeout and the
// flag; empty text leaves everything at zero.
std::optional<Options> parseOptions(const QString& text)
{
    Options options;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString option = entry.trimmed();
        if (option == QLatin1String("CLIENT_FOUND_ROWS")) {
            // With this flag, affected-row counts report matched rows rather than only rows whose
            // values changed.
            options.clientFlags |= CLIENT_FOUND_ROWS;
            continue;
        }
        const qsizetype equals = option.indexOf(QLatin1Char('='));
        if (equals < 0)
            return std::nullopt;
        const QString key = option.left(equals).trimmed();
        bool ok = false;
        const unsigned int seconds = option.mid(equals + 1).trimmed().toUInt(&ok);
        if (!ok)
            return std::nullopt;
        if (key == QLatin1String("MYSQL_OPT_CONNECT_TIMEOUT"))
            options.connectTimeout = seconds;
        else if (key == QLatin1String("MYSQL_OPT_READ_TIMEOUT"))
            options.readTimeout = seconds;
        else if (key == QLatin1String("MYSQL_OPT_WRITE_TIMEOUT"))
            options.writeTimeout = seconds;
        else
            return std::nullopt;
    }
    return options;
}

} // namespace

QString MySqlClientDriver::name()
{
    return QStringLiteral("KELVRA_MYSQL");
}

bool MySqlClientDriver::drives(const QSqlDatabase& db)
{
    // True only when the connection's driver object is of this class, whatever name it was
    // registered under.
    return qobject_cast<const MySqlClientDriver*>(db.driver()) != nullptr;
}

MySqlClientDriver::MySqlClientDriver(QObject* parent)
    : QSqlDriver(parent), m_connection(new Connection)
{
}

MySqlClientDriver::~MySqlClientDriver()
{
    close();
    delete m_connection;
}

bool MySqlClientDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case QuerySize:
    case BLOB:
    case LastInsertId:
    case Unicode:
    case LowPrecisionNumbers:
        return true;
    default:
        // Every feature not listed reports false.
        return false;
    }
}

bool MySqlClientDriver::open(const QString& database, const QString& user, const QString& password,
                             const QString& host, int port, const QString& options)
{
    // Opening again first drops the current connection.
    if (isOpen())
        close();
    // The options are parsed before anything is allocated, so bad text fails without contacting
    // the server.
    const std::optional<Options> parsed = parseOptions(options);
    if (!parsed) {
        setLastError(QSqlError(QStringLiteral("MySQL: Invalid connection options"), options,
                               QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    MYSQL* mysql = mysql_init(nullptr);
    if (!mysql) {
        setLastError(failure(QStringLiteral("Unable to allocate a MYSQL object"), nullptr,
                             QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    // The character set goes with the login, so no "SET NAMES" follows it.
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (parsed->connectTimeout)
        mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &parsed->connectTimeout);
    if (parsed->readTimeout)
        mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &parsed->readTimeout);
    if (parsed->writeTimeout)
        mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &parsed->writeTimeout);
    const QByteArray hostText = host.toUtf8();
    const QByteArray userText = user.toUtf8();
    const QByteArray passwordText = password.toUtf8();
    const QByteArray databaseText = database.toUtf8();
    // An empty host or database name is passed as null and a port of zero as 0, leaving each to
    // the client library's default.
    if (!mysql_real_connect(
            mysql, hostText.isEmpty() ? nullptr : hostText.constData(), userText.constData(),
            passwordText.constData(), databaseText.isEmpty() ? nullptr : databaseText.constData(),
            port > 0 ? static_cast<unsigned int>(port) : 0, nullptr, parsed->clientFlags)) {
        setLastError(
            failure(QStringLiteral("Unable to connect"), mysql, QSqlError::ConnectionError));
        // The handle is freed on failure, and m_connection keeps its null handle.
        mysql_close(mysql);
        setOpenError(true);
        return false;
    }
    m_connection->mysql = mysql;
    setOpen(true);
    setOpenError(false);
    return true;
}

void MySqlClientDriver::close()
{
    // Calling close again is harmless: the handle is already null.
    if (m_connection->mysql) {
        mysql_close(m_connection->mysql);
        m_connection->mysql = nullptr;
    }
    setOpen(false);
    setOpenError(false);
}

QSqlResult* MySqlClientDriver::createResult() const
{
    return new MySqlClientResult(this);
}

QString MySqlClientDriver::formatValue(const QSqlField& field, bool trimStrings) const
{
    // Null values, non-text types and a closed connection fall back to Qt's default formatting;
    // escaping needs the live connection because mysql_real_escape_string escapes for its
    // character set.
    if (field.isNull() || !m_connection->mysql)
        return QSqlDriver::formatValue(field, trimStrings);
    const int type = field.metaType().id();
    if (type != QMetaType::QString && type != QMetaType::QByteArray)
        return QSqlDriver::formatValue(field, trimStrings);
    QByteArray raw = type == QMetaType::QString ? field.value().toString().toUtf8()
                                                : field.value().toByteArray();
    if (trimStrings && type == QMetaType::QString)
        raw = raw.trimmed();
    // 2n + 1 bytes is the worst case the library asks for: every byte escaped plus the terminator.
    // O'Brien becomes 'O\'Brien'.
    QByteArray escaped(raw.size() * 2 + 1, Qt::Uninitialized);
    const unsigned long length =
        mysql_real_escape_string(m_connection->mysql, escaped.data(), raw.constData(),
                                 static_cast<unsigned long>(raw.size()));
    escaped.truncate(qsizetype(length));
    return QLatin1Char('\'') + QString::fromUtf8(escaped) + QLatin1Char('\'');
}

QString MySqlClientDriver::escapeIdentifier(const QString& identifier, IdentifierType) const
{
    // A name that already starts with a backtick is returned unchanged; otherwise backticks are
    // doubled, so a`b becomes `a``b`.
    if (identifier.isEmpty() || identifier.startsWith(QLatin1Char('`')))
        return identifier;
    QString escaped = identifier;
    escaped.replace(QLatin1Char('`'), QLatin1String("``"));
    return QLatin1Char('`') + escaped + QLatin1Char('`');
}

bool MySqlClientDriver::runCommand(const char* sql, const QString& what)
{
    // Without a connection the command also fails, recorded as a transaction error with empty
    // driver text.
    if (!m_connection->mysql || mysql_query(m_connection->mysql, sql) != 0) {
        setLastError(failure(what, m_connection->mysql, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool MySqlClientDriver::beginTransaction()
{
    return runCommand("START TRANSACTION", QStringLiteral("Unable to begin transaction"));
}

bool MySqlClientDriver::commitTransaction()
{
    return runCommand("COMMIT", QStringLiteral("Unable to commit transaction"));
}

bool MySqlClientDriver::rollbackTransaction()
{
    return runCommand("ROLLBACK", QStringLiteral("Unable to roll back transaction"));
}

QVariant MySqlClientDriver::handle() const
{
    // A null pointer while closed, which makes reset refuse to run a query.
    return QVariant::fromValue(static_cast<void*>(m_connection->mysql));
}

} // namespace kelvra
