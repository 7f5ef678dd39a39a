// Writes the connection settings of an installation into a local settings database, the
// way the server configuration panel saves them. Used to point a demo installation at its
// server without signing on first.
#include "common/Clock.h"
#include "data/AuditTrail.h"
#include "data/ServerSettingsStore.h"
#include "data/Tdf.h"
#include "data/Tds.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

// Reads the connection settings from the command line, saves them through the audit trail, and
// exits 0 when stored or 1 when the save fails.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Stores the server connection settings in a local settings database."));
    parser.addHelpOption();
    // Options without a default (user, password, provider) come back as empty strings when
    // omitted, so those fields are stored empty.
    parser.addOptions({
        {QStringLiteral("settings-db"),
         QStringLiteral("The local settings file (default Database/sensordb.db)."),
         QStringLiteral("path"), kelvra::Tdf::defaultDatabasePath()},
        {QStringLiteral("type"), QStringLiteral("Database type: mySQL, SQL 2000 or SQL 2005."),
         QStringLiteral("type"), QStringLiteral("mySQL")},
        {QStringLiteral("address"), QStringLiteral("Server address, optionally with :port."),
         QStringLiteral("address"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("database"), QStringLiteral("Database name."), QStringLiteral("name"),
         QStringLiteral("sensors")},
        {QStringLiteral("user"), QStringLiteral("Login name."), QStringLiteral("name")},
        {QStringLiteral("password"), QStringLiteral("Login password."), QStringLiteral("text")},
        {QStringLiteral("provider"), QStringLiteral("Provider (SQL Server types)."),
         QStringLiteral("name")},
    });
    // process() handles --help and rejects unknown options, ending the program before any settings
    // are built.
    parser.process(app);

    kelvra::ServerSettings settings;
    settings.type = parser.value(QStringLiteral("type"));
    settings.address = parser.value(QStringLiteral("address"));
    settings.database = parser.value(QStringLiteral("database"));
    settings.user = parser.value(QStringLiteral("user"));
    settings.password = parser.value(QStringLiteral("password"));
    settings.provider = parser.value(QStringLiteral("provider"));
    // Fixed here whatever options are given; the command line cannot change it.
    settings.persistSecurityInfo = QStringLiteral("False");

    QTextStream err(stderr);
    kelvra::Tdf df(parser.value(QStringLiteral("settings-db")));
    // Each message passed to the Tds callback goes to stderr on its own line.
    kelvra::Tds ds(df, [&err](const QString& text) { err << text << '\n'; });
    // Stored with its audit row, as the panel stores them.
    kelvra::SystemClock clock;
    kelvra::AuditTrail audit(df, clock);
    // The save runs as the callback of appendWith, so the audit entry and the settings are written
    // in one call, with the tool named in the details text. The single outcome it returns decides
    // the exit code.
    const kelvra::SqlOutcome saved = audit.appendWith(
        {QStringLiteral("Admin"), kelvra::AuditEvent::serverSettingsSaved,
         kelvra::serverSettingsDetails(settings) + QStringLiteral("; by the localsettings tool")},
        [&] {
            return kelvra::saveServerSettings(df, settings, QStringLiteral("Admin"), clock.now());
        });
    // On failure only the error goes to stderr; nothing is printed to stdout.
    if (!saved) {
        err << "localsettings: " << saved.error() << '\n';
        return 1;
    }
    // Reports the path that df holds, which need not match the option text exactly.
    QTextStream(stdout) << "localsettings: " << settings.type << " server " << settings.address
                        << ", database " << settings.database << " stored in " << df.databasePath()
                        << '\n';
    return 0;
}
