// The program in the user's language: its own translation and Qt's, picked by the locale.
#pragma once

#include <QLocale>
#include <QString>

namespace i18n {

// Installs on the running application the program's translation for `locale` and Qt's own for
// its standard dialogs, replacing any installed before, and makes `locale` the default for
// numbers. The system locale follows LC_ALL, LC_MESSAGES and LANG (and LANGUAGE for a list of
// preferences). Returns the language installed ("de", "es"), or an empty string when the program
// stays in English: for "C", for English and for a language it has no translation for. Call it
// once the application object exists and before any text is shown.
QString installTranslations(const QLocale& locale = QLocale::system());

// The language installTranslations() installed last ("de", "es"), or an empty string while the
// program is in English.
QString installedLanguage();

} // namespace i18n
