/*
 * Checks the company registration input before a save and builds the audit details text for the
 * save.
 */
#include "setup/RegistrationModel.h"

namespace kelvra {

RegistrationCheck checkRegistration(const RegistrationInput& input)
{
    // The first empty field wins, so an empty address is reported before the city line. These
    // fields are not trimmed, so blank text passes, unlike the name check.
    if (input.address.isEmpty())
        return {RegistrationField::Address, QStringLiteral("AN ADDRESS IS REQUIRED")};
    if (input.cityStateZip.isEmpty())
        return {RegistrationField::CityStateZip,
                QStringLiteral("CITY, STATE AND ZIP ARE REQUIRED")};
    return {};
}

RegistrationCheck checkFirstRecord(const RegistrationInput& input)
{
    if (input.name.trimmed().isEmpty())
        return {RegistrationField::Name, QStringLiteral("A COMPANY NAME IS REQUIRED")};
    return {};
}

QString companyChangeDetails(const QString& by, const CompanyRecord* before,
                             const CompanyRecord& after)
{
    // When there is no earlier record, an empty record is compared instead. Every non-empty field
    // of a first save then shows as changed from "". For example, a name "X" gives REG_NAME "" ->
    // "X".
    const CompanyRecord none;
    const CompanyRecord& old = before ? *before : none;
    QStringList changes;
    auto compare = [&changes](const char* field, const QString& was, const QString& now) {
        if (was != now)
            changes << QStringLiteral("%1 \"%2\" -> \"%3\"").arg(QLatin1String(field), was, now);
    };
    compare("REG_NAME", old.name, after.name);
    compare("ADDRESS1", old.address1, after.address1);
    compare("ADDRESS2", old.address2, after.address2);
    compare("CSZ", old.cityStateZip, after.cityStateZip);
    // For example: by U; record updated; changed: CSZ "A" -> "B". When no field differs, the last
    // part reads nothing.
    return QStringLiteral("by %1; %2; changed: %3")
        .arg(by, before ? QStringLiteral("record updated") : QStringLiteral("first record"),
             changes.isEmpty() ? QStringLiteral("nothing") : changes.join(QStringLiteral("; ")));
}

} // namespace kelvra
