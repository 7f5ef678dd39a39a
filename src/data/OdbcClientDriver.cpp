/*
 * Implements a Qt SQL driver directly on the ODBC wide-character API. The driver owns the
 * environment and connection handles: open parses the options, allocates both handles, builds a
 * connection string and connects, and close frees them again. Each result allocates its own
 * statement on reset, executes it directly, and describes the columns once. On each fetch it reads
 * every column of the row in order with SQLGetData. A generation counter, incremented by each
 * successful open and by each close, lets a result tell whether its statement still belongs to the
 * live connection. Transactions switch autocommit off, end with SQLEndTran, and switch it back on.
 */
#include "data/OdbcClientDriver.h"

#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>
#include <QTime>

#include <iterator>
#include <limits>
#include <optional>

#include <sql.h>
#include <sqlext.h>

// wide and fromWide reinterpret QString's UTF-16 data as SQLWCHAR buffers and back, so a platform
// with wider SQLWCHAR fails to build instead of misreading text.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "ODBC wide characters are UTF-16 here");

namespace kelvra {

// Shared by the driver and every result it creates; results reach dbc only through handle() and
// the generation only through connectionNumber().
struct OdbcClientDriver::Handles
{
    // Both stay null until open succeeds, and are set back to null by close or by a failed open;
    // close and the failure path in open test them before freeing.
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    // Counts connections, so that a result never frees a statement of a closed one.
    quint64 generation = 0;
};

namespace {

// Points into the QString's own buffer, so it is valid only while that string lives unchanged. The
// data is null-terminated, which lets open pass SQL_NTS.
const SQLWCHAR* wide(const QString& text)
{
    return reinterpret_cast<const SQLWCHAR*>(text.utf16());
}

// The length counts UTF-16 units, not bytes.
QString fromWide(const SQLWCHAR* text, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text), length);
}

// Every diagnostic message of a handle, joined.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QStringList messages;
    // A null handle, for example after the environment itself could not be allocated, gives empty
    // diagnostics.
    if (!handle)
        return {};
    // Diagnostic records are numbered from 1, and the loop reads at most nine. It stops at the
    // first call that fails, which includes SQL_NO_DATA once the records run out.
    for (SQLSMALLINT record = 1; record < 10; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR text[1024] = {};
        SQLSMALLINT length = 0;
        if (!SQL_SUCCEEDED(SQLGetDiagRecW(handleType, handle, record, state, &native, text,
                                          SQLSMALLINT(std::size(text)), &length)))
            break;
        // The reported length is the full message length even when the text was cut to fit, so it
        // is clamped to 1023 units, the room left beside the terminator.
        messages.append(fromWide(text, qMin<qsizetype>(length, std::size(text) - 1)));
    }
    return messages.join(QLatin1Char(' '));
}

QSqlError failure(const QString& what, SQLSMALLINT handleType, SQLHANDLE handle,
                  QSqlError::ErrorType type)
{
    // The fixed description goes in the driver text, and the ODBC diagnostics go in the database
    // text.
    return QSqlError(QStringLiteral("ODBC: ") + what, diagnostics(handleType, handle), type);
}

// The value type of a column, as Qt's own ODBC driver gives it for signed columns.
QMetaType columnType(SQLSMALLINT sqlType)
{
    // Types not listed here, such as character and wide-character columns, fall to QString and are
    // read as wide text. Decimal and numeric columns become double, in line with the
    // LowPrecisionNumbers feature.
    switch (sqlType) {
    case SQL_DECIMAL:
    case SQL_NUMERIC:
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return QMetaType::fromType<double>();
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIT:
    case SQL_TINYINT:
        return QMetaType::fromType<int>();
    case SQL_BIGINT:
        return QMetaType::fromType<qlonglong>();
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return QMetaType::fromType<QByteArray>();
    case SQL_DATE:
    case SQL_TYPE_DATE:
        return QMetaType::fromType<QDate>();
    case SQL_TIME:
    case SQL_TYPE_TIME:
        return QMetaType::fromType<QTime>();
    case SQL_TIMESTAMP:
    case SQL_TYPE_TIMESTAMP:
        return QMetaType::fromType<QDateTime>();
    default:
        return QMetaType::fromType<QString>();
    }
}

struct Options
{
    // An unset option leaves the ODBC driver's default in place.
    std::optional<SQLULEN> loginTimeout;
    std::optional<SQLULEN> connectionTimeout;
};

