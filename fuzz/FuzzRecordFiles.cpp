// Feeds arbitrary bytes to the record loaders as each of the three files, then reads every
// field the frames read.
#include "store/FoodLibManage.h"
#include "store/ReportListSink.h"
#include "store/StringListSink.h"
#include "store/UsersManage.h"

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
    LoadUsers(path, sink);
    LoadDayRecords(path);
    LoadTitles(path, sink);
    for (const QString& name : sink.items) {
        FindUser(name);
        TitleCalories(name);
    }
    for (const TUserRecord& user : Users)
        ListUserRecords(displayName(user), sink);
    for (const TDayRecord& r : DayData)
        readString(r.UserName);
    SaveDayRecords(path); // skips nameless records; must write whole records only
    LoadDayRecords(path);
    Users.clear();
    DayData.clear();
    Titles.clear();
    return 0;
}
