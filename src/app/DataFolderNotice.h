#pragma once
// Tells the person at start when the data folder can't be made or written, so they learn it
// before they type anything, not from the first save's file error.

#include <QString>

namespace DataFolderNotice {

// Makes the data folder (ProgramFolder::makeDataFolder); empty when it is usable, else the text
// to show. Run before anything else touches the folder.
QString check();

// Shows the text of check() in an error box through the message service; nothing when empty.
void show(const QString& notice);

} // namespace DataFolderNotice
