/*
 * Runs the program's command line: it checks the options, then exports day records as CSV, hands
 * an import to ImportCommand, or copies the data files. The arguments start as raw bytes from
 * rawArguments(), and run() decodes them while remembering those that lose something, so a damaged
 * file name is refused before a file is written under it. Checks go from parse errors through help
 * and version to conflicts between options, and the data files are touched after that. Results are
 * returned as exit statuses, with messages sent to the two streams the caller passes in.
 */
#include "ExportCommand.h"

#include "CommandProgress.h"
#include "ImportCommand.h"
#include "RecordsCsv.h"

#include "store/Backups.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "store/QuotedText.h"
#include "store/Stores.h"

#include <cstring>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

// Returns the exit status for wrong options, so a caller can print the message and leave run() in
// one return statement.
int usageError(QTextStream& err, const QString& text)
{
    err << "zelvora: " << text << '\n' << QCoreApplication::translate("ExportCommand", "Try 'zelvora --help'.") << '\n';
    err.flush();
    return 2;
}

// Like usageError(), but with status 1 and no hint about the help, since the command itself was
// well formed.
int failure(QTextStream& err, const QString& text)
{
    err << "zelvora: " << text << '\n';
    err.flush();
    return 1;
}

// Loads one data file, turning its error into the command's message.
template <typename Load>
bool load(const QString& path, QTextStream& err, Load loadFile)
{
    // Only FileError is turned into a message; other exceptions pass through. The status that
    // failure() returns is dropped here, so a caller that gets false has to return 1 itself.
    try {
        loadFile();
        return true;
    } catch (const FileError& error) {
        failure(err, QCoreApplication::translate("ExportCommand", "cannot read %1: %2")
                         .arg(QuotedText::quoted(path), QuotedText::escaped(error.text())));
        return false;
    }
}

// A word with one dash that isn't a cluster of the short options ("-hv"): a long option with a
// dash missing, which the parser would report letter by letter. A value of an option that takes
// one may start with a dash.
QString oneDashWord(const QStringList& arguments)
{
    // Index 0 is the program name. The search ends at "--", because what follows it is no option.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == QLatin1String("--"))
            break;
        if (arg == QLatin1String("--export-csv") || arg == QLatin1String("--import-csv")
            || arg == QLatin1String("--user") || arg == QLatin1String("--backup")) {
            // Skips the value as well, so a file called "-old.csv" after --export-csv isn't taken
            // for a misspelt option. The "--export-csv=file" form needs no skip: it is one
            // argument and starts with two dashes.
            ++i;
            continue;
        }
        if (arg.size() > 2 && arg.startsWith(QLatin1Char('-')) && arg[1] != QLatin1Char('-')) {
            // One letter other than h, ? or v is enough to decide: "-hv" is left to the parser,
            // while "-help" is returned because of its "e". A lone "-" and two-character words
            // such as "-x" never get here.
            for (const QChar c : QStringView(arg).mid(1)) {
                if (c != QLatin1Char('h') && c != QLatin1Char('?') && c != QLatin1Char('v'))
                    return arg;
            }
        }
    }
    return QString();
}

// An argument that the locale's encoding (UTF-8) can't read: its bytes are lost in decoding, so a
// file written under the decoded name would be another file than the one asked for.
struct Undecodable {
    QString decoded;
    QByteArray raw;
};

// The bytes the person gave for a decoded value; empty when they decode without a loss.
QByteArray lostInDecoding(const QString& value, const QList<Undecodable>& lossy, const QString& option)
{
    // A value can arrive as an argument of its own or joined to its option by "=", and the parser
    // returns the same text for both, so both spellings are compared.
    const QString joined = option + QLatin1Char('=') + value;
    for (const Undecodable& arg : lossy) {
        if (arg.decoded == value)
            return arg.raw;
        // Cuts the option off the raw bytes. For "--export-csv=a.csv" the difference in length is
        // 13, the size of "--export-csv=". Counting characters works as a byte offset because
        // option names are plain ASCII.
        if (arg.decoded == joined)
            return arg.raw.mid(joined.size() - value.size());
    }
    return QByteArray();
}

