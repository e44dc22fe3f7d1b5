#pragma once
// What the profiles frame decides before it stores anything.

#include <QString>
#include <QStringList>

namespace ProfileRules {

// A day record keeps 60 characters of its user's name; a longer display name would never find
// its records again.
inline constexpr int MaxDisplayName = 60;

// The message that refuses adding a profile from these fields, checked in a fixed order (listed
// already, no first name, a blank in the first name, too long a name); empty when it may be added.
// listed: the display names the frame shows.
QString addRefusal(const QString& firstName, const QString& lastName, const QStringList& listed);

// The message for an entry whose profile cannot be looked up by its display name.
QString notFoundMessage(const QString& entry);

// The confirmation before a profile is deleted.
QString deleteQuestion(const QString& entry);

} // namespace ProfileRules
