#include "io.h"

#include <QFile>

#include <string>

namespace drift::qt {

QByteArray readFile(const QString& path, const char* what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ModelError(std::string("cannot read ") + what + " " + path.toStdString());
    return file.readAll();
}

RotationModel parseRotations(QByteArrayView text) {
    return RotationModel::parse(textOf(text));
}

RotationModel loadRotations(const QString& path) {
    return parseRotations(readFile(path, "rotation file"));
}

Model unpackModel(QByteArrayView packed) {
    return Model::unpack(bytesOf(packed));
}

QByteArray packModel(const Model& model) {
    return toQt(model.pack());
}

std::uint32_t packedChecksum(QByteArrayView bytes) {
    return drift::packedChecksum(bytesOf(bytes));
}

QString idOf(const Model& model) {
    return QString::fromStdString(model.id());
}

QString nameOf(const Feature& feature) {
    return QString::fromStdString(feature.name);
}

} // namespace drift::qt