// Bytes as a message shows them: printable ASCII as it is, every other byte as \xHH.
QString quotedBytes(const QByteArray& bytes)
{
    QString out(QLatin1Char('"'));
    for (const char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and widen to ffffffe9; as
        // uchar it prints as \xe9.
        const uchar b = static_cast<uchar>(c);
        if (b == '"' || b == '\\')
            out += QLatin1Char('\\');
        // A quote or backslash got its leading backslash above and is then added here like other
        // printable characters, so the shown text stays unambiguous.
        if (b >= 0x20 && b < 0x7f)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(uint(b), 2, 16, QLatin1Char('0'));
    }
    return out + QLatin1Char('"');
}

// The CSV on standard output, for a pipe.
RecordsCsv::Result writeToOutput(QTextStream& out, const DayRecordStore& days, const UserNameMatcher* matcher)
{
    // The CSV bypasses the text stream and goes straight to stdout, so text still buffered in the
    // stream has to go out first to keep the order.
    out.flush();
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {0, output.errorString()};
    CommandProgress progress(QStringLiteral("Exporting"));
    RecordsCsv::Result result = RecordsCsv::write(output, days, matcher,
                                                  [&](qsizetype done, qsizetype total) { return progress.update(done, total); });
    // A write error can show up as late as the flush, so its failure replaces a result that looked
    // good and the export isn't reported as done.
    if (result.ok() && !output.flush())
        result = {0, output.errorString()};
    return result;
}

// --backup: a consistent copy of the data files for cron or a backup tool. Under the data
// folder's lock like every change, so it runs beside a window and never copies a half-made save.
int backup(const QString& target, QTextStream& out, QTextStream& err)
{
    const QString folder = ProgramFolder::path();
    // One existing file is enough to go on, so a folder that has no food library yet can still be
    // backed up. The names are appended without a separator, so the folder path has to end in one.
    const bool anyFile = std::any_of(Backups::dataFiles().cbegin(), Backups::dataFiles().cend(),
                                     [&](const QString& file) { return QFileInfo::exists(folder + file); });
    // Most likely the wrong program folder, which an empty copy would hide.
    if (!anyFile)
        return failure(err, QStringLiteral("no data files in %1").arg(QuotedText::quoted(QDir::cleanPath(folder))));
    int copied = 0;
    try {
        copied = Backups::writeCopy(folder, target);
    } catch (const FileError& error) {
        // The file is named in brackets only when the error knows it, which avoids an empty pair
        // of brackets.
        const QString reason = error.file().isEmpty() ? error.text()
                                                      : QStringLiteral("%1 (%2)").arg(error.text(), error.file());
        return failure(err, QStringLiteral("cannot back up to %1: %2").arg(QuotedText::quoted(target),
                                                                           QuotedText::escaped(reason)));
    }
    out << "Backed up " << copied << (copied == 1 ? " file" : " files") << " to " << QuotedText::quoted(target)
        << '\n';
    out.flush();
    return 0;
}

} // namespace

namespace ExportCommand {

bool startsInTray(int argc, const char* const* argv)
{
    // Only the option entirely on its own counts. Together with another argument it is treated as
    // a command, where run() refuses it unless help or version was asked for.
    return argc == 2 && std::strcmp(argv[1], "--tray") == 0;
}

// No arguments, or --tray alone, means the window; anything else is a command, even a misspelt
// option, so that it gets an error message.
bool wanted(int argc, const char* const* argv)
{
    return argc > 1 && !startsInTray(argc, argv);
}

// Copies the bytes before any decoding, because run() needs the originals to tell whether a name
// survived it. The copies don't depend on argv staying unchanged.
QList<QByteArray> rawArguments(int argc, const char* const* argv)
{
    QList<QByteArray> arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i)
        arguments.append(QByteArray(argv[i]));
    return arguments;
}

