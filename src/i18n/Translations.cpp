#include "i18n/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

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

} // namespace

QString installTranslations(const QLocale& locale) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return {};
    removeTranslator(programTranslator);
    removeTranslator(qtTranslator);
    installed.clear();
    // Numbers the translations write with %L follow the same locale: "vor 1,5 Millionen Jahren".
    QLocale::setDefault(locale);

    // "C" and "POSIX" ask for the program's own words, whatever LANGUAGE lists (as gettext
    // reads it): Qt would take LANGUAGE alone.
    if (locale.language() == QLocale::C)
        return {};

    // The program's translations travel inside it (translations/*.ts, compiled at build time).
    auto* program = new QTranslator(application);
    if (!program->load(locale, QStringLiteral("pangeo"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
        delete program;
        return {};
    }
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

QString installedLanguage() {
    return installed;
}

} // namespace i18n
