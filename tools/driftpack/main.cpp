// driftpack: writes a packed plate model the program carries.
//
//   driftpack ROTATION-FILE COASTLINE-GEOJSON OUT
//
// Features on plates that have no rotation at any age are left out, and their plates named.

#include "drift/coastlines.h"
#include "drift/model.h"
#include "drift/qt/io.h"
#include "drift/rotation.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: driftpack ROTATION-FILE COASTLINE-GEOJSON OUT\n");
        return 2;
    }
    try {
        drift::RotationModel rotations = drift::qt::loadRotations(QString::fromLocal8Bit(argv[1]));
        std::vector<drift::Feature> features =
            drift::loadCoastlines(QString::fromLocal8Bit(argv[2]));
        if (const std::vector<int> left = drift::leaveOutUnrotated(rotations, features);
            !left.empty()) {
            std::string plates;
            for (const int plate : left)
                plates.append(1, ' ').append(std::to_string(plate));
            std::printf("driftpack: left out the coastlines of plates without rotations:%s\n",
                        plates.c_str());
        }
        const drift::Model model(std::move(rotations), std::move(features));
        const QByteArray packed = drift::qt::packModel(model);
        // Unpacked again before it is written, so that a model the program cannot read never
        // reaches it.
        drift::qt::unpackModel(packed);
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
