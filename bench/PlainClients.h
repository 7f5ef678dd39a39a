/*
 * Wraps the MySQL C client and the ODBC API with no data layer in between, so the benchmarks can
 * time the same statements through them. runPlainMySql opens, queries and closes its own
 * connection on each call, while PlainOdbc connects once in its constructor and allocates a fresh
 * statement handle for each run. Both add up the bytes of every fetched field and report success
 * only when that sum is above zero. A query that matches no rows, or returns only empty or NULL
 * fields, therefore counts as a failure.
 */
#pragma once

// The plain client libraries the benchmarks compare the data layer with.
#include <QByteArray>
#include <QString>

#include <cstddef>

#include <mysql.h>
#include <sql.h>
#include <sqlext.h>

// The plain MySQL client: a connection per statement, every field of every row touched.
inline bool runPlainMySql(const QString& host, int port, const QString& user,
                          const QString& password, const QString& database, const QByteArray& sql)
{
    // mysql_init allocates the handle, so it is closed at the end even when the connect below
    // fails.
    MYSQL* mysql = mysql_init(nullptr);
    unsigned int timeout = 5;
    // All three time-outs are 5 seconds, so an unreachable server fails a read within seconds
    // instead of stalling the measurement.
    mysql_options(mysql, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_OPT_READ_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_OPT_WRITE_TIMEOUT, &timeout);
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    bool ok = mysql_real_connect(mysql, host.toUtf8().constData(), user.toUtf8().constData(),
                                 password.toUtf8().constData(), database.toUtf8().constData(),
                                 static_cast<unsigned int>(port), nullptr, 0) != nullptr;
    ok =
        ok && mysql_real_query(mysql, sql.constData(), static_cast<unsigned long>(sql.size())) == 0;
    // mysql_store_result also returns null for a statement with no result set, so such a statement
    // counts as failed.
    MYSQL_RES* result = ok ? mysql_store_result(mysql) : nullptr;
    ok = ok && result;
    if (result) {
        const unsigned int fields = mysql_num_fields(result);
        std::size_t bytes = 0;
        while (MYSQL_ROW row = mysql_fetch_row(result)) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            // A NULL field has a null entry in row and adds nothing: a row with fields of 5, NULL
            // and 12 bytes adds 17.
            for (unsigned int i = 0; i < fields; ++i)
                bytes += row[i] ? lengths[i] : 0;
        }
        ok = bytes > 0;
        mysql_free_result(result);
    }
    mysql_close(mysql);
    return ok;
}

// The plain ODBC API on one kept connection (the data layer's connection string, time-outs
// included): a statement handle per statement, every field of every row fetched as text.
class PlainOdbc
{
public:
    explicit PlainOdbc(const QString& connectionString)
    {
        // The environment comes first and the connection second, and the destructor frees them in
        // reverse order; ODBC requires the version to be set on the environment before a
        // connection handle is allocated from it.
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env);
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc);
        SQLSetConnectAttr(m_dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);
        QByteArray text = connectionString.toUtf8();
        // SQL_DRIVER_NOPROMPT makes a bad connection string fail here instead of asking for input;
        // the outcome is kept in m_connected and nothing retries.
        m_connected =
            SQL_SUCCEEDED(SQLDriverConnect(m_dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                           SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
    }
    ~PlainOdbc()
    {
        // SQLDisconnect is called only on a connection that actually opened.
        if (m_connected)
            SQLDisconnect(m_dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    bool connected() const { return m_connected; }

    // Reads every column's name, and texts as UTF-16, as a client must that finds columns by
    // name and keeps every character; otherwise texts as single bytes, nothing else.
    bool namesAndWideText = false;

    bool run(const QByteArray& sql)
    {
        SQLHSTMT statement = SQL_NULL_HSTMT;
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &statement)))
            return false;
        // SQLExecDirect takes a non-const buffer, so the query is copied into a local array whose
        // data() is writable.
        QByteArray text = sql;
        bool ok = SQL_SUCCEEDED(
            SQLExecDirect(statement, reinterpret_cast<SQLCHAR*>(text.data()), SQL_NTS));
        SQLSMALLINT columns = 0;
        ok = ok && SQL_SUCCEEDED(SQLNumResultCols(statement, &columns));
        std::size_t bytes = 0;
        // The condition includes namesAndWideText, so no column is described when it is false; a
        // failed describe turns ok false and skips the fetch loop.
        for (SQLUSMALLINT i = 1; namesAndWideText && i <= columns; ++i) {
            SQLWCHAR name[256];
            SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
            SQLULEN size = 0;
            ok = ok && SQL_SUCCEEDED(SQLDescribeColW(statement, i, name, 256, &nameLength, &type,
                                                     &size, &decimals, &nullable));
        }
        while (ok && SQL_SUCCEEDED(SQLFetch(statement))) {
            for (SQLUSMALLINT i = 1; i <= columns; ++i) {
                char buffer[4096];
                SQLLEN length = 0;
                // SQL_NULL_DATA is negative, so NULL fields fail length > 0 and add nothing; with
                // SQL_C_WCHAR the length is in bytes of UTF-16, twice the single-byte count for
                // plain ASCII text.
                if (SQL_SUCCEEDED(SQLGetData(statement, i,
                                             namesAndWideText ? SQL_C_WCHAR : SQL_C_CHAR, buffer,
                                             sizeof buffer, &length)) &&
                    length > 0)
                    bytes += std::size_t(length);
            }
        }
        // The statement handle is freed on every path after it was allocated, including a failed
        // execute.
        SQLFreeHandle(SQL_HANDLE_STMT, statement);
        return ok && bytes > 0;
    }

private:
    SQLHENV m_env = SQL_NULL_HENV;
    SQLHDBC m_dbc = SQL_NULL_HDBC;
    bool m_connected = false;
};
