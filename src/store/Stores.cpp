#include "Stores.h"

#include "FileError.h"

#include <functional>
#include <optional>

Stores::Stores(const QString& folder, RecordFile::Access access)
    : backups(folder)
    , users(folder + QStringLiteral("users.dat"), access)
    , days(folder + QStringLiteral("dbunit.dat"), users, access)
    , food(folder + QStringLiteral("FoodLib/food.lib"))
    , settings(folder + QStringLiteral("zelvora.ini"))
    , goals(folder + QStringLiteral("goals.ini"))
{
    users.setBackups(&backups);
    days.setBackups(&backups);
}

void Stores::restore(const Backups::Snapshot& snapshot)
{
    // A clear still being written goes first: its snapshot and file come before the restore's.
    days.finishClearing();
    // A choice not yet written goes into the file first, so the restore's own snapshot holds it
    // and the settings read back below are the person's latest, or the snapshot's.
    settings.flush();
    backups.restore(snapshot);
    std::optional<FileError> failed;
    const auto read = [&](const std::function<void()>& refresh) {
        try {
            refresh();
        } catch (const FileError& error) {
            if (!failed)
                failed = error;
        }
    };
    read([&] { users.refresh(); });
    read([&] { days.refresh(); });
    read([&] { food.refresh(); });
    read([&] { settings.read(currentUser); });
    if (failed)
        throw *failed;
}
