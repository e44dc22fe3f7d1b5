#pragma once
// The command line: "zelvora --export-csv FILE [--user NAME]", "--import-csv FILE [--user NAME]
// [--dry-run]" (ImportCommand), "--backup FOLDER", "--help" and "--version". It needs
// only a QCoreApplication, so it runs without a display and never shows a window.

#include <QByteArray>
#include <QList>

class QTextStream;

namespace ExportCommand {

// Whether the arguments are for the command line rather than the window: any argument at all, so
// that a mistyped option, with one dash or two, or a stray word is reported instead of opening
// the window. Only a start without arguments opens it (Qt's window options go through the
// environment: QT_QPA_PLATFORM, QT_STYLE_OVERRIDE, QT_SCALE_FACTOR).
// A start with --tray alone is no command: the window opens hidden in the tray.
bool wanted(int argc, const char* const* argv);
bool startsInTray(int argc, const char* const* argv);

// The arguments as the person gave them, byte for byte, the program first.
QList<QByteArray> rawArguments(int argc, const char* const* argv);

// Runs the command. Gives the exit status: 0 done, 1 the export or backup failed or found no
// data, 2 the arguments are wrong. The one line of success goes to out, every error to err; with "-" as the
// file the CSV goes to out and the line of success to err. Every user, file and folder name in a
// message is quoted, its control characters shown, not sent to the terminal.
int run(const QList<QByteArray>& arguments, QTextStream& out, QTextStream& err);

} // namespace ExportCommand
