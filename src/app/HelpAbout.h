#pragma once
// The main window's "Show help" button and the About frame's web button.

#include <QString>

namespace HelpAbout {

// Opens help/zelvora.html of the resource folder in the desktop's viewer without holding up the
// window; when the manual is missing, no opener could be started or the opener ended with an
// error (no viewer for HTML): "Can't open help file.", the last two once the opener has ended.
void showHelp();

// Opens an https address in the browser; any other address is refused. Failures stay silent.
bool openWebAddress(const QString& address);

} // namespace HelpAbout
