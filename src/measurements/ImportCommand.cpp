/*
 * Runs one CSV import from start to end without a window. Both stores are refreshed first because
 * RecordsImport::read works the plan out against them; the source is then opened, read into a plan
 * and reported, and RecordsImport::apply stores the plan last. A problem on the way ends the run
 * early with a message on err and an exit status, so apply is reached only by a real run that has
 * new records. The results go to out, the complaints to err.
 */
#include "ImportCommand.h"

#include "CommandProgress.h"
#include "RecordsImport.h"

#include "store/FileError.h"
#include "store/ProgramFolder.h"
#include "store/QuotedText.h"
#include "store/Stores.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

// Rows not understood that the command names one by one; the rest are counted.
constexpr int ListedRows = 20;

// Returns the status as well as writing the message, so a caller can report and leave in a single
// return statement.
int failure(QTextStream& err, const QString& text)
{
    err << "zelvora: " << text << '\n';
    err.flush();
    return ImportCommand::Failed;
}

QString plural(qint64 n, const char* one, const char* many)
{
    // Only exactly 1 takes the singular: 1 gives "1 row", 0 gives "0 rows".
    return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

} // namespace

namespace ImportCommand {

int run(const QString& fileName, const QString& userName, bool dryRun, QTextStream& out, QTextStream& err)
{
    const bool fromInput = fileName == QLatin1String("-");
    // Quoted once here for the messages below. The words "standard input" stay without quotes,
    // which tells them apart from a file of that name.
    const QString source = fromInput ? QStringLiteral("standard input") : QuotedText::quoted(fileName);
    // A dry run opens the stores for reading only, on top of the early return further down.
    Stores stores(ProgramFolder::path(), dryRun ? RecordFile::Access::ReadOnly : RecordFile::Access::ReadWrite);

    try {
        stores.users.refresh();
    } catch (const FileError& error) {
        // Both texts go into one arg() call, which fills the markers in a single pass: a path
        // holding "%2" is not mistaken for a marker, as it could be with chained calls.
        return failure(err, QStringLiteral("cannot read %1: %2")
                                .arg(QuotedText::quoted(stores.users.path()), QuotedText::escaped(error.text())));
    }
    RecordsImport::Mapping mapping;
    if (!userName.isEmpty()) {
        const int index = stores.users.find(userName);
        if (index < 0)
            return failure(err, QStringLiteral("no user named %1 in %2")
                                    .arg(QuotedText::quoted(userName), QuotedText::quoted(stores.users.path())));
        // The profile's own display name is used, not the name as typed. With no --user the field
        // is left as it was constructed.
        mapping.everyoneElse = displayName(stores.users.at(index));
    }
    try {
        stores.days.refresh();
    } catch (const FileError& error) {
        return failure(err, QStringLiteral("cannot read %1: %2")
                                .arg(QuotedText::quoted(stores.days.path()), QuotedText::escaped(error.text())));
    }

    QFile file;
    if (fromInput) {
        err.flush();
        if (!file.open(stdin, QIODevice::ReadOnly))
            return failure(err, QStringLiteral("cannot read standard input: %1").arg(file.errorString()));
    } else {
        file.setFileName(fileName);
        if (!file.open(QIODevice::ReadOnly))
            return failure(err, QStringLiteral("cannot read %1: %2")
                                    .arg(source, QuotedText::escaped(file.errorString())));
    }

    RecordsImport::ImportPlan plan;
    {
        // The inner block ends the progress object's life before the messages below are written.
        CommandProgress progress(QStringLiteral("Reading %1").arg(source));
        plan = RecordsImport::read(file, stores.users, stores.days, mapping,
                                   [&](qint64 done, qint64 total) { return progress.update(done, total); });
    }
    if (!plan.error.isEmpty())
        return failure(err, QStringLiteral("cannot import %1: %2").arg(source, QuotedText::escaped(plan.error)));

    // --user stands for one person: the rows of two people never end up as one's.
    if (!userName.isEmpty()) {
        // Collects the unknown people whose rows were given a profile, which here comes from
        // --user. With "Ann" and "Bob" both unknown, the list holds two names and the import
        // stops, in a dry run too; with "Ann" alone it goes on.
        QStringList mapped;
        for (const RecordsImport::UnknownPerson& person : std::as_const(plan.unknownPersons)) {
            if (!person.profile.isEmpty())
                mapped.append(person.name.isEmpty() ? QStringLiteral("rows without a person")
                                                    : QuotedText::quoted(person.name));
        }
        if (mapped.size() > 1)
            return failure(err, QStringLiteral("%1 names %2 people without a profile (%3); --user stands for one: "
                                               "add profiles for the others first")
                                    .arg(source)
                                    .arg(mapped.size())
                                    .arg(mapped.join(QStringLiteral(", "))));
    }

    // Taken before apply, because the plan's records may be gone afterwards while the messages
    // still need their number.
    const qint64 newRows = qint64(plan.records.size());
    const qint64 refused = qint64(plan.refused.size());
    out << "Read " << plural(plan.rowsRead, "row", "rows") << " from " << source << ": " << newRows << " new, "
        << plan.duplicates << (plan.duplicates == 1 ? " duplicate" : " duplicates") << " skipped, " << refused
        << " not understood\n";
    // Flushed before the first line goes to err, so that the summary comes ahead of the details
    // when both streams end at one terminal.
    out.flush();
    for (qsizetype i = 0; i < qsizetype(plan.refused.size()) && i < ListedRows; ++i) {
        const RecordsImport::RowError& row = plan.refused[std::size_t(i)];
        err << "zelvora: line " << row.line << ": " << QuotedText::escaped(row.why) << '\n';
    }
    // With 25 such rows, 20 are listed and this line reports "5 more rows".
    if (refused > ListedRows)
        err << "zelvora: ... and " << plural(refused - ListedRows, "more row", "more rows") << " not understood\n";
    for (const RecordsImport::UnknownPerson& person : std::as_const(plan.unknownPersons)) {
        // An empty profile means that nobody was chosen for this person's rows, so the hint to use
        // --user applies.
        if (person.profile.isEmpty() && person.rows > 0)
            err << "zelvora: no profile for "
                << (person.name.isEmpty() ? QStringLiteral("the rows without a person") : QuotedText::quoted(person.name))
                << " (" << plural(person.rows, "row", "rows") << "): give --user NAME to add them to a profile\n";
    }
    err.flush();

    // Rows that were refused don't stop the others from being stored; they only change the final
    // status, for a dry run as well.
    const int status = refused > 0 ? Refused : 0;
    if (dryRun) {
        out << "Dry run: nothing written\n";
        out.flush();
        return status;
    }
    if (newRows == 0)
        return status;

    bool stored = false;
    try {
        CommandProgress progress(QStringLiteral("Writing %1").arg(QuotedText::quoted(stores.days.path())));
        // A false result means that the progress callback stopped the import; trouble with a file
        // arrives as a FileError instead.
        stored = RecordsImport::apply(plan, stores.users, stores.days,
                                      [&](qint64 done, qint64 total) { return progress.update(done, total); },
                                      fileName);
    } catch (const FileError& error) {
        // The day records go first; only the counts can fail after them.
        if (plan.records.empty()) {
            // The plan had at least one record when apply was called, so an empty list here means
            // that apply has already stored them. The message therefore must not say that nothing
            // was imported.
            err << "zelvora: imported " << plural(newRows, "record", "records") << ", but cannot count them in "
                << QuotedText::quoted(stores.users.path()) << ": " << QuotedText::escaped(error.text()) << '\n';
            err.flush();
            return Failed;
        }
        // The error may not name a file; the day records are then the one reported.
        const QString path = error.file().isEmpty() ? stores.days.path() : error.file();
        return failure(err, QStringLiteral("cannot write %1: %2").arg(QuotedText::quoted(path), QuotedText::escaped(error.text())));
    }
    if (!stored)
        return failure(err, QStringLiteral("the import was cancelled; nothing written"));
    out << "Imported " << plural(newRows, "record", "records") << " into " << QuotedText::quoted(stores.days.path())
        << '\n';
    out.flush();
    return status;
}

} // namespace ImportCommand