// Empty text gives an empty Options rather than nullopt. Parsing "SQL_ATTR_LOGIN_TIMEOUT=5;
// SQL_ATTR_CONNECTION_TIMEOUT = 30" sets both fields, since the key and value are trimmed. An
// entry without "=", a value that is not an unsigned number (such as "-1"), or an unknown key
// rejects the whole text. When a key repeats, the later value wins.
std::optional<Options> parseOptions(const QString& text)
{
    Options options;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            return std::nullopt;
        const QString key = entry.left(equals).trimmed();
        bool ok = false;
        const uint seconds = entry.mid(equals + 1).trimmed().toUInt(&ok);
        if (!ok)
            return std::nullopt;
        if (key == QLatin1String("SQL_ATTR_LOGIN_TIMEOUT"))
            options.loginTimeout = seconds;
        else if (key == QLatin1String("SQL_ATTR_CONNECTION_TIMEOUT"))
            options.connectionTimeout = seconds;
        else
            return std::nullopt;
    }
    return options;
}

// The connection string, read as Qt's own ODBC driver reads its database name.
QString connectionString(const QString& database, const QString& user, const QString& password)
{
    QString text;
    // The ".dsn" test comes first, so "orders.DSN" becomes "FILEDSN=orders.DSN". Text naming
    // DRIVER= or SERVER= is passed through unchanged, and plain "Sales" becomes "DSN=Sales".
    if (database.contains(QLatin1String(".dsn"), Qt::CaseInsensitive))
        text = QStringLiteral("FILEDSN=") + database;
    else if (database.contains(QLatin1String("DRIVER="), Qt::CaseInsensitive) ||
             database.contains(QLatin1String("SERVER="), Qt::CaseInsensitive))
        text = database;
    else
        text = QStringLiteral("DSN=") + database;
    // Empty user or password adds nothing, leaving credentials to the data source or the given
    // string.
    if (!user.isEmpty())
        text += QStringLiteral(";UID=") + user;
    if (!password.isEmpty())
        text += QStringLiteral(";PWD=") + password;
    return text;
}

