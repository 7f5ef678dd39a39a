/*
 * Checks WorkstationFormats, which holds a workstation's short-date and long-time patterns, its
 * date separator and its decimal sign, against fixed expected values. The US Windows instance
 * fixes the patterns and what shortDate and longTime print, including the midnight and noon edges
 * of the 12-hour clock. A German instance built from explicit arguments shows that readDecimal
 * accepts only its own decimal sign. fromSystem is compared against QLocale::system(), and
 * dateSeparatorOf is checked over several patterns, including ones that fall back to '/'.
 */
#include "common/WorkstationFormats.h"

#include <QtTest>

#include <optional>

using kelvra::WorkstationFormats;

// QTest data columns and QFETCH need the type registered with the meta-type system, so without
// this the optional<double> column would not compile.
Q_DECLARE_METATYPE(std::optional<double>)

class TestWorkstationFormats : public QObject
{
    Q_OBJECT

private slots:
    void usWindowsWorkstation()
    {
        const WorkstationFormats formats = WorkstationFormats::usWindows();
        QCOMPARE(formats.shortDateFormat(), QString("M/d/yyyy"));
        QCOMPARE(formats.longTimeFormat(), QString("h:mm:ss AP"));
        QCOMPARE(formats.dateSeparator(), QChar('/'));
        QCOMPARE(formats.decimalSign(), QChar('.'));
    }

    void formatsDatesAndTimes_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("shortDate");
        QTest::addColumn<QString>("longTime");
        // With the "h:mm:ss AP" pattern, hour 13 prints as 1 PM, hour 0 as 12 AM and hour 12 as 12
        // PM, and the hour has no leading zero.
        QTest::newRow("afternoon") << QDateTime(QDate(2024, 3, 5), QTime(13, 5, 7)) << "3/5/2024"
                                   << "1:05:07 PM";
        QTest::newRow("midnight") << QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0)) << "12/31/2026"
                                  << "12:00:00 AM";
        QTest::newRow("noon") << QDateTime(QDate(2000, 1, 1), QTime(12, 0, 30)) << "1/1/2000"
                              << "12:00:30 PM";
    }

    void formatsDatesAndTimes()
    {
        QFETCH(QDateTime, at);
        QFETCH(QString, shortDate);
        QFETCH(QString, longTime);
        const WorkstationFormats formats = WorkstationFormats::usWindows();
        QCOMPARE(formats.shortDate(at.date()), shortDate);
        QCOMPARE(formats.longTime(at.time()), longTime);
    }

    void readsDecimalsWithItsOwnSign_data()
    {
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("expected");
        // An empty optional means readDecimal refused the text: a comma under the US sign, or a
        // point under the German one.
        QTest::newRow("us point") << false << "0.125" << std::optional(0.125);
        QTest::newRow("us comma") << false << "0,125" << std::optional<double>();
        QTest::newRow("german comma") << true << "0,125" << std::optional(0.125);
        QTest::newRow("german point") << true << "0.125" << std::optional<double>();
        // A German point used as a thousands group is not accepted either, so "1.234,5" is refused
        // rather than read as 1234.5.
        QTest::newRow("german group") << true << "1.234,5" << std::optional<double>();
    }

    void readsDecimalsWithItsOwnSign()
    {
        QFETCH(bool, german);
        QFETCH(QString, text);
        QFETCH(std::optional<double>, expected);
        // Arguments in order: locale, short-date pattern, long-time pattern, date separator '.',
        // decimal sign ','.
        const WorkstationFormats formats =
            german ? WorkstationFormats(QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy",
                                        "HH:mm:ss", QChar('.'), QChar(','))
                   : WorkstationFormats::usWindows();
        QCOMPARE(formats.readDecimal(text), expected);
    }

    void productionFollowsTheSystem()
    {
        const WorkstationFormats formats = WorkstationFormats::fromSystem();
        const QLocale system = QLocale::system();
        QCOMPARE(formats.shortDateFormat(), system.dateFormat(QLocale::ShortFormat));
        QCOMPARE(formats.longTimeFormat(), system.timeFormat(QLocale::LongFormat));
        QCOMPARE(QString(formats.decimalSign()), system.decimalPoint());
        // The separator is not read from the locale but derived from the system's short-date
        // pattern by the same helper the next test checks.
        QCOMPARE(formats.dateSeparator(), kelvra::dateSeparatorOf(formats.shortDateFormat()));
    }

    // A machine in the C locale (no LANG) must still find the "mm/dd/yyyy" alarm dates.
    void findsTheDateSeparator_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("us") << "M/d/yyyy" << QChar('/');
        QTest::newRow("german") << "dd.MM.yyyy" << QChar('.');
        QTest::newRow("iso") << "yyyy-MM-dd" << QChar('-');
        // The 'd' inside single quotes is literal text, so the first separator found is the '-'
        // that follows.
        QTest::newRow("quoted letters") << "'d'd-M-yy" << QChar('-');
        // Spaces do not count as a separator, so this pattern falls back to '/', the same as a
        // pattern with no separator at all.
        QTest::newRow("c locale blanks") << "d MMM yyyy" << QChar('/');
        QTest::newRow("no separator") << "yyyyMMdd" << QChar('/');
    }

    void findsTheDateSeparator()
    {
        QFETCH(QString, pattern);
        QFETCH(QChar, separator);
        QCOMPARE(kelvra::dateSeparatorOf(pattern), separator);
    }
};

QTEST_GUILESS_MAIN(TestWorkstationFormats)
#include "test_workstation_formats.moc"
