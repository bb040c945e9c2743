// driftpack: writes the packed plate model the program carries.
//
//   driftpack ROTATION-FILE COASTLINE-GEOJSON OUT

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/rotation.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: driftpack ROTATION-FILE COASTLINE-GEOJSON OUT\n");
        return 2;
    }
    try {
        const drift::Model model(drift::RotationModel::load(QString::fromLocal8Bit(argv[1])),
                                 drift::loadCoastlines(QString::fromLocal8Bit(argv[2])));
        const QByteArray packed = model.pack();
        // Unpacked again before it is written, so that a model the program cannot read never
        // reaches it.
        drift::Model::unpack(packed);
        QFile out(QString::fromLocal8Bit(argv[3]));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            out.write(packed) != packed.size() || !out.flush()) {
            std::fprintf(stderr, "driftpack: cannot write %s\n", argv[3]);
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "driftpack: %s\n", e.what());
        return 1;
    }
    return 0;
}
