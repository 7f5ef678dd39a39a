/*
 * Lists the alarm call list controls with the CALLLIST column each one shows, and reads a row into
 * control and text pairs in that same order. It also supplies the indicator's closing steps.
 */
#include "setup/AlarmListModel.h"

namespace kelvra {

const QList<CallListField>& callListFields()
{
    // The list is built once, on first use, and the same list is returned after that. It holds 18
    // fields.
    static const QList<CallListField> fields = [] {
        QList<CallListField> list;
        const auto add = [&list](const char* control, const QString& column) {
            list.append({QString::fromLatin1(control), column});
        };
        const char* persons[] = {"s1", "s2", "s3", "s4", "s5"};
        const char* numbers[] = {"s8", "s9", "s10", "s11", "s12"};
        const char* emails[] = {"s14", "s15", "s16", "s17", "s18"};
        // k + 1 gives the 1-based column suffix. For example, s8 maps to NUMBER1 and s12 to
        // NUMBER5; s13 has no field.
        for (int k = 0; k < 5; ++k)
            add(persons[k], QStringLiteral("PERSON") + QString::number(k + 1));
        add("s6", QStringLiteral("TAPI_DEVICE"));
        add("s7", QStringLiteral("WAVEFILE"));
        for (int k = 0; k < 5; ++k)
            add(numbers[k], QStringLiteral("NUMBER") + QString::number(k + 1));
        for (int k = 0; k < 5; ++k)
            add(emails[k], QStringLiteral("EMAIL") + QString::number(k + 1));
        add("d1", QStringLiteral("CHANGED"));
        return list;
    }();
    return fields;
}

QList<std::pair<QString, QString>>
callListShown(const std::function<QString(const QString& column)>& column)
{
    QList<std::pair<QString, QString>> shown;
    // The column reader is called once per field, and the pairs keep callListFields' order.
    for (const CallListField& field : callListFields())
        shown.append({field.control, column(field.column)});
    return shown;
}

QList<IndicatorStep> callListFinish()
{
    return {{85, 1000}, {100, 1000}};
}

} // namespace kelvra
