// Feeds arbitrary bytes to the record loaders as each of the three files, then asks every query
// the frames ask and makes the changes they make.
#include "measurements/DayRecordsModel.h"
#include "store/FileError.h"
#include "store/Stores.h"
#include "store/UserNameMatcher.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/f.dat");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    try {
        UserStore users(path);
        DayRecordStore days(path, users);
        FoodLibrary food(path);
        users.refresh();
        days.refresh();
        food.refresh();
        for (const QString& title : food.titles())
            food.calories(title);
        DayRecordsModel model;
        for (const QString& name : users.displayNames()) {
            const int profile = users.find(name);
            if (profile < 0)
                continue;
            const TDayData records = days.records(users.recordsMatcher(profile));
            model.setRecords(records);
            for (int row = 0; row < model.rowCount(); ++row)
                for (int column = 0; column < model.columnCount(); ++column)
                    model.row(row).text(column);
            days.days(UserNameMatcher(name));
        }
        days.forEachRecord([](const TDayRecord& r) { readString(r.UserName); });
        // Rewrites skip nameless records; they must write whole records only.
        if (!users.displayNames().isEmpty())
            days.clearUser(users.displayNames().first());
        days.finishClearing();
        days.refresh();
    } catch (const FileError&) {
    }
    return 0;
}
