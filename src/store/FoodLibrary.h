#pragma once
// The food library, FoodLib/food.lib. The store owns the titles: the calculator and the food
// dialog ask it for titles and calories and hand it whole changes, each of which starts from the
// file as it is now and ends with it written, and listen to changed().

#include "FileIdentity.h"
#include "Records.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class FoodLibrary : public QObject {
    Q_OBJECT
public:
    explicit FoodLibrary(QString path, QObject* parent = nullptr);

    QString path() const { return m_path; }

    // Reads the file when another program changed it since it was last read or written. A missing
    // file leaves the titles as they were. A failure throws FileError, and until a read succeeds
    // every change is refused with that error.
    void refresh();

    // Every title once (a-z compared as A-Z: the first spelling stands), in file order.
    QStringList titles() const;
    // The first record of the title (a-z compared as A-Z).
    std::optional<TTitleRecord> title(const QString& title) const;
    bool contains(const QString& title) const { return find(title) >= 0; }
    // Calories of a title, a kilocalorie counting 1000, in 64 bits so a large number never wraps;
    // -1 for a title the library doesn't hold.
    std::int64_t calories(const QString& title) const;

    // Whole changes, each written at once; a failure throws FileError with the file as it was.
    // Every record of the title goes and the new one is added at the end. Without a unit the
    // title is only taken out.
    void storeTitle(const QString& title, std::optional<std::uint8_t> calorieUnit, std::int32_t calories);
    // Removes every record of the title (a-z compared as A-Z).
    void removeTitle(const QString& title);

signals:
    void changed();

private:
    int find(const QString& title) const;
    void removeFromMemory(const QString& title);
    void commit(const TTitles& before);

    QString m_path;
    TTitles m_titles;
    FileIdentity m_identity; // the file m_titles mirror
};