// A result read forward, each row whole as it is fetched (ODBC reads a row's columns in order).
class OdbcClientResult : public QSqlResult
{
public:
    explicit OdbcClientResult(const OdbcClientDriver* driver) : QSqlResult(driver) {}
    ~OdbcClientResult() override { freeStatement(); }

protected:
    bool reset(const QString& query) override
    {
        // Every execution first discards the previous statement together with its column types,
        // record, row and affected count.
        freeStatement();
        const auto* odbc = static_cast<const OdbcClientDriver*>(driver());
        // A closed driver still holds a null dbc, but isOpen is checked so a result never
        // allocates on a connection that is not live.
        const SQLHDBC dbc = odbc->isOpen() ? odbc->handle().value<SQLHANDLE>() : SQL_NULL_HDBC;
        if (!dbc)
            return false;
        // When allocation fails there is no statement handle yet, so the diagnostics are taken
        // from the connection handle.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_statement))) {
            m_statement = SQL_NULL_HSTMT;
            setLastError(failure(QStringLiteral("Unable to allocate a statement"), SQL_HANDLE_DBC,
                                 dbc, QSqlError::StatementError));
            return false;
        }
        // Recorded right after allocation; isCurrent compares it with the driver's counter before
        // the statement is used or freed again.
        m_generation = odbc->connectionNumber();
        // The length is given in UTF-16 units from query.size(), so no terminator is needed.
        const SQLRETURN executed = SQLExecDirectW(m_statement, const_cast<SQLWCHAR*>(wide(query)),
                                                  SQLINTEGER(query.size()));
        // SQL_NO_DATA counts as success; for example, an UPDATE that matches no rows returns it.
        if (executed != SQL_NO_DATA && !SQL_SUCCEEDED(executed)) {
            setLastError(failure(QStringLiteral("Unable to execute statement"), SQL_HANDLE_STMT,
                                 m_statement, QSqlError::StatementError));
            freeStatement();
            return false;
        }
        // m_affected stays -1 when SQLRowCount fails.
        SQLLEN affected = -1;
        if (SQL_SUCCEEDED(SQLRowCount(m_statement, &affected)))
            m_affected = int(affected);
        // A statement without a result set reports zero columns, so the loop is skipped and
        // setSelect(false) follows.
        SQLSMALLINT columns = 0;
        SQLNumResultCols(m_statement, &columns);
        // ODBC numbers columns from 1.
        for (SQLUSMALLINT column = 1; column <= SQLUSMALLINT(columns); ++column) {
            SQLWCHAR name[256] = {};
            SQLSMALLINT nameLength = 0;
            SQLSMALLINT sqlType = 0;
            SQLULEN size = 0;
            SQLSMALLINT decimals = 0;
            SQLSMALLINT nullable = 0;
            // A name longer than 255 units is cut to fit. nameLength still reports the full
            // length, hence the clamp below.
            if (!SQL_SUCCEEDED(SQLDescribeColW(m_statement, column, name,
                                               SQLSMALLINT(std::size(name)), &nameLength, &sqlType,
                                               &size, &decimals, &nullable))) {
                setLastError(failure(QStringLiteral("Unable to describe a column"), SQL_HANDLE_STMT,
                                     m_statement, QSqlError::StatementError));
                freeStatement();
                return false;
            }
            // Index 0 of m_types and m_record is ODBC column 1; fetchNext relies on this order
            // when it reads each column.
            const QMetaType type = columnType(sqlType);
            m_types.append(type);
            m_record.append(
                QSqlField(fromWide(name, qMin<qsizetype>(nameLength, std::size(name) - 1)), type));
        }
        setSelect(columns > 0);
        setActive(true);
        return true;
    }

    // Only the next row can be reached. When at() is 2, fetch(3) reads a row, but fetch(2) or any
    // earlier index returns false.
    bool fetch(int i) override { return i == at() + 1 && fetchNext(); }
    // Succeeds only before any row has been read.
    bool fetchFirst() override { return at() == QSql::BeforeFirstRow && fetchNext(); }
    bool fetchLast() override { return false; }

    bool fetchNext() override
    {
        // Cleared first so a failed or finished fetch leaves no stale values for data().
        m_row.clear();
        // isCurrent stops a result from touching a statement after the driver was closed or
        // reopened.
        if (!m_statement || !isSelect() || !isCurrent())
            return false;
        const SQLRETURN fetched = SQLFetch(m_statement);
        if (fetched == SQL_NO_DATA)
            return false;
        if (!SQL_SUCCEEDED(fetched)) {
            setLastError(failure(QStringLiteral("Unable to fetch a row"), SQL_HANDLE_STMT,
                                 m_statement, QSqlError::StatementError));
            return false;
        }
        m_row.reserve(m_types.size());
        // Columns are read in ascending order, one after another, each through SQLGetData.
        for (qsizetype column = 0; column < m_types.size(); ++column) {
            std::optional<QVariant> value = readColumn(SQLUSMALLINT(column + 1), m_types[column]);
            // If any column fails, the whole row is dropped and at() stays where it was.
            if (!value) {
                setLastError(failure(QStringLiteral("Unable to read a column"), SQL_HANDLE_STMT,
                                     m_statement, QSqlError::StatementError));
                m_row.clear();
                return false;
            }
            m_row.append(*value);
        }
        // at() advances only after the complete row has been read.
        setAt(at() + 1);
        return true;
    }

    // QList::value gives an invalid QVariant for an index outside the row.
    QVariant data(int field) override { return m_row.value(field); }
    bool isNull(int field) override
    {
        // An index outside the current row counts as null.
        return field < 0 || field >= m_row.size() || m_row[field].isNull();
    }
    // The number of rows is not known ahead when reading forward.
    int size() override { return -1; }
    int numRowsAffected() override { return m_affected; }
    QSqlRecord record() const override { return m_record; }
    // Frees the statement and clears the record, types and row, so the result no longer holds
    // anything of the set.
    void detachFromResultSet() override { freeStatement(); }

