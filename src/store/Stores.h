#pragma once
// Everything the program keeps in one data folder, made once for the run (by the application,
// or by a test for its own folder) and handed to whatever needs a part of it.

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

    UserStore users;
    DayRecordStore days;
    FoodLibrary food;
    Settings settings;
    GoalStore goals;
    CurrentUser currentUser;
};
