// The program run as a process of its own picks its language from the environment's locale, as
// a user's session sets it: the exports' words and names, and its refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

// Starts the program with no display and with the locale variables given, none other.
void start(QProcess& process, const QStringList& locale, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LC_ALL",
                             "LC_MESSAGES", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (const QString& assignment : locale)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PANGEO_EXECUTABLE), arguments);
}

Outcome finish(QProcess& process) {
    Outcome run;
    if (!process.waitForFinished(50000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

TEST(LanguageProcess, TheLocalePicksTheLanguageOfTheExportsAndTheirRefusals) {
    const struct {
        QStringList locale;
        const char *present, *northAmerica, *cannotWrite;
    } cases[] = {
        {{"LANG=de_DE.UTF-8"}, "Heute. Plattenmodell", "NORDAMERIKA", "kann nicht geschrieben"},
        {{"LANG=es_ES.UTF-8"},
         "Actualidad. Modelo de placas",
         "AMÉRICA DEL NORTE",
         "no se puede escribir"},
        // LC_ALL overrides LANG, as everywhere on the system.
        {{"LANG=es_ES.UTF-8", "LC_ALL=de_DE.UTF-8"},
         "Heute",
         "NORDAMERIKA",
         "kann nicht geschrieben"},
        // LANGUAGE lists the languages preferred for messages; under "C" it is not read.
        {{"LANG=en_US.UTF-8", "LANGUAGE=es:de"},
         "Actualidad",
         "AMÉRICA DEL NORTE",
         "no se puede escribir"},
        {{"LANG=C", "LANGUAGE=de"}, "Present day. Plate model", "NORTH AMERICA", "cannot write"},
        {{"LANG=C"}, "Present day. Plate model", "NORTH AMERICA", "cannot write"},
        {{"LANG=fr_FR.UTF-8"}, "Present day. Plate model", "NORTH AMERICA", "cannot write"},
        {{}, "Present day. Plate model", "NORTH AMERICA", "cannot write"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.join(u' ').toStdString());
        // A map written and one refused, side by side.
        const QString svg = folder.filePath(QStringLiteral("map-%1.svg").arg(&c - cases));
        QProcess writing, refusing;
        start(writing, c.locale, {"--export", svg, "--size", "300x150"});
        start(
            refusing, c.locale,
            {"--export", folder.filePath(QStringLiteral("no/such/map.png")), "--size", "300x150"});
        const Outcome written = finish(writing);
        const Outcome refused = finish(refusing);

        ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
        QFile file(svg);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.present)));
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.northAmerica)));

        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_TRUE(refused.err.contains(QString::fromUtf8(c.cannotWrite)))
            << refused.err.toStdString();
    }
}

