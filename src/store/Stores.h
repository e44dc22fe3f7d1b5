#pragma once
// Everything the program keeps in one data folder, made once for the run (by the application,
// or by a test for its own folder) and handed to whatever needs a part of it.

#include "Backups.h"
#include "CurrentUser.h"
#include "DayRecordStore.h"
#include "FoodLibrary.h"
#include "GoalStore.h"
#include "RecordFile.h"
#include "Settings.h"
#include "UserStore.h"

#include <QString>

class Stores {
public:
    // The folder ends in "/".
    // Stores that only read (the command-line export) open their files read-only.
    explicit Stores(const QString& folder, RecordFile::Access access = RecordFile::Access::ReadWrite);

    Stores(const Stores&) = delete;
    Stores& operator=(const Stores&) = delete;

    // Puts a snapshot's files back (Backups::restore) and has every store read what it holds
    // now, each saying changed() when it reads something new. Throws FileError: the restore's,
    // or the first store's that can't read its file (the others have read theirs).
    void restore(const Backups::Snapshot& snapshot);

    // First: the stores' changes use it, a clear still being written on its own thread too.
    Backups backups;
    UserStore users;
    DayRecordStore days;
    FoodLibrary food;
    Settings settings;
    GoalStore goals;
    CurrentUser currentUser;
};
