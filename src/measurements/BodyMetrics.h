#pragma once
// The rules behind one daily entry: which texts are accepted, the order of the checks with the
// message of the first that fails, and the age, ideal weight, fat and density.

#include <QDate>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>

class UserStore;

struct TDailyInput {
    double Height = 0;
    double Weight = 0;
    double Calories = 0;
    double Age = 0;
};

struct TBodyMetrics {
    double IWeight = 0;
    double Fat = 0;
    double Density = 0;
};

struct Measurement {
    enum class Status { Empty, Unreadable, OutOfDoubleRange, Ok };
    Status status = Status::Empty;
    double value = 0;
};

// Either the message of the first failing check, or the accepted input with the user's index.
struct DailyCheck {
    QString message; // empty when accepted
    TDailyInput input;
    int userIndex = -1;
    bool accepted() const { return message.isEmpty(); }
};

Measurement ReadMeasurement(const QString& text);
// The text as ReadMeasurement reads it and the input histories keep it: in a locale that writes a
// decimal comma, "71,5" is "71.5". The point reads in every locale; a text with a point and a comma,
// or with two commas, is left as it is, and so refused.
QString WithDecimalPoint(const QString& text, const QLocale& locale);
int AgeInYears(const QDate& birthDate, const QDate& today);
DailyCheck CheckDailyInput(const UserStore& users, const QString& userText, const QString& heightText,
                           const QString& weightText, const QString& caloriesText, const QDate& today);
TBodyMetrics ComputeBodyMetrics(std::uint8_t gender, double height, double weight, double age);