private:
    // The statement belongs to the connection it was made on.
    bool isCurrent() const
    {
        const auto* odbc = static_cast<const OdbcClientDriver*>(driver());
        // Both conditions are needed: after close and a new open, isOpen is true again but the
        // generation has moved on. For example, a statement made under 1 does not match 3.
        return odbc->isOpen() && odbc->connectionNumber() == m_generation;
    }

    void freeStatement()
    {
        // SQLDisconnect in close has already discarded the statements of that connection, so a
        // statement of an older generation is only forgotten, not freed. The per-statement state
        // is reset in every case.
        if (m_statement && isCurrent())
            SQLFreeHandle(SQL_HANDLE_STMT, m_statement);
        m_statement = SQL_NULL_HSTMT;
        m_types.clear();
        m_record.clear();
        m_row.clear();
        m_affected = -1;
    }

    // A text or bytes column in pieces as long as the driver has more; none on failure.
    template <typename Unit>
    std::optional<QVariant> readPieces(SQLUSMALLINT column, SQLSMALLINT cType, QMetaType type)
    {
        // 2048 units per call: 4096 bytes for wide text and 2048 for binary data.
        Unit buffer[2048];
        QByteArray bytes;
        bool null = false;
        for (;;) {
            SQLLEN indicator = 0;
            const SQLRETURN read =
                SQLGetData(m_statement, column, cType, buffer, sizeof buffer, &indicator);
            // SQL_NO_DATA ends the read once earlier calls have returned everything.
            if (read == SQL_NO_DATA)
                break;
            if (!SQL_SUCCEEDED(read))
                return std::nullopt;
            if (indicator == SQL_NULL_DATA) {
                null = true;
                break;
            }
            // Texts end with a terminator inside the buffer; bytes fill it whole.
            const qsizetype terminator = cType == SQL_C_BINARY ? 0 : qsizetype(sizeof(Unit));
            const qsizetype room = qsizetype(sizeof buffer) - terminator;
            // The indicator gives the bytes still remaining. SQL_NO_TOTAL, or a value larger than
            // the room, means this piece was truncated and filled the room.
            const qsizetype length =
                indicator == SQL_NO_TOTAL || indicator > room ? room : qsizetype(indicator);
            bytes.append(reinterpret_cast<const char*>(buffer), length);
            // SQL_SUCCESS_WITH_INFO with a full piece means more data follows. For a 5000-byte
            // binary value, the indicators are 5000, 2952 and 904, which append 2048, 2048 and 904
            // bytes; the last call returns SQL_SUCCESS.
            if (read == SQL_SUCCESS || length < room)
                break;
        }
        // A null value becomes a null QVariant of the column's type, not an invalid one.
        if (null)
            return QVariant(type);
        if (cType == SQL_C_BINARY)
            return QVariant(bytes);
        // The collected byte count is halved to get UTF-16 units.
        return QVariant(QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()),
                                           bytes.size() / qsizetype(sizeof(char16_t))));
    }

    template <typename Value>
    std::optional<std::pair<Value, bool>> readFixed(SQLUSMALLINT column, SQLSMALLINT cType)
    {
        // Zero-initialised because the driver writes nothing into the value when it is NULL.
        Value value{};
        SQLLEN indicator = 0;
        if (!SQL_SUCCEEDED(
                SQLGetData(m_statement, column, cType, &value, sizeof value, &indicator)))
            return std::nullopt;
        // The bool is true when the column was NULL.
        return std::pair<Value, bool>{value, indicator == SQL_NULL_DATA};
    }

    std::optional<QVariant> readColumn(SQLUSMALLINT column, QMetaType type)
    {
        switch (type.id()) {
        case QMetaType::Double: {
            const auto read = readFixed<double>(column, SQL_C_DOUBLE);
            if (!read)
                return std::nullopt;
            return read->second ? QVariant(type) : QVariant(read->first);
        }
        case QMetaType::Int:
        case QMetaType::LongLong: {
            // Int and LongLong columns are both fetched as signed 64-bit values. The narrower type
            // is chosen afterwards.
            const auto read = readFixed<qint64>(column, SQL_C_SBIGINT);
            if (!read)
                return std::nullopt;
            if (read->second)
                return QVariant(type);
            const qint64 value = read->first;
            // A column declared as a small whole number may still hold an unsigned large one.
            if (type.id() == QMetaType::Int && value >= std::numeric_limits<int>::min() &&
                value <= std::numeric_limits<int>::max())
                return QVariant(int(value));
            // For example, 3000000000 in a column typed Int comes back as qlonglong, even though
            // the record's field says int.
            return QVariant(qlonglong(value));
        }
        case QMetaType::QDate: {
            const auto read = readFixed<SQL_DATE_STRUCT>(column, SQL_C_TYPE_DATE);
            if (!read)
                return std::nullopt;
            return read->second
                       ? QVariant(type)
                       : QVariant(QDate(read->first.year, read->first.month, read->first.day));
        }
        case QMetaType::QTime: {
            const auto read = readFixed<SQL_TIME_STRUCT>(column, SQL_C_TYPE_TIME);
            if (!read)
                return std::nullopt;
            return read->second
                       ? QVariant(type)
                       : QVariant(QTime(read->first.hour, read->first.minute, read->first.second));
        }
        case QMetaType::QDateTime: {
            const auto read = readFixed<SQL_TIMESTAMP_STRUCT>(column, SQL_C_TYPE_TIMESTAMP);
            if (!read)
                return std::nullopt;
            const SQL_TIMESTAMP_STRUCT& t = read->first;
            return read->second ? QVariant(type)
                                : QVariant(QDateTime(QDate(t.year, t.month, t.day),
                                                     QTime(t.hour, t.minute, t.second,
                                                           int(t.fraction / 1000000))));
        }
        case QMetaType::QByteArray:
            return readPieces<char>(column, SQL_C_BINARY, type);
        default:
            // Every column typed QString is read as UTF-16 wide text.
            return readPieces<SQLWCHAR>(column, SQL_C_WCHAR, type);
        }
    }

    // Null whenever no statement is held: before the first reset, after a failure, or after
    // detaching.
    SQLHSTMT m_statement = SQL_NULL_HSTMT;
    quint64 m_generation = 0;
    QList<QMetaType> m_types;
    QSqlRecord m_record;
    QVariantList m_row;
    int m_affected = -1;
};

} // namespace

