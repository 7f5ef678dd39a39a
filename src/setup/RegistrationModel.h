#pragma once

#include <QString>
#include <QStringList>

namespace kelvra {

// The fields of the company record a save checks, by the control that holds them.
enum class RegistrationField
{
    None,
    Name,
    Address,
    CityStateZip,
};

struct RegistrationCheck
{
    RegistrationField focus = RegistrationField::None;
    QString message; // shown in an error box; empty when the save may go on
};

struct RegistrationInput
{
    QString name;         // s1: only entered while no record exists
    QString address;      // s2
    QString cityStateZip; // s3
};

// The checks of Save before the record is read: the street address, then city, state and ZIP.
RegistrationCheck checkRegistration(const RegistrationInput& input);

// The check when no record exists yet: the company name is entered once, with the first save.
RegistrationCheck checkFirstRecord(const RegistrationInput& input);

// The company record's fields as the audit trail compares them.
struct CompanyRecord
{
    QString name;
    QString address1;
    QString address2;
    QString cityStateZip;
};

// The audit row's details of a save: who, and each field that changed with its old and new
// text (`before` null: the first record).
QString companyChangeDetails(const QString& by, const CompanyRecord* before,
                             const CompanyRecord& after);

} // namespace kelvra
