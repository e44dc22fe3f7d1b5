#pragma once
// The program's texts and Qt's own (its dialogs' buttons) in the person's language. English is the
// texts as written, so it needs no catalogue.

#include <QLocale>

namespace Translations {

// Installs the catalogues of the locale's first language that has one, for the running
// application; true when the program's own catalogue was found. Call once, after the application
// object is made.
bool install(const QLocale& locale);
// install() for the system's locale, unless the C library's messages locale (LC_ALL, LC_MESSAGES,
// LANG) is C or POSIX, as scripts and tests run the program: then it stays English whatever
// LANGUAGE says, as the C library's own messages do, where Qt alone would take LANGUAGE.
bool installForSystem();

} // namespace Translations
