/*
 * Turns the typed texts of a daily entry into checked numbers and computes the body figures from
 * them. CheckDailyInput looks the user up, runs each value text through ReadMeasurement and a
 * range, then takes the age from AgeInYears, stopping at the first failure. ComputeBodyMetrics is
 * a separate step that relies on those ranges. WithDecimalPoint has to run before the check, since
 * ReadMeasurement accepts only the point as separator. Apart from one cached locale, nothing is
 * kept between calls.
 */
#include "BodyMetrics.h"

#include "store/DayNumber.h"
#include "store/UserStore.h"

#include <QCoreApplication>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <locale.h>

namespace {

// ASCII digits only: QChar::isDigit would also accept the digits of other scripts, which the
// Latin-1 conversion in ReadMeasurement can't carry.
bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A value beyond the double range is told apart from one that only underflows (which reads as
// zero or a tiny number) by the C library's own reading in the "C" locale.
Measurement readOutOfRange(const std::string& number)
{
    // Made once and kept for the life of the process; plain strtod would follow the process
    // locale's decimal separator.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const double value = strtod_l(number.c_str(), nullptr, cLocale);
    // "1e400" comes back infinite and is refused, while "1e-400" comes back as 0 and counts as
    // read.
    if (std::isinf(value))
        return {Measurement::Status::OutOfDoubleRange, 0};
    return {Measurement::Status::Ok, value};
}

} // namespace

// Walks the whole text by hand first (blanks, sign, digits, point, exponent) and converts only
// what passed, so "inf", "nan" and hex forms never reach from_chars. Leading spaces are skipped,
// trailing ones make the text unreadable.
Measurement ReadMeasurement(const QString& text)
{
    if (text.isEmpty())
        return {Measurement::Status::Empty, 0};
    const Measurement unreadable{Measurement::Status::Unreadable, 0};

    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    const qsizetype mantissaStart = i;
    qsizetype digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    bool point = false;
    if (i < n && text[i] == QLatin1Char('.')) {
        point = true;
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone "." gets past this test and reads as 0 further down; "-" or "e5" stops here.
    if (digits == 0 && !point)
        return unreadable; // blanks only, a sign only, or no number at all
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        const qsizetype exponentDigits = i;
        while (i < n && isDigit(text[i]))
            ++i;
        // "5e" is refused as a whole; from_chars alone would read the 5 and stop before the "e".
        if (i == exponentDigits)
            return unreadable;
    }
    if (i != n)
        return unreadable;

    // The point alone, with or without an exponent, reads as 0.
    if (digits == 0)
        return {Measurement::Status::Ok, negative ? -0.0 : 0.0};

    // The grammar admits only ASCII, so Latin-1 is exact; from_chars takes no "+".
    const QByteArray mantissa = text.mid(mantissaStart).toLatin1();
    // The mantissa was cut after the sign, so a minus is put back and a plus is dropped: "+70" is
    // converted as "70", "-70" as "-70".
    std::string number;
    number.reserve(std::size_t(mantissa.size()) + 1);
    if (negative)
        number.push_back('-');
    number.append(mantissa.constData(), std::size_t(mantissa.size()));
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // On this error from_chars leaves value as it was, so the 0 in it says nothing about the
    // number and the text is read again.
    if (result.ec == std::errc::result_out_of_range)
        return readOutOfRange(number);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return unreadable;
    return {Measurement::Status::Ok, value};
}

QString WithDecimalPoint(const QString& text, const QLocale& locale)
{
    // A text without the separator passes through too: with a decimal comma "71.5" stays as it is,
    // and so does "1.234,5", at whose comma ReadMeasurement then gives up.
    const QString separator = locale.decimalPoint();
    if (separator == QLatin1String(".") || text.count(separator) != 1 || text.contains(QLatin1Char('.')))
        return text;
    QString withPoint = text;
    withPoint.replace(separator, QStringLiteral("."));
    return withPoint;
}

// Counts calendar years and ignores the birthday: born on 31 December 2000, a person is 20 on 1
// January 2020.
int AgeInYears(const QDate& birthDate, const QDate& today)
{
    if (!birthDate.isValid() || !today.isValid())
        return -1; // no calendar year to count from: out of every accepted range
    return std::abs(today.year() - birthDate.year());
}

// On a failure the returned input may already hold the values that passed before it, so accepted()
// must be asked first. The userIndex stays -1 until every check has passed.
DailyCheck CheckDailyInput(const UserStore& users, const QString& userText, const QString& heightText,
                           const QString& weightText, const QString& caloriesText, const QDate& today)
{
    DailyCheck check;
    auto fail = [&check](const QString& message) -> DailyCheck& {
        check.message = message;
        return check;
    };

    if (userText.isEmpty())
        return fail(QCoreApplication::translate("BodyMetrics", "Please pick user from list."));
    const int index = users.find(userText);
    if (index < 0)
        return fail(QCoreApplication::translate("BodyMetrics", "Unknown User: \"%1\"\r\nTo register user press "
                                                               "\"Profiles-Users\" button.")
                        .arg(userText));

    // Refers to the caller's texts and points into check, so a row is good only within this call.
    struct Box {
        const QString& text;
        double low;
        double high;
        const char* empty;
        const char* unreadable;
        const char* outOfRange;
        double* target;
    };
    // The order of the rows is the order of the checks, and so decides which message shows when
    // several boxes are wrong. The texts are only marked for translation here and looked up when a
    // check fails.
    const Box boxes[] = {
        {heightText, 50, 250, QT_TRANSLATE_NOOP("BodyMetrics", "Please enter your Height."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Please ReEnter your Height."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Your Height is out of range."), &check.input.Height},
        {weightText, 10, 300, QT_TRANSLATE_NOOP("BodyMetrics", "Please enter your Weight."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Please ReEnter your Weight."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Your Weight is out of range."), &check.input.Weight},
        {caloriesText, 50, 100000000, QT_TRANSLATE_NOOP("BodyMetrics", "Please enter your daily Calories."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Please ReEnter your daily Calories."),
         QT_TRANSLATE_NOOP("BodyMetrics", "Your Calories is out of range."), &check.input.Calories},
    };
    for (const Box& box : boxes) {
        const Measurement m = ReadMeasurement(box.text);
        switch (m.status) {
        case Measurement::Status::Empty:
            return fail(QCoreApplication::translate("BodyMetrics", box.empty));
        case Measurement::Status::Unreadable:
            return fail(QCoreApplication::translate("BodyMetrics", box.unreadable));
        case Measurement::Status::OutOfDoubleRange:
            return fail(QCoreApplication::translate("BodyMetrics", box.outOfRange));
        case Measurement::Status::Ok:
            // Both bounds are accepted: a height of 50 or 250 passes, 49.9 doesn't. A negative
            // number is readable, so it gets the range message.
            if (m.value < box.low || m.value > box.high)
                return fail(QCoreApplication::translate("BodyMetrics", box.outOfRange));
            *box.target = m.value;
            break;
        }
    }

    const int age = AgeInYears(DayNumber::toDate(users.at(index).BirthDate), today);
    if (age < 5 || age > 100)
        return fail(QCoreApplication::translate("BodyMetrics", "Your Age out of range.\r\nCheck system Date or your "
                                                               "Birth Date at \"Profile\" tab."));
    check.input.Age = age;
    check.userIndex = index;
    return check;
}

// The weight must not be 0, as it divides; CheckDailyInput lets nothing below 10 through. A gender
// other than 0 or 1 leaves the ideal weight and fat at 0.
TBodyMetrics ComputeBodyMetrics(std::uint8_t gender, double height, double weight, double age)
{
    // Each formula is carried in extended precision and rounded to a double at its end.
    const long double h = height;
    const long double w = weight;
    const long double a = age;
    TBodyMetrics m;
    if (gender == 0) {
        // For height 180, weight 80 and age 30 this gives (540 - 450 + 30) * 0.25 + 45 = 75, and
        // the fat is then 5 / 80 * 100 + 15 = 21.25.
        m.IWeight = static_cast<double>(((h * 3 - 450) + a) * 0.25L + 45);
        m.Fat = static_cast<double>((w - m.IWeight) / w * 100 + 15);
    } else if (gender == 1) {
        m.IWeight = static_cast<double>(((h * 3 - 450) + a) * 0.225L + 40.4L);
        m.Fat = static_cast<double>((w - m.IWeight) / w * 100 + 22);
    }
    const long double fat = m.Fat;
    // Weighs 8.9 and 11 by the fat's share of 100: a fat of 21.25 gives 189.125 + 866.25 =
    // 1055.375.
    m.Density = static_cast<double>(8.9L * fat + (100 - fat) * 11);
    return m;
}
