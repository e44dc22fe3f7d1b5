#pragma once
// The command line: "zelvora --export-csv FILE [--user NAME]", "--help" and "--version". It needs
// only a QCoreApplication, so it runs without a display and never shows a window.

#include <QStringList>

class QTextStream;

namespace ExportCommand {

// Whether the arguments are for the command line rather than the window: "-h", "-?", "-v" or any
// argument starting with "--", so that a mistyped option is reported instead of opening the
// window. Qt's own one-dash window options ("-style", "-platform") still go to the window.
bool wanted(int argc, const char* const* argv);

// Runs the command with the application's arguments (the program first). Gives the exit status:
// 0 done, 1 the export failed, 2 the arguments are wrong. The one line of success goes to out,
// every error to err.
int run(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace ExportCommand