int run(const QList<QByteArray>& rawArguments, QTextStream& out, QTextStream& err)
{
    QStringList arguments;
    QList<Undecodable> lossy;
    for (const QByteArray& raw : rawArguments) {
        arguments.append(QFile::decodeName(raw));
        // Decoding and encoding again must give the same bytes. In a UTF-8 locale a stray byte
        // 0xE9 decodes to the replacement character, which encodes as three other bytes, so the
        // argument is recorded as lossy.
        if (QFile::encodeName(arguments.last()) != raw)
            lossy.append({arguments.last(), raw});
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "ExportCommand",
        "Zelvora keeps body measurements for several people. Without options it opens its window;\n"
        "with --export-csv it writes the day records to a CSV file, with --import-csv it brings\n"
        "records in from one, with --backup it copies the data files, and exits without a window.\n"
        "The data files are read from the program folder (%1).")
                                         .arg(QuotedText::escaped(QDir::cleanPath(ProgramFolder::path()))));
    // Help and version are ordinary options here, so their text goes to the caller's stream and
    // run() returns normally.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                  QCoreApplication::translate("ExportCommand", "Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QCoreApplication::translate("ExportCommand", "Shows the version."));
    const QCommandLineOption exportCsv(
        QStringLiteral("export-csv"),
        QCoreApplication::translate("ExportCommand",
                                    "Writes the day records to <file>, or to standard output for \"-\": UTF-8, "
                                    "comma-separated, a header row, lines ending in CRLF; figures that are not "
                                    "finite are empty fields."),
        QCoreApplication::translate("ExportCommand", "file"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QCoreApplication::translate("ExportCommand", "Exports only the records of <name>, \"First Last\" as the "
                                                     "records view lists them (letters a-z in any case). With "
                                                     "--import-csv: the profile that gets the rows of a person "
                                                     "Zelvora has no profile for."),
        QCoreApplication::translate("ExportCommand", "name"));
    const QCommandLineOption importCsv(
        QStringLiteral("import-csv"),
        QCoreApplication::translate("ExportCommand",
                                    "Adds the day records of <file> (\"-\": standard input): Zelvora's own CSV, or "
                                    "another tracker's with a date and a weight column (kg). Rows already stored "
                                    "(same person, day and weight) are skipped; rows not understood are listed. "
                                    "Exits 0 when every row went in or was a duplicate, 3 when some were refused, "
                                    "1 when nothing was written."),
        QCoreApplication::translate("ExportCommand", "file"));
    const QCommandLineOption dryRun(
        QStringLiteral("dry-run"),
        QCoreApplication::translate("ExportCommand", "With --import-csv: says what the import would do and writes nothing."));
    const QCommandLineOption backupTo(
        QStringLiteral("backup"),
        QCoreApplication::translate("ExportCommand",
                                    "Copies the data files (users.dat, dbunit.dat, zelvora.ini, FoodLib/food.lib) "
                                    "into <folder>, made if missing, each replaced whole, as they are at one moment "
                                    "even beside a running Zelvora; for cron or a backup tool."),
        QCoreApplication::translate("ExportCommand", "folder"));
    const QCommandLineOption tray(
        QStringLiteral("tray"),
        QCoreApplication::translate("ExportCommand", "Opens Zelvora hidden in the notification area, as the "
                                                     "autostart entry does (the goal dialog's \"Start in the tray at login\"); "
                                                     "given alone."));
    parser.addOptions({help, version, exportCsv, importCsv, dryRun, user, backupTo, tray});

    // parse() reports a mistake by returning false, where process() would print and end the
    // program itself. The one-dash check comes first so that "-user" is named whole rather than as
    // an unknown letter "u".
    if (!parser.parse(arguments)) {
        const QString word = oneDashWord(arguments);
        if (!word.isEmpty())
            return usageError(err, QCoreApplication::translate("ExportCommand", "unknown option %1")
                                       .arg(QuotedText::quoted(word)));
        return usageError(err, QuotedText::escaped(parser.errorText()));
    }
    // Help wins over the checks below, so "--help --tray" prints the help and returns 0. Options
    // that can't be parsed have already been refused.
    if (parser.isSet(help)) {
        out << parser.helpText()
            << QCoreApplication::translate(
                   "ExportCommand",
                   "\nExit status: 0 done (also when a running Zelvora was brought to the front), 1 the export\n"
                   "or import failed (the reason is on standard error), 2 wrong options, 3 an import wrote\n"
                   "some rows and refused others.\n"
                   "\nFiles, in the data folder: users.dat (the profiles), dbunit.dat (the day records),\n"
                   "FoodLib/food.lib (the food library), zelvora.ini (the current user and the values\n"
                   "typed before), goals.ini (goals and reminders). Installed, the data folder is $XDG_DATA_HOME/zelvora, by default\n"
                   "~/.local/share/zelvora.\n"
                   "\nExamples:\n"
                   "  zelvora --export-csv all.csv\n"
                   "  zelvora --export-csv - --user \"Ann Lee\" | less\n"
                   "  zelvora --import-csv openscale.csv --user \"Ann Lee\" --dry-run\n"
                   "\nSee zelvora(1).\n");
        out.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        out << "Zelvora " << QCoreApplication::applicationVersion() << '\n';
        out.flush();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(err, QCoreApplication::translate("ExportCommand", "unexpected argument %1")
                                   .arg(QuotedText::quoted(parser.positionalArguments().first())));
    // value() gives only the last of several values, so without this check a repeated option would
    // silently drop the earlier ones. --dry-run takes no value and may be repeated without
    // changing its meaning.
    for (const QCommandLineOption* option : {&exportCsv, &importCsv, &user, &backupTo}) {
        if (parser.values(*option).size() > 1)
            return usageError(err, QCoreApplication::translate("ExportCommand", "--%1 is given more than once")
                                       .arg(option->names().first()));
    }
    if (parser.isSet(tray))
        return usageError(err, QStringLiteral("--tray goes alone"));
    // Handled before the export and import checks, since a backup is refused with any of their
    // options and needs none of the stores set up below.
    if (parser.isSet(backupTo)) {
        if (parser.isSet(exportCsv) || parser.isSet(importCsv) || parser.isSet(dryRun) || parser.isSet(user))
            return usageError(err, QStringLiteral("--backup goes alone: give --export-csv or --import-csv in a command of its own"));
        const QString target = parser.value(backupTo);
        if (target.isEmpty())
            return usageError(err, QStringLiteral("--backup needs a folder"));
        // Non-empty bytes mean the name was damaged in decoding. Going on would create a folder
        // under a different name than the one given.
        if (const QByteArray raw = lostInDecoding(target, lossy, QStringLiteral("--backup")); !raw.isEmpty())
            return usageError(err, QStringLiteral("the folder name %1 is not valid UTF-8; give a name in UTF-8")
                                       .arg(quotedBytes(raw)));
        return backup(target, out, err);
    }
    if (parser.isSet(exportCsv) && parser.isSet(importCsv))
        return usageError(err, QStringLiteral("give --export-csv or --import-csv, not both"));
    if (parser.isSet(dryRun) && !parser.isSet(importCsv))
        return usageError(err, QStringLiteral("--dry-run goes with --import-csv"));
    if (parser.isSet(importCsv)) {
        const QString importName = parser.value(importCsv);
        if (importName.isEmpty())
            return usageError(err, QStringLiteral("--import-csv needs a file name"));
        if (const QByteArray raw = lostInDecoding(importName, lossy, QStringLiteral("--import-csv")); !raw.isEmpty())
            return usageError(err, QStringLiteral("the file name %1 is not valid UTF-8; give a name in UTF-8")
                                       .arg(quotedBytes(raw)));
        // An absent option also reads as an empty value, so an empty --user has to be caught here;
        // the import couldn't tell it from no --user at all.
        if (parser.isSet(user) && parser.value(user).isEmpty())
            return usageError(err, QStringLiteral("--user needs a name"));
        return ImportCommand::run(importName, parser.value(user), parser.isSet(dryRun), out, err);
    }
    // Reached by --user alone, which only narrows another command, and by a bare "--".
    if (!parser.isSet(exportCsv))
        return usageError(err, QCoreApplication::translate(
                                   "ExportCommand", "nothing to do: give --export-csv FILE, --import-csv FILE or --backup FOLDER"));
    const QString fileName = parser.value(exportCsv);
    if (fileName.isEmpty())
        return usageError(err, QCoreApplication::translate("ExportCommand", "--export-csv needs a file name"));
    if (const QByteArray raw = lostInDecoding(fileName, lossy, QStringLiteral("--export-csv")); !raw.isEmpty())
        return usageError(err, QCoreApplication::translate("ExportCommand",
                                                           "the file name %1 is not valid UTF-8; give a name in UTF-8")
                                   .arg(quotedBytes(raw)));
    // The name "-" stands for standard output, so a file of that name needs a path such as "./-".
    const bool toOutput = fileName == QLatin1String("-");

    Stores stores(ProgramFolder::path(), RecordFile::Access::ReadOnly);
    // No day-record file (or no data folder at all) is no export: most likely the wrong program
    // folder, which an empty file would hide. An empty dbunit.dat is a real, empty export.
    if (!QFileInfo::exists(stores.days.path()))
        return failure(err, QCoreApplication::translate("ExportCommand", "no day records in %1 (it has no dbunit.dat)")
                                .arg(QuotedText::quoted(QDir::cleanPath(ProgramFolder::path()))));
    std::optional<RecordsCsv::UserRecords> chosen;
    // The profiles are refreshed only when a name has to be looked up, so an export of all records
    // doesn't fail here over an unreadable users.dat. An unknown name ends the command before the
    // day records are loaded.
    if (parser.isSet(user)) {
        if (!load(stores.users.path(), err, [&] { stores.users.refresh(); }))
            return 1;
        const QString name = parser.value(user);
        chosen = RecordsCsv::findUser(stores.users, name);
        if (!chosen)
            return failure(err, QCoreApplication::translate("ExportCommand", "no user named %1 in %2")
                                    .arg(QuotedText::quoted(name), QuotedText::quoted(stores.users.path())));
    }
    if (!load(stores.days.path(), err, [&] { stores.days.refresh(); }))
        return 1;

    // Points into chosen, which therefore has to stay alive and unchanged until the write is done.
    // Without --user it is null and the export isn't narrowed to one person.
    const UserNameMatcher* matcher = chosen ? &chosen->matcher : nullptr;
    RecordsCsv::Result result;
    if (toOutput) {
        result = writeToOutput(out, stores.days, matcher);
    } else {
        // Lives only for the length of the write, so it is gone before the result is reported.
        CommandProgress progress(QCoreApplication::translate("ExportCommand", "Exporting to %1").arg(QuotedText::quoted(fileName)));
        result = RecordsCsv::write(fileName, stores.days, matcher,
                                   [&](qsizetype done, qsizetype total) { return progress.update(done, total); });
    }
    const QString target = toOutput ? QCoreApplication::translate("ExportCommand", "standard output")
                                    : QuotedText::quoted(fileName);
    if (!result.ok())
        return failure(err, QCoreApplication::translate("ExportCommand", "cannot write %1: %2")
                                .arg(target, QuotedText::escaped(result.error)));
    // When the CSV itself goes to standard output, the closing line goes to standard error, so a
    // program reading the pipe gets nothing but CSV.
    QTextStream& report = toOutput ? err : out;
    // Count and target are filled in by one arg() call, which replaces both in a single pass; a
    // file name that contains "%1" or "%2" is therefore left as it is.
    report << (result.records == 1 ? QCoreApplication::translate("ExportCommand", "Exported %1 record to %2")
                                   : QCoreApplication::translate("ExportCommand", "Exported %1 records to %2"))
                  .arg(QString::number(result.records), target)
           << '\n';
    report.flush();
    return 0;
}

} // namespace ExportCommand
