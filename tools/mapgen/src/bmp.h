#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace mapgen {

// A 24-bit Windows BMP: 14-byte file header, 40-byte information header, no colour table,
// bottom row first, rows padded with zero bytes to a multiple of four, 2834 pixels per metre.
QByteArray encodeBmp(const QImage& image);

// Writes the encoding to a file; throws std::runtime_error on failure.
void writeBmp(const QImage& image, const QString& path);

} // namespace mapgen
