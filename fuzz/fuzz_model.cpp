// Feeds arbitrary bytes to the packed plate model's reader, as given and sealed again with a
// checksum that matches (so that the reader's own checks, not the checksum, meet the damage).
// Anything may be refused with a ModelError; nothing may crash or read past the bytes given, and a
// model that is accepted must pack and unpack to itself and answer where its plates are.
#include "drift/model.h"
#include "drift/qt/io.h"
#include "drift/rotation.h"

#include <QByteArray>
#include <QtEndian>

#include <cstddef>
#include <cstdint>

namespace {

void tryModel(QByteArrayView bytes) {
    drift::Model model;
    try {
        model = drift::qt::unpackModel(bytes);
    } catch (const drift::ModelError&) {
        return;
    }
    const QByteArray packed = drift::qt::packModel(model);
    if (drift::qt::packModel(drift::qt::unpackModel(packed)) != packed)
        __builtin_trap();
    const drift::PlateRotations rotations(model.rotations(), model.oldestAge() / 2);
    for (const int plate : model.rotations().plates())
        (void)rotations.of(plate);
    (void)model.plateAt({10, 10});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    tryModel(bytes);
    if (size >= 4) {
        QByteArray sealed = bytes.first(bytes.size() - 4).toByteArray();
        const quint32 sum = qToLittleEndian(drift::qt::packedChecksum(sealed));
        sealed.append(reinterpret_cast<const char*>(&sum), sizeof sum);
        tryModel(sealed);
    }
    return 0;
}
