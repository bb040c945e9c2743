// The program run as a process of its own picks its language from the environment's locale, as
// a user's session sets it: the exports' words and names, and its refusals.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct Outcome {
    int exitCode = -1;
    QString err;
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

} // namespace
