// Writes the application icon as PNG files laid out as a hicolor icon theme:
//   icongen --name ID --out DIR      writes DIR/hicolor/NxN/apps/ID.png
#include "IconArt.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QString name;
    QString out;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == "--name")
            name = args[i + 1];
        else if (args[i] == "--out")
            out = args[i + 1];
    }
    if (name.isEmpty() || out.isEmpty() || args.size() != 5) {
        std::fprintf(stderr, "usage: icongen --name ID --out DIR\n");
        return 2;
    }
    for (int size : icongen::ThemeSizes()) {
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(out).arg(size);
        const QString file = dir + "/" + name + ".png";
        if (!QDir().mkpath(dir) || !icongen::DrawIcon(size).save(file, "PNG")) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
