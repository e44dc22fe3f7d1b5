#pragma once
// Where the program's files are; every folder ends in "/".
//
// The data folder holds what a person stores (users.dat, dbunit.dat, zelvora.ini,
// FoodLib/food.lib); the resource folder holds what comes with the program (help/ and the starter
// food library FoodLib/food.lib). A program folder the user can write (a laid-out or portable
// copy) is both. An installed program (bin/zelvora with share/zelvora/ beside bin/) reads its
// resources from share/zelvora/ and keeps the data in the user's data folder
// ($XDG_DATA_HOME/zelvora); so does a copy in a folder the user cannot write.
// Tests point both folders at a temporary folder.

#include <QString>

namespace ProgramFolder {

struct Folders {
    QString data;
    QString resources;
};

// The folders of a program whose executable is in executableFolder; userDataFolder takes the
// data when it cannot stay beside the program. isWritable answers for a folder (null: access(2)).
Folders locate(const QString& executableFolder, const QString& userDataFolder,
               bool (*isWritable)(const QString& folder) = nullptr);

// The user's data folder by the XDG Base Directory rules: $XDG_DATA_HOME/zelvora when that is an
// absolute path (a relative one is ignored), else <home>/.local/share/zelvora, where home is $HOME
// when that is an absolute path, else the home folder of the user's account (passwdHome).
QString userDataFolder(const QString& xdgDataHome, const QString& home, const QString& passwdHome);

QString path();                            // the data folder
QString file(const QString& relativeName); // path() + relativeName
QString resourcePath();                    // the resource folder
QString resource(const QString& relativeName); // resourcePath() + relativeName

// Both folders; an empty folder returns to the running program's own.
void setPath(const QString& folder);
// The resource folder alone, after setPath; empty: the same as the data folder.
void setResourcePath(const QString& folder);

// Makes the data folder (and the folders above it) and checks that files can be made in it. Empty
// when they can, else why not, in the system's words.
QString makeDataFolder();

// Makes the data folder with its FoodLib/ and, when it holds no food library yet, copies the
// starter library of the resource folder into it. False when the folder or the copy failed.
bool prepareDataFolder();

} // namespace ProgramFolder
