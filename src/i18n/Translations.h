// The program in the user's language: its own translation and Qt's, picked by the locale.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace i18n {

// The languages the environment asks the program's words in, most wanted first, as locale names
// ("de_AT", "es", "en"). One rule: under the C locale (C, POSIX and C.UTF-8 alike, whatever the
// codeset) none, so that `LC_ALL=C` gives the program's own words to a script whatever LANGUAGE
// holds; otherwise each language LANGUAGE lists, in order, then the locale's own (the first set
// of LC_ALL, LC_MESSAGES and LANG; unset, the C locale).
QStringList preferredLanguages();

// Installs on the running application the program's translation for the first of the preferred
// languages that the program speaks (English, its own words, among them: English listed before a
// translated language keeps English), and Qt's own for its standard dialogs, replacing any
// installed before; numbers follow the language chosen. Returns the language installed ("de",
// "es"), or an empty string when the program stays in English: under the C locale, for English
// first, and when no language listed has a translation. Call it once the application object
// exists and before any text is shown.
QString installTranslations();
// The same for one locale and the languages it names (its uiLanguages()), in order.
QString installTranslations(const QLocale& locale);

// The language installTranslations() installed last ("de", "es"), or an empty string while the
// program is in English.
QString installedLanguage();

} // namespace i18n