// The command line's help, its refusals and its warnings follow the locale too, in UTF-8, with the
// options as typed. The warnings come before the program finds it has no display to open its
// window on, in the same language.
TEST(LanguageProcess, TheCommandLineSpeaksTheLanguageOfTheLocale) {
    const struct {
        const char* lang;
        const char *help, *refusal, *modelRefusal, *warning;
    } cases[] = {
        {"LANG=es_ES.UTF-8", "imprime esta ayuda y termina",
         "--age admite un número entero de millones de años de 0 a 410 (la edad más antigua de "
         "matthews2016), no 'abc'",
         "--model admite uno de matthews2016, merdith2021, paleomap, no 'x'",
         "se ignora el argumento desconocido '-reverse'"},
        {"LANG=de_DE.UTF-8", "diese Hilfe ausgeben und beenden",
         "--age erwartet eine ganze Zahl von Millionen Jahren von 0 bis 410 (der Zeitraum von "
         "matthews2016), nicht 'abc'",
         "--model erwartet eines von matthews2016, merdith2021, paleomap, nicht 'x'",
         "unbekanntes Argument '-reverse' wird ignoriert"},
        {"LANG=C", "print this help and exit",
         "--age takes a whole number of million years from 0 to 410 (the span of matthews2016), "
         "not 'abc'",
         "--model takes one of matthews2016, merdith2021, paleomap, not 'x'",
         "ignoring unknown argument '-reverse'"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        const QStringList locale{QString::fromLatin1(c.lang)};
        QProcess help, refusing, refusingModel, window;
        start(help, locale, {"--help"});
        start(refusing, locale, {"--age", "abc", "--export", folder.filePath("x.png")});
        start(refusingModel, locale, {"--model", "x", "--export", folder.filePath("x.png")});
        start(window, locale, {"-reverse"});
        const Outcome helped = finish(help);
        const Outcome refused = finish(refusing);
        const Outcome refusedModel = finish(refusingModel);
        const Outcome opened = finish(window);

        EXPECT_EQ(helped.exitCode, 0);
        EXPECT_TRUE(helped.out.contains(QString::fromUtf8(c.help))) << helped.out.toStdString();
        for (const char* option :
             {"--explore", "--age AGE", "--export FILE", "--size WxH", "--view map|world|globe",
              "--centre LON", "--where NAME", "--model ID", "--compare ID", "--list-models"})
            EXPECT_TRUE(helped.out.contains(QLatin1String(option))) << option;
        for (const QString& line : helped.out.split(u'\n'))
            EXPECT_LE(line.size(), 79) << line.toStdString();

        EXPECT_EQ(refused.exitCode, 2);
        EXPECT_EQ(refused.err, QStringLiteral("pangeo: ") + QString::fromUtf8(c.refusal) + u'\n')
            << refused.err.toStdString();
        EXPECT_EQ(refusedModel.exitCode, 2);
        EXPECT_EQ(refusedModel.err,
                  QStringLiteral("pangeo: ") + QString::fromUtf8(c.modelRefusal) + u'\n')
            << refusedModel.err.toStdString();
        EXPECT_TRUE(QDir(folder.path()).isEmpty());

        const QStringList lines = opened.err.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(opened.exitCode, 1);
        ASSERT_EQ(lines.size(), 2) << opened.err.toStdString();
        EXPECT_EQ(lines[0], QStringLiteral("pangeo: ") + QString::fromUtf8(c.warning));
        EXPECT_TRUE(lines[1].contains(QLatin1String("no display")));
    }
}

// LANGUAGE is followed in order, the first language the program speaks winning, English among
// them; under the C locale, whatever its codeset, the program keeps English.
TEST(LanguageProcess, LanguageIsFollowedInOrderAndEveryCLocaleKeepsEnglish) {
    const char* english = "print this help and exit";
    const char* german = "diese Hilfe ausgeben und beenden";
    const char* spanish = "imprime esta ayuda y termina";
    const struct {
        QStringList locale;
        const char* help;
    } cases[] = {
        {{"LANG=de_DE.UTF-8", "LANGUAGE=en:es"}, english},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=xx:es"}, spanish},
        {{"LANG=en_US.UTF-8", "LANGUAGE=fr:de_AT:es"}, german},
        {{"LANG=es_ES.UTF-8", "LANGUAGE=fr"}, spanish},
        {{"LANG=de_DE.UTF-8", "LANGUAGE=en_GB"}, english},
        {{"LANG=de_DE.UTF-8", "LC_MESSAGES=es_ES.UTF-8"}, spanish},
        {{"LANG=C", "LANGUAGE=de"}, english},
        {{"LANG=C.UTF-8", "LANGUAGE=de"}, english},
        {{"LANG=de_DE.UTF-8", "LC_ALL=C.utf8", "LANGUAGE=es"}, english},
        {{"LANG=POSIX", "LANGUAGE=es"}, english},
        {{"LANGUAGE=de"}, english},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.join(u' ').toStdString());
        QProcess help;
        start(help, c.locale, {"--help"});
        const Outcome run = finish(help);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.help))) << run.out.toStdString();
    }
}

} // namespace
