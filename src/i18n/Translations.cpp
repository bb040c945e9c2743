#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <cstdlib>

namespace i18n {

namespace {

// The translators installed last, owned by the application object.
QPointer<QTranslator> programTranslator;
QPointer<QTranslator> qtTranslator;
QString installed;

void removeTranslator(QPointer<QTranslator>& translator) {
    if (!translator)
        return;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

// A locale's name without its codeset and modifier: "de_DE.UTF-8@euro" is "de_DE".
QString withoutCodeset(const QString& name) {
    return name.section(u'.', 0, 0).section(u'@', 0, 0);
}

QString variable(const char* name) {
    return QString::fromLocal8Bit(std::getenv(name));
}

// Installs the first of `wanted` that the program speaks, numbers following it.
QString installFirst(const QList<QLocale>& wanted) {
    removeTranslator(programTranslator);
    removeTranslator(qtTranslator);
    installed.clear();
    QCoreApplication* application = QCoreApplication::instance();
    for (const QLocale& locale : wanted) {
        // A name the program cannot read as a language is passed over.
        if (locale.language() == QLocale::C || locale.language() == QLocale::AnyLanguage)
            continue;
        // English is the program's own words: chosen before any language listed after it.
        if (locale.language() == QLocale::English) {
            QLocale::setDefault(locale);
            return {};
        }
        if (!application)
            continue;
        // The program's translations travel inside it (translations/*.ts, compiled at build
        // time).
        auto* program = new QTranslator(application);
        if (!program->load(locale, QStringLiteral("pangeo"), QStringLiteral("_"),
                           QStringLiteral(":/i18n"))) {
            delete program;
            continue;
        }
        // Numbers the translations write with %L follow the same locale: "vor 1,5 Millionen
        // Jahren".
        QLocale::setDefault(locale);
        QCoreApplication::installTranslator(program);
        programTranslator = program;

        // Qt's own, for the buttons of its standard dialogs, where the system has them.
        auto* qt = new QTranslator(application);
        if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt);
            qtTranslator = qt;
        } else {
            delete qt;
        }
        installed = QLocale::languageToCode(QLocale(program->language()).language());
        return installed;
    }
    // None spoken: the program's own words, with numbers as the C locale writes them.
    QLocale::setDefault(QLocale::c());
    return {};
}

} // namespace

QStringList preferredLanguages() {
    QString own;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        own = variable(name);
        if (!own.isEmpty())
            break;
    }
    own = withoutCodeset(own);
    if (own.isEmpty() || own == QLatin1String("C") || own == QLatin1String("POSIX"))
        return {};
    QStringList languages;
    for (const QString& listed : variable("LANGUAGE").split(u':', Qt::SkipEmptyParts))
        languages.append(withoutCodeset(listed));
    languages.append(own);
    return languages;
}

QString installTranslations() {
    QList<QLocale> wanted;
    for (const QString& name : preferredLanguages())
        wanted.append(QLocale(name));
    return installFirst(wanted);
}

QString installTranslations(const QLocale& locale) {
    if (locale.language() == QLocale::C)
        return installFirst({});
    QList<QLocale> wanted;
    for (const QString& name : locale.uiLanguages())
        wanted.append(QLocale(name));
    return installFirst(wanted);
}

QString installedLanguage() {
    return installed;
}

} // namespace i18n
