/*
 * Keeps each person's goal in a hash filled from an ini file. The hash is never edited in place: a
 * change goes to the file through IniFile, and readFile() then builds the hash anew from what was
 * written. refresh() does the same when the file's identity differs from the one remembered.
 */
#include "GoalStore.h"

#include "FolderLock.h"
#include "IniFile.h"

#include <QLocale>

namespace {

const QString WeightKey = QStringLiteral("GoalWeight");
const QString DateKey = QStringLiteral("GoalDate");
const QString SetKey = QStringLiteral("GoalSet");
const QString RemindKey = QStringLiteral("RemindAfterDays");
const QString LastReminderKey = QStringLiteral("LastReminder");

// " Ann Lee" and "ann lee" both give "ann lee", so they share one goal.
QString keyOf(const QString& name)
{
    return name.trimmed().toCaseFolded();
}

QDate dateOf(const QString& text)
{
    // Empty or malformed text gives an invalid date, which textOf() writes as empty again.
    return QDate::fromString(text, Qt::ISODate);
}

QString textOf(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

PersonGoal parsed(const QList<QPair<QString, QString>>& keys)
{
    PersonGoal goal;
    for (const auto& [key, value] : keys) {
        if (key.compare(WeightKey, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const double weight = value.toDouble(&ok);
            // A hand-edited figure no scale gives is no goal: the ideal weight stands then.
            if (ok && weight > 0 && weight < 1000)
                goal.weight = weight;
        } else if (key.compare(DateKey, Qt::CaseInsensitive) == 0) {
            goal.date = dateOf(value);
        } else if (key.compare(SetKey, Qt::CaseInsensitive) == 0) {
            goal.set = dateOf(value);
        } else if (key.compare(RemindKey, Qt::CaseInsensitive) == 0) {
            // Text that is no number reads as 0, so no reminder; 400 becomes 365 and -5 becomes 0.
            goal.remindAfterDays = std::clamp(value.toInt(), 0, GoalStore::MaxRemindAfterDays);
        } else if (key.compare(LastReminderKey, Qt::CaseInsensitive) == 0) {
            goal.lastReminder = dateOf(value);
        }
    }
    return goal;
}

QList<IniFile::Entry> entriesOf(const QString& displayName, const PersonGoal& goal)
{
    // IniFile trims the section names it parses, so a name with outer blanks would never be found
    // again and each write would add another section.
    const QString section = displayName.trimmed();
    return {
        {section, WeightKey, goal.hasWeight() ? QString::number(goal.weight, 'g', QLocale::FloatingPointShortest) : QString()},
        {section, DateKey, textOf(goal.date)},
        {section, SetKey, textOf(goal.set)},
        {section, RemindKey, QString::number(std::clamp(goal.remindAfterDays, 0, GoalStore::MaxRemindAfterDays))},
        {section, LastReminderKey, textOf(goal.lastReminder)},
    };
}

} // namespace

GoalStore::GoalStore(QString path, QObject* parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

void GoalStore::readFile()
{
    // Taken before the contents: if the file changes during the read, the remembered identity is
    // the older one and the next refresh() reads again.
    const FileIdentity identity = FileIdentity::ofPath(m_path);
    QHash<QString, PersonGoal> goals;
    if (identity.isKnown()) {
        const IniFile ini(m_path);
        for (const QString& section : ini.sections(IniFile::Unreadable::Throws))
            goals.insert(keyOf(section), parsed(ini.readSection(section, IniFile::Unreadable::Throws)));
    }
    // Assigned only after every section was read, so an exception above leaves goals and identity
    // as they were.
    m_goals = std::move(goals);
    m_identity = identity;
    m_read = true;
}

void GoalStore::refresh()
{
    const FileIdentity now = FileIdentity::ofPath(m_path);
    // The second test keeps a file that was missing and still is from emitting changed() at each
    // call.
    if (m_read && (now == m_identity || (!now.isKnown() && !m_identity.isKnown())))
        return;
    readFile();
    emit changed();
}

PersonGoal GoalStore::goalOf(const QString& displayName) const
{
    return m_goals.value(keyOf(displayName));
}

void GoalStore::setGoal(const QString& displayName, const PersonGoal& goal)
{
    write(displayName, goal);
}

void GoalStore::setLastReminder(const QString& displayName, const QDate& day)
{
    PersonGoal goal = goalOf(displayName);
    goal.lastReminder = day;
    write(displayName, goal);
}

void GoalStore::write(const QString& displayName, const PersonGoal& goal)
{
    {
        // Not between another program's read of the file and its write.
        const FolderLock lock(m_path);
        IniFile(m_path).write(entriesOf(displayName, goal));
        // Reading back remembers the new file's identity, so the next refresh() doesn't take this
        // change for another program's. The lock ends with the block, before changed() goes out.
        readFile();
    }
    emit changed();
}

void GoalStore::moveGoal(const QString& oldName, const QString& newName)
{
    {
        const FolderLock lock(m_path);
        readFile();
        // A rename in letter case only, "ann lee" to "Ann Lee", stops here: both names mean the
        // same section, and emptying the old one would wipe the goal just written.
        if (!m_goals.contains(keyOf(oldName)) || keyOf(oldName) == keyOf(newName))
            return;
        // The old section stays in the file with empty values and RemindAfterDays=0, which reads
        // as a default goal.
        IniFile(m_path).write(entriesOf(newName, m_goals.value(keyOf(oldName))) + entriesOf(oldName, PersonGoal()));
        readFile();
    }
    emit changed();
}
