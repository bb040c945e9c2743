#pragma once

// The engine's inputs and outputs for the desktop program: files and Qt's byte arrays handed over
// as the plain bytes and text the engine reads, and what it writes handed back.

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/rotation.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace drift::qt {

inline std::span<const std::uint8_t> bytesOf(QByteArrayView bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), std::size_t(bytes.size())};
}
inline std::string_view textOf(QByteArrayView bytes) {
    return {bytes.data(), std::size_t(bytes.size())};
}
inline QByteArray toQt(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())};
}

// The whole of a file. Throws ModelError naming `what` and the file when it cannot be read.
QByteArray readFile(const QString& path, const char* what);

// A rotation file's text (RotationModel::parse), from bytes or from a file.
RotationModel parseRotations(QByteArrayView text);
RotationModel loadRotations(const QString& path);

// A packed model (Model::unpack, Model::pack) as Qt's bytes.
Model unpackModel(QByteArrayView packed);
QByteArray packModel(const Model& model);
// packedChecksum over Qt's bytes.
std::uint32_t packedChecksum(QByteArrayView bytes);

// The model's catalogue id, as the desktop program names its resources.
QString idOf(const Model& model);
// The feature's name.
QString nameOf(const Feature& feature);

} // namespace drift::qt

namespace drift {

// Reads a GeoJSON FeatureCollection of Polygon and MultiPolygon features carrying PLATEID1 and
// FROMAGE: the coastlines the build packs into each model. Throws ModelError for anything else.
std::vector<Feature> parseCoastlines(const QByteArray& json);
std::vector<Feature> loadCoastlines(const QString& path);

} // namespace drift