QString OdbcClientDriver::name()
{
    return QStringLiteral("KELVRA_ODBC");
}

bool OdbcClientDriver::drives(const QSqlDatabase& db)
{
    // qobject_cast gives null for any other driver and for a database without a driver, so both
    // return false.
    return qobject_cast<const OdbcClientDriver*>(db.driver()) != nullptr;
}

OdbcClientDriver::OdbcClientDriver(QObject* parent) : QSqlDriver(parent), m_handles(new Handles) {}

OdbcClientDriver::~OdbcClientDriver()
{
    // close runs first so the ODBC handles are freed while Handles still exists.
    close();
    delete m_handles;
}

bool OdbcClientDriver::hasFeature(DriverFeature feature) const
{
    // Transactions map to the autocommit switch and SQLEndTran below, and BLOB to the piecewise
    // binary reads. Any other feature reports false, QuerySize among them, which matches size()
    // returning -1.
    switch (feature) {
    case Transactions:
    case Unicode:
    case LowPrecisionNumbers:
    case BLOB:
        return true;
    default:
        return false;
    }
}

bool OdbcClientDriver::open(const QString& database, const QString& user, const QString& password,
                            const QString&, int, const QString& options)
{
    // Reopening closes first, which also advances the generation so that results of the old
    // connection stop using their statements.
    if (isOpen())
        close();
    // The options are checked before any handle is allocated, so rejected options leave nothing to
    // free.
    const std::optional<Options> parsed = parseOptions(options);
    if (!parsed) {
        setLastError(QSqlError(QStringLiteral("ODBC: Invalid connection options"), options,
                               QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    // failure reads the diagnostics before the handles are freed, which is why the error is set
    // first. The connection handle is freed before its environment, and both are nulled for close.
    auto fail = [&](const QString& what, SQLSMALLINT handleType, SQLHANDLE handle) {
        setLastError(failure(what, handleType, handle, QSqlError::ConnectionError));
        if (m_handles->dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, m_handles->dbc);
        if (m_handles->env)
            SQLFreeHandle(SQL_HANDLE_ENV, m_handles->env);
        m_handles->dbc = SQL_NULL_HDBC;
        m_handles->env = SQL_NULL_HENV;
        setOpenError(true);
        return false;
    };
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_handles->env))) {
        m_handles->env = SQL_NULL_HENV;
        // With no environment there is no handle to ask, so the diagnostics text is empty.
        return fail(QStringLiteral("Unable to allocate an environment"), SQL_HANDLE_ENV,
                    SQL_NULL_HANDLE);
    }
    // ODBC requires the version attribute on the environment before a connection handle can be
    // allocated on it.
    SQLSetEnvAttr(m_handles->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3),
                  SQL_IS_UINTEGER);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_handles->env, &m_handles->dbc))) {
        m_handles->dbc = SQL_NULL_HDBC;
        return fail(QStringLiteral("Unable to allocate a connection"), SQL_HANDLE_ENV,
                    m_handles->env);
    }
    // ODBC passes integer attributes in the pointer argument itself, which is why the seconds are
    // cast to SQLPOINTER. The login time-out has to be set before SQLDriverConnectW.
    if (parsed->loginTimeout &&
        !SQL_SUCCEEDED(SQLSetConnectAttrW(m_handles->dbc, SQL_ATTR_LOGIN_TIMEOUT,
                                          reinterpret_cast<SQLPOINTER>(*parsed->loginTimeout),
                                          SQL_IS_UINTEGER)))
        return fail(QStringLiteral("Unable to set the login time-out"), SQL_HANDLE_DBC,
                    m_handles->dbc);
    if (parsed->connectionTimeout &&
        !SQL_SUCCEEDED(SQLSetConnectAttrW(m_handles->dbc, SQL_ATTR_CONNECTION_TIMEOUT,
                                          reinterpret_cast<SQLPOINTER>(*parsed->connectionTimeout),
                                          SQL_IS_UINTEGER)))
        return fail(QStringLiteral("Unable to set the connection time-out"), SQL_HANDLE_DBC,
                    m_handles->dbc);
    const QString text = connectionString(database, user, password);
    // SQL_DRIVER_NOPROMPT with no window and no output buffer means a connection string that is
    // missing details fails instead of opening a dialog.
    const SQLRETURN connected =
        SQLDriverConnectW(m_handles->dbc, nullptr, const_cast<SQLWCHAR*>(wide(text)), SQL_NTS,
                          nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(connected))
        return fail(QStringLiteral("Unable to connect"), SQL_HANDLE_DBC, m_handles->dbc);
    // A successful open takes a new generation number.
    ++m_handles->generation;
    setOpen(true);
    setOpenError(false);
    return true;
}

