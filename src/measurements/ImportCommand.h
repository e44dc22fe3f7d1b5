#pragma once
// "zelvora --import-csv FILE [--user NAME] [--dry-run]": brings day records in from a CSV file
// (RecordsImport) without a window. The arguments are read by ExportCommand, the one parser of
// the command line.

#include <QString>

class QTextStream;

namespace ImportCommand {

// Exit statuses besides 0 (every row new or a duplicate, and written) and 2 (wrong arguments).
constexpr int Failed = 1;  // nothing written: the file, the data files or --user
constexpr int Refused = 3; // written, but some rows were not understood or refused

// Reads `file` ("-": standard input), says what the import does, and unless `dryRun` stores it.
// `user`, when not empty, is the profile the rows of a person Zelvora doesn't know go to.
int run(const QString& file, const QString& user, bool dryRun, QTextStream& out, QTextStream& err);

} // namespace ImportCommand
