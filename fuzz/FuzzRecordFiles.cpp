// Feeds arbitrary bytes to the record loaders as each of the three files, then reads every
// field the frames read.
#include "store/ReportListSink.h"
#include "store/Stores.h"
#include "store/StringListSink.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

namespace {

class Sink : public StringListSink, public ReportListSink {
public:
    void clear() override { items.clear(); }
    void append(const QString& text) override { items.append(text); }
    int indexOf(const QString& text) const override
    {
        for (int i = 0; i < items.size(); ++i)
            if (items[i].compare(text, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    void clearRows() override { rows = 0; }
    void appendRow(const ReportRow& row) override
    {
        for (int c = 0; c < 5; ++c)
            row.text(c);
        ++rows;
    }
    QStringList items;
    int rows = 0;
};

} // namespace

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
    Sink sink;
    UserStore users(path);
    DayRecordStore days(path, users);
    FoodLibrary food(path);
    users.load(sink);
    days.load();
    food.load(sink);
    for (const QString& name : sink.items) {
        users.find(name);
        food.calories(name);
    }
    for (const TUserRecord& user : users.records())
        days.listUser(displayName(user), sink);
    for (const TDayRecord& r : days.records())
        readString(r.UserName);
    days.save(); // skips nameless records; must write whole records only
    days.load();
    return 0;
}
