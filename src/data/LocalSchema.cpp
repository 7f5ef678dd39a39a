/*
 * Describes the local database tables as static LocalTable values. Each column carries one
 * definition for creating a new table and another for adding the column to a table of an older
 * layout. In the add form a key column drops PRIMARY KEY, and NOT NULL columns get DEFAULT '',
 * which SQLite requires when a NOT NULL column is added to an existing table. Each table is built
 * on first call and lives for the rest of the process. createTableStatement joins a table's name
 * and create definitions in column order.
 */
#include "data/LocalSchema.h"

namespace kelvra {

namespace {

// Local texts compare without regard to case, as user IDs and passwords always have.
#define KELVRA_TEXT(width) "varchar(" #width ") COLLATE NOCASE"

} // namespace

const LocalTable& serverSettingsTable()
{
    // Adjacent literals join at compile time: KELVRA_TEXT(50) " PRIMARY KEY" becomes "varchar(50)
    // COLLATE NOCASE PRIMARY KEY".
    static const LocalTable table{
        "SERVER",
        {
            {"Address", KELVRA_TEXT(50) " PRIMARY KEY", KELVRA_TEXT(50) " DEFAULT ''"},
            {"Username", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"sqlProvider", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"sqlSecurity", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"sqlDataType", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"persistinfo", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"userconnect", KELVRA_TEXT(200) " DEFAULT ''", KELVRA_TEXT(200) " DEFAULT ''"},
            {"marsconn", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"Type", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"Pass", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"Dbname", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"Who", KELVRA_TEXT(50) " NOT NULL", KELVRA_TEXT(50) " NOT NULL DEFAULT ''"},
            {"Changed", KELVRA_TEXT(50) " NOT NULL", KELVRA_TEXT(50) " NOT NULL DEFAULT ''"},
        }};
    // The same object is returned on every call, so references to it stay valid.
    return table;
}

const LocalTable& localUsersTable()
{
    // Address is the key of SERVER; Who and Changed have no default on creation, so inserts into a
    // new table must supply them.
    static const LocalTable table{
        "USERS",
        {
            {"USER_ID", KELVRA_TEXT(20) " PRIMARY KEY", KELVRA_TEXT(20) " DEFAULT ''"},
            {"USER_NAME", KELVRA_TEXT(30) " DEFAULT ''", KELVRA_TEXT(30) " DEFAULT ''"},
            // Holds a password hash ("pbkdf2-sha256$...").
            {"USER_PASSWORD", KELVRA_TEXT(120) " DEFAULT ''", KELVRA_TEXT(120) " DEFAULT ''"},
            {"ACCESS_LIST", "text DEFAULT ''", "text DEFAULT ''"},
            {"STATUS_FLAG", "integer DEFAULT 0", "integer DEFAULT 0"},
            {"OK_TO_SIGN", "integer DEFAULT 0", "integer DEFAULT 0"},
            {"SIGNATURE", "text DEFAULT ''", "text DEFAULT ''"},
            {"LOG_IN", "integer DEFAULT 0", "integer DEFAULT 0"},
            {"CHANGED", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
        }};
    return table;
}

const LocalTable& registrationTable()
{
    // As an integer primary key, REG_ID is SQLite's row id; the add form is a plain integer
    // defaulting to 0.
    static const LocalTable table{
        "REGISTRATION",
        {
            {"REG_ID", "integer PRIMARY KEY", "integer DEFAULT 0"},
            {"REG_NAME", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
            {"ADDRESS1", KELVRA_TEXT(40) " DEFAULT ''", KELVRA_TEXT(40) " DEFAULT ''"},
            {"ADDRESS2", KELVRA_TEXT(40) " DEFAULT ''", KELVRA_TEXT(40) " DEFAULT ''"},
            {"CSZ", KELVRA_TEXT(40) " DEFAULT ''", KELVRA_TEXT(40) " DEFAULT ''"},
            {"CHANGED", KELVRA_TEXT(50) " DEFAULT ''", KELVRA_TEXT(50) " DEFAULT ''"},
        }};
    return table;
}

const LocalTable& auditTable()
{
    // Texts of any length: details may be long, and nothing here is cut.
    static const LocalTable table{
        "AUDIT",
        {
            {"SEQ", "integer PRIMARY KEY", "integer DEFAULT 0"},
            {"AT_UTC", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"WORKSTATION", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"SYSTEM_USER", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"PROGRAM_USER", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"EVENT", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"DETAILS", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
            {"HASH", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
        }};
    return table;
}

const LocalTable& signOnFailuresTable()
{
    // USER_ID is the key, so the table holds at most one count per ID; the NOCASE collation makes
    // IDs that differ only in case count as one.
    static const LocalTable table{
        "SIGN_ON_FAILURES",
        {
            {"USER_ID", KELVRA_TEXT(20) " PRIMARY KEY", KELVRA_TEXT(20) " DEFAULT ''"},
            {"FAILURES", "integer NOT NULL DEFAULT 0", "integer NOT NULL DEFAULT 0"},
            // UTC "yyyy-MM-ddTHH:mm:ss.zzzZ"; empty while the ID is not locked.
            {"LOCKED_UNTIL", "text NOT NULL DEFAULT ''", "text NOT NULL DEFAULT ''"},
        }};
    return table;
}

#undef KELVRA_TEXT

// For signOnFailuresTable this gives "Create Table SIGN_ON_FAILURES (USER_ID varchar(20) COLLATE
// NOCASE PRIMARY KEY, FAILURES integer NOT NULL DEFAULT 0, LOCKED_UNTIL text NOT NULL DEFAULT
// '')"; names are inserted without quoting.
SqlStatement createTableStatement(const LocalTable& table)
{
    SqlStatement create = SqlStatement("Create Table ") << table.name << " (";
    bool first = true;
    for (const LocalColumn& column : table.columns) {
        if (!first)
            create << ", ";
        create << column.name << " " << column.createDefinition;
        first = false;
    }
    return create << ")";
}

} // namespace kelvra
