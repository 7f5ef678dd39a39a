/*
 * Checks passwords and sign-on against a local user row. It covers a character-class mix rule, the
 * ordered checks of a password change, and the sign-on verdict together with whether the stored
 * password should be replaced by a new hash. It also supplies the fixed message texts of the
 * sign-on screens. Every comparison with the stored value goes through checkPassword.
 */
#include "common/SignOnRules.h"

#include "common/AccessList.h"
#include "data/PasswordHash.h"

namespace kelvra {

namespace {

// Only ASCII letters count; accented and other non-ASCII characters fall in none of the three
// classes.
bool isLetter(char16_t c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char16_t c)
{
    return c >= '0' && c <= '9';
}

// The four ranges are the printable ASCII characters that are neither letters, digits nor the
// space.
bool isSymbol(char16_t c)
{
    return (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 96) ||
           (c >= 123 && c <= 126);
}

} // namespace

bool passwordHasMix(const QString& password)
{
    bool letters = false;
    bool digits = false;
    bool symbols = false;
    for (const QChar ch : password) {
        const char16_t c = ch.unicode();
        letters = letters || isLetter(c);
        digits = digits || isDigit(c);
        symbols = symbols || isSymbol(c);
    }
    // For example, "abc123" has letters and digits, two of three, and passes, while "abcdef" has
    // one class and fails.
    return int(letters) + int(digits) + int(symbols) >= 2;
}

std::optional<PasswordProblem> passwordChangeProblem(const QString& current,
                                                     const QString& storedPassword,
                                                     const QString& newPassword,
                                                     const QString& confirmation)
{
    if (current.isEmpty())
        return PasswordProblem{QStringLiteral("CURRENT PASSWORD IS REQUIRED"),
                               PasswordField::Current};
    if (!checkPassword(current, storedPassword).matches)
        return PasswordProblem{QStringLiteral("CURRENT PASSWORD IS INCORRECT"),
                               PasswordField::Current};
    if (newPassword.isEmpty())
        return PasswordProblem{QStringLiteral("A NEW PASSWORD IS REQUIRED"), PasswordField::New};
    if (confirmation.isEmpty())
        return PasswordProblem{QStringLiteral("PLEASE CONFIRM YOUR NEW PASSWORD"),
                               PasswordField::Confirm};
    if (confirmation != newPassword)
        return PasswordProblem{QStringLiteral("ENTRIES DO NOT MATCH!"), PasswordField::Confirm};
    // Length is checked after the match test, so a short mismatched pair reports the mismatch.
    // size() counts UTF-16 code units.
    if (newPassword.size() < minimumPasswordLength)
        return PasswordProblem{QStringLiteral("PASSWORD MUST BE AT LEAST 6 CHARACTERS!"),
                               PasswordField::New};
    if (!passwordHasMix(newPassword))
        return PasswordProblem{
            QStringLiteral("PASSWORD MUST CONTAIN A MIX OF ALPHANUMERIC CHARACTERS!"),
            PasswordField::New};
    return std::nullopt;
}

QString firstAdministratorAccessText()
{
    return allAccessNames().join(QLatin1Char('\r'));
}

QString mustChangePasswordText()
{
    return QStringLiteral("You MUST Change Your Password\r\nYour Password Must Be 6 Characters or "
                          "More");
}

QString invalidCombinationText()
{
    return QStringLiteral("INVALID USER ID / PASSWORD COMBINATION");
}

QString userNotActiveText()
{
    return QStringLiteral("USER NOT ACTIVE");
}

SignOnCheck checkSignOn(const LocalUser& user, const QString& password, int hashIterations)
{
    SignOnCheck check;
    // A missing user and a wrong password both leave the default NoMatch with no rehash.
    if (!user.found || !checkPassword(password, user.storedPassword).matches)
        return check;
    // A stored value that is not a hash needs rehashing. So does one whose second '$'-separated
    // field is below hashIterations, for example 1000 against 100000. A field that does not read
    // as a number gives 0, which also triggers rehashing.
    check.storeNewHash =
        !isPasswordHash(user.storedPassword) ||
        user.storedPassword.section(QLatin1Char('$'), 1, 1).toInt() < hashIterations;
    // An inactive status is decided before the length check, so an inactive user with a short
    // password sees NotActive.
    if (user.statusFlag == 0)
        check.verdict = SignOnVerdict::NotActive;
    else if (password.size() < minimumPasswordLength)
        check.verdict = SignOnVerdict::MustChangePassword;
    else
        check.verdict = SignOnVerdict::Granted;
    return check;
}

} // namespace kelvra
