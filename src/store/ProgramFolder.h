#pragma once
// The folder of the running executable, ending in "/": every data file lives there.
// Tests point it at a temporary folder.

#include <QString>

namespace ProgramFolder {

QString path();
void setPath(const QString& folder); // an empty folder returns to the executable's
QString file(const QString& relativeName); // path() + relativeName

} // namespace ProgramFolder
