#include "ModelFixture.h"

#include "drift/coastlines.h"
#include "drift/qt/io.h"

#include <QDir>

const drift::Model& pictureModel() {
    static const drift::Model model = [] {
        const QDir data(QStringLiteral(MAP_TEST_DATA_DIR));
        return drift::Model(
            drift::qt::loadRotations(
                data.filePath("Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot")),
            drift::loadCoastlines(data.filePath("Matthews2016_coastlines.geojson")));
    }();
    return model;
}
