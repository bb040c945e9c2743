#include "translations.h"

#include <QFile>
#include <QXmlStreamReader>

#include <stdexcept>

namespace mapgen {

QHash<QString, QString> readTranslations(const QString& tsPath, const QString& context) {
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read translations " + tsPath.toStdString());
    QXmlStreamReader xml(&file);
    QHash<QString, QString> words;
    QString contextName, source, translation;
    bool usable = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"context") {
            contextName.clear();
        } else if (xml.name() == u"name") {
            contextName = xml.readElementText();
        } else if (xml.name() == u"message") {
            source.clear();
            translation.clear();
            usable = false;
        } else if (xml.name() == u"source") {
            source = xml.readElementText();
        } else if (xml.name() == u"translation") {
            const QStringView type = xml.attributes().value("type");
            usable = type.isEmpty();
            translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (usable && contextName == context && !translation.isEmpty())
                words.insert(source, translation);
        }
    }
    if (xml.hasError())
        throw std::runtime_error("translations " + tsPath.toStdString() + ": " +
                                 xml.errorString().toStdString());
    return words;
}

std::vector<EraSettings> translated(std::vector<EraSettings> eras,
                                    const QHash<QString, QString>& words) {
    const auto wordsFor = [&](const QString& text, const EraSettings& era) {
        const auto found = words.constFind(text);
        if (found == words.constEnd())
            throw std::runtime_error(era.file.toStdString() + ": \"" + text.toStdString() +
                                     "\" has no finished translation in context " +
                                     kLetteringContext);
        return *found;
    };
    for (EraSettings& era : eras) {
        for (CaptionLine& line : era.caption)
            line.text = wordsFor(line.text, era);
        for (Label& label : era.labels)
            label.lines = wordsFor(label.lines.join(u'\n'), era).split(u'\n');
    }
    return eras;
}

} // namespace mapgen
