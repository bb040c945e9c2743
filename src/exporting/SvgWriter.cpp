// SVG drawings: the map drawn into a drawing in memory, its names given in its description as
// words, and written whole.
#include "exporting/MapExport.h"
#include "exporting/SaveFile.h"

#include "map/AgeCaption.h"
#include "map/GeologicTime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QSvgGenerator>

namespace exporting {

QString writeSvg(const QString& path, const MapRequest& request, const Progress& progress) {
    if (QString error = checkSize(request.size); !error.isEmpty())
        return error;
    if (QString error = targetError(path); !error.isEmpty())
        return error;
    // Drawn into memory first, before the file is opened: the generator reports no write errors
    // of its own.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    map::MapRenderer renderer;
    const drift::ModelInfo* compared = request.compare ? request.compareInfo : nullptr;
    {
        QSvgGenerator generator;
        generator.setOutputDevice(&buffer);
        generator.setSize(request.size);
        generator.setViewBox(QRect(QPoint(0, 0), request.size));
        generator.setResolution(96);
        generator.setTitle(map::ageInWords(request.age));
        generator.setDescription(description(request.age, request.info, compared));
        QPainter painter(&generator);
        paintRequest(painter, request, renderer);
        painter.end();
    }
    QByteArray svg = buffer.data();
    // The names are lettered as outlines; the description gives them as words as well.
    const QStringList names = renderer.letteredNames();
    if (!names.isEmpty()) {
        const QByteArray words = (QCoreApplication::translate("MapExport", ". Names: %1")
                                      .arg(names.join(QStringLiteral(", ")))
                                      .toHtmlEscaped())
                                     .toUtf8();
        const qsizetype end = svg.indexOf("</desc>");
        if (end >= 0)
            svg.insert(end, words);
    }
    int done = 1;
    if (progress && !progress(done, 1))
        return cancelledMessage();
    QSaveFile file(path);
    if (QString error = openForSaving(file); !error.isEmpty())
        return error;
    SaveSink sink(file, asking(progress, done, 1));
    if (sink.stopped())
        return giveUp(file, sink, QString());
    if (sink.write(svg) != svg.size())
        return giveUp(
            file, sink,
            QCoreApplication::translate("MapExport", "the drawing was not written whole"));
    return commit(file, sink);
}

} // namespace exporting