void OdbcClientDriver::close()
{
    // The connection is disconnected before its handle is freed. On a driver that never opened,
    // this only advances the generation and clears the flags.
    if (m_handles->dbc) {
        SQLDisconnect(m_handles->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_handles->dbc);
        m_handles->dbc = SQL_NULL_HDBC;
    }
    if (m_handles->env) {
        SQLFreeHandle(SQL_HANDLE_ENV, m_handles->env);
        m_handles->env = SQL_NULL_HENV;
    }
    // Advanced even when nothing was open, so every close invalidates the statements of earlier
    // results.
    ++m_handles->generation;
    setOpen(false);
    setOpenError(false);
}

QSqlResult* OdbcClientDriver::createResult() const
{
    return new OdbcClientResult(this);
}

bool OdbcClientDriver::beginTransaction()
{
    // Switching autocommit off starts the transaction implicitly. When the driver is closed, dbc
    // is null and the diagnostics are empty.
    if (!isOpen() || !SQL_SUCCEEDED(SQLSetConnectAttrW(
                         m_handles->dbc, SQL_ATTR_AUTOCOMMIT,
                         reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER))) {
        setLastError(failure(QStringLiteral("Unable to begin transaction"), SQL_HANDLE_DBC,
                             m_handles->dbc, QSqlError::TransactionError));
        return false;
    }
    return true;
}

bool OdbcClientDriver::endTransaction(short completion, const QString& what)
{
    // A closed driver returns false without setting an error.
    if (!isOpen())
        return false;
    // Commits or rolls back everything done on this connection since autocommit was switched off.
    const bool ended = SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_handles->dbc, completion));
    if (!ended)
        setLastError(failure(what, SQL_HANDLE_DBC, m_handles->dbc, QSqlError::TransactionError));
    // Back to a statement at a time, whatever the outcome.
    SQLSetConnectAttrW(m_handles->dbc, SQL_ATTR_AUTOCOMMIT,
                       reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
    return ended;
}

bool OdbcClientDriver::commitTransaction()
{
    return endTransaction(SQL_COMMIT, QStringLiteral("Unable to commit transaction"));
}

bool OdbcClientDriver::rollbackTransaction()
{
    return endTransaction(SQL_ROLLBACK, QStringLiteral("Unable to roll back transaction"));
}

quint64 OdbcClientDriver::connectionNumber() const
{
    // It starts at 0. For example, an open gives 1, a close gives 2, and a reopen gives 3, so a
    // result reset under 1 matches neither 2 nor 3.
    return m_handles->generation;
}

QVariant OdbcClientDriver::handle() const
{
    // Null while closed. reset reads it back as SQLHANDLE and checks isOpen as well.
    return QVariant::fromValue<SQLHANDLE>(m_handles->dbc);
}

} // namespace kelvra
