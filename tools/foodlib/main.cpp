// Builds the binary starter food library from its text table:
//   foodlib_gen <food-library.tsv> <FoodLib/food.lib>
// Every line is checked, so a slip in the table fails the build instead of shipping a library
// whose list and records disagree.

#include "food/CalorieNumber.h"
#include "store/AnsiText.h"
#include "store/FileError.h"
#include "store/RecordFile.h"
#include "store/Records.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

// Turns a tab-separated table into TTitleRecord entries and saves them as one library once the
// last line has passed. The first line that is neither blank nor a comment must be the exact
// header, and each later one gives a title, a unit and calories. The first failed check ends the
// run: fail() prints the place and the reason, and main returns its 1 as the exit code, so a bad
// table never reaches the save. A wrong number of arguments gives 2 instead.
int fail(const QString& where, const QString& message)
{
    std::fprintf(stderr, "%s: %s\n", qPrintable(where), qPrintable(message));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: foodlib_gen <table.tsv> <food.lib>\n");
        return 2;
    }
    const QString tablePath = QString::fromLocal8Bit(argv[1]);
    const QString outPath = QString::fromLocal8Bit(argv[2]);

    QFile table(tablePath);
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(tablePath, table.errorString());

    TTitles titles;
    QSet<QString> seen; // titles with a-z as A-Z, as the library looks them up
    bool headerSeen = false;
    int lineNo = 0;
    while (!table.atEnd()) {
        // Counted before any line is skipped, so the number in a message matches the one an editor
        // shows.
        ++lineNo;
        // readLine keeps the line end, which would otherwise stick to the last field and break the
        // header comparison.
        const QString line = QString::fromUtf8(table.readLine()).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
        const QString where = QStringLiteral("%1:%2").arg(tablePath).arg(lineNo);
        // A comment needs its # in the first column; with a blank before it, the line is read as
        // data.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept, so a tab after the calories makes four fields and is refused
        // below.
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (!headerSeen) {
            if (fields != QStringList{QStringLiteral("Title"), QStringLiteral("Unit"), QStringLiteral("Calories")})
                return fail(where, QStringLiteral("expected the header line Title<TAB>Unit<TAB>Calories"));
            headerSeen = true;
            continue;
        }
        if (fields.size() != 3)
            return fail(where, QStringLiteral("expected three tab-separated fields, found %1").arg(fields.size()));

        const QString& title = fields[0];
        if (title.trimmed().isEmpty() || title != title.trimmed())
            return fail(where, QStringLiteral("the title is empty or has blanks at its ends"));
        if (title.size() > 60)
            return fail(where, QStringLiteral("the title has %1 characters; a record holds 60").arg(title.size()));
        if (!AnsiText::isEncodable(title))
            return fail(where, QStringLiteral("the title has a character Windows-1252 cannot hold"));
        if (seen.contains(AnsiText::upperAZ(title)))
            return fail(where, QStringLiteral("the title \"%1\" is listed twice (letter case aside)").arg(title));

        std::uint8_t unit = 0;
        if (fields[1] == QLatin1String("KCAL"))
            unit = 0;
        else if (fields[1] == QLatin1String("CAL"))
            unit = 1;
        else
            return fail(where, QStringLiteral("the unit must be KCAL or CAL"));

        std::int32_t calories = 0;
        // parse fills calories, so it has to run before the sign is tested.
        if (!CalorieNumber::parse(fields[2], calories) || calories < 0)
            return fail(where, QStringLiteral("the calories must be a whole number of at least 0"));

        // The same folding as in the lookup above: after "Apple", a line with "APPLE" is refused.
        seen.insert(AnsiText::upperAZ(title));
        TTitleRecord record;
        // Clears the padding and whatever part of the title field a short title leaves unused, so
        // no stray memory stays in the record.
        std::memset(&record, 0, sizeof record);
        storeString(record.Title, title);
        record.CalorieUnit = unit;
        record.Calories = calories;
        titles.push_back(record);
    }
    // A table with only its header also fails, rather than giving an empty library.
    if (!headerSeen || titles.empty())
        return fail(tablePath, QStringLiteral("the table holds no titles"));

    // save reports trouble by throwing; caught here, it becomes a message and exit code 1 like the
    // other failures.
    try {
        RecordFile::save(outPath, titles);
    } catch (const FileError& e) {
        return fail(outPath, e.text());
    }
    return 0;
}
