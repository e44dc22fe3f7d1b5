// Prints the records of a Zelvora data file as text lines, one record a line, fields separated
// by "|", so that the end-to-end test can compare what the program wrote:
//   zelvora_dump users <users.dat>     first|last|gender|birth date
//   zelvora_dump days <dbunit.dat>     user|height|weight|ideal weight|fat|density|calories|date
//   zelvora_dump titles <food.lib>     title|unit|calories as stored
// Numbers have two decimals and dates are ISO, whatever the locale. A missing file prints
// nothing; a damaged one fails.

#include "store/DayNumber.h"
#include "store/FileError.h"
#include "store/RecordFile.h"
#include "store/Records.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

namespace {

QString day(double value)
{
    const QDate date = DayNumber::toDate(value);
    return date.isValid() ? date.toString(Qt::ISODate) : QStringLiteral("invalid");
}

QString fixed(double value)
{
    return QString::number(value, 'f', 2);
}

void print(const QStringList& fields)
{
    std::printf("%s\n", fields.join(QLatin1Char('|')).toUtf8().constData());
}

int usage()
{
    std::fprintf(stderr, "usage: zelvora_dump users|days|titles <file>\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return usage();
    const QString kind = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    try {
        if (kind == QLatin1String("users")) {
            TUsers users;
            RecordFile::load(path, users);
            for (const TUserRecord& u : users)
                print({readString(u.FirstName), readString(u.LastName), QString::number(u.Gender), day(u.BirthDate)});
        } else if (kind == QLatin1String("days")) {
            TDayData days;
            RecordFile::load(path, days);
            for (const TDayRecord& d : days)
                print({readString(d.UserName), fixed(d.Height), fixed(d.Weight), fixed(d.IWeight), fixed(d.Fat),
                       fixed(d.Density), fixed(d.Calories), day(d.RecordDate)});
        } else if (kind == QLatin1String("titles")) {
            TTitles titles;
            RecordFile::load(path, titles);
            for (const TTitleRecord& t : titles)
                print({readString(t.Title), t.CalorieUnit == 0 ? QStringLiteral("KCAL") : QStringLiteral("CAL"),
                       QString::number(t.Calories)});
        } else {
            return usage();
        }
    } catch (const FileError& e) {
        std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
        return 1;
    }
    return 0;
}
