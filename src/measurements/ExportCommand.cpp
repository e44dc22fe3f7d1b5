#include "ExportCommand.h"

#include "RecordsCsv.h"

#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "store/Stores.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

namespace {

int usageError(QTextStream& err, const QString& text)
{
    err << "zelvora: " << text << "\nTry 'zelvora --help'.\n";
    err.flush();
    return 2;
}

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
    try {
        loadFile();
        return true;
    } catch (const FileError& error) {
        failure(err, QStringLiteral("cannot read %1: %2").arg(path, error.text()));
        return false;
    }
}

} // namespace

namespace ExportCommand {

bool wanted(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--", 2) == 0 || std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "-?") == 0
            || std::strcmp(arg, "-v") == 0)
            return true;
    }
    return false;
}

int run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Zelvora keeps body measurements for several people. Without options it opens its window;\n"
        "with --export-csv it writes the day records to a CSV file and exits without a window.\n"
        "The data files are read from the program folder (%1).")
                                         .arg(ProgramFolder::path()));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("?"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version."));
    const QCommandLineOption exportCsv(
        QStringLiteral("export-csv"),
        QStringLiteral("Writes the day records to <file>: UTF-8, comma-separated, a header row, "
                       "lines ending in CRLF; figures that are not finite are empty fields."),
        QStringLiteral("file"));
    const QCommandLineOption user(
        QStringLiteral("user"),
        QStringLiteral("Exports only the records of <name>, \"First Last\" as the records view "
                       "lists them (letters a-z in any case)."),
        QStringLiteral("name"));
    parser.addOptions({help, version, exportCsv, user});

    if (!parser.parse(arguments))
        return usageError(err, parser.errorText());
    if (parser.isSet(help)) {
        out << parser.helpText();
        out.flush();
        return 0;
    }
    if (parser.isSet(version)) {
        out << "Zelvora " << QCoreApplication::applicationVersion() << '\n';
        out.flush();
        return 0;
    }
    if (!parser.positionalArguments().isEmpty())
        return usageError(err, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
    for (const QCommandLineOption* option : {&exportCsv, &user}) {
        if (parser.values(*option).size() > 1)
            return usageError(err, QStringLiteral("--%1 is given more than once").arg(option->names().first()));
    }
    if (!parser.isSet(exportCsv))
        return usageError(err, QStringLiteral("nothing to do: give --export-csv FILE"));
    const QString fileName = parser.value(exportCsv);
    if (fileName.isEmpty())
        return usageError(err, QStringLiteral("--export-csv needs a file name"));

    Stores stores(ProgramFolder::path());
    std::optional<RecordsCsv::UserRecords> chosen;
    if (parser.isSet(user)) {
        if (!load(stores.users.path(), err, [&] { stores.users.refresh(); }))
            return 1;
        const QString name = parser.value(user);
        chosen = RecordsCsv::findUser(stores.users, name);
        if (!chosen)
            return failure(err, QStringLiteral("no user named \"%1\" in %2").arg(name, stores.users.path()));
    }
    if (!load(stores.days.path(), err, [&] { stores.days.refresh(); }))
        return 1;

    const RecordsCsv::Result result =
        RecordsCsv::write(fileName, stores.days, chosen ? &chosen->matcher : nullptr);
    if (!result.ok())
        return failure(err, QStringLiteral("cannot write %1: %2").arg(fileName, result.error));
    out << "Exported " << result.records << (result.records == 1 ? " record" : " records") << " to "
        << fileName << '\n';
    out.flush();
    return 0;
}

} // namespace ExportCommand
