// The catalogue's one table. It lives with the packed models (the library pangeo_drift_model),
// which the build makes from data/models/ and tools/mapgen/data/ under these ids.

#include "catalogue.h"

#include "io.h"

#include <QFile>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace drift {

namespace {

constexpr std::size_t kModels = 3;

// The only place that names a model's ages; its plates are in its data alone.
const std::array<ModelInfo, kModels>& table() {
    static const std::array<ModelInfo, kModels> models{{
        {QStringLiteral("matthews2016"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Matthews et al. 2016: late Paleozoic to today")),
         QStringLiteral("Matthews, K. J., Maloney, K. T., Zahirovic, S., Williams, S. E., Seton, "
                        "M., and M\u00fcller, R. D. (2016). Global plate boundary evolution and "
                        "kinematics since the late Paleozoic. Global and Planetary Change 146, "
                        "226\u2013250. doi:10.1016/j.gloplacha.2016.10.002"),
         QStringLiteral("Matthews et al. (2016)"), 410},
        {QStringLiteral("merdith2021"),
         QStringLiteral(
             QT_TRANSLATE_NOOP("Catalogue", "Merdith et al. 2021: Neoproterozoic to today")),
         QStringLiteral("Merdith, A. S., Williams, S. E., Collins, A. S., Tetley, M. G., Mulder, "
                        "J. A., Blades, M. L., Young, A., Armistead, S. E., Cannon, J., Zahirovic, "
                        "S., and M\u00fcller, R. D. (2021). Extending full-plate tectonic models "
                        "into deep time: Linking the Neoproterozoic and the Phanerozoic. "
                        "Earth-Science Reviews 214, 103477. doi:10.1016/j.earscirev.2020.103477"),
         QStringLiteral("Merdith et al. (2021)"), 1000},
        {QStringLiteral("paleomap"),
         QStringLiteral(QT_TRANSLATE_NOOP("Catalogue", "PALEOMAP (Scotese 2016): Tonian to today")),
         QStringLiteral("Scotese, C. R. (2016). PALEOMAP PaleoAtlas for GPlates and the "
                        "PaleoData Plotter Program. PALEOMAP Project."),
         QStringLiteral("Scotese (2016)"), 750},
    }};
    return models;
}

// One per row of the table: the model once unpacked.
struct Slot {
    std::once_flag once;
    std::unique_ptr<const Model> model;
    std::atomic<bool> loaded{false};
};

Slot& slotOf(const ModelInfo& info) {
    static std::array<Slot, kModels> slots;
    const auto& models = table();
    const auto index = std::size_t(&info - models.data());
    if (index >= models.size())
        throw ModelError("not a model of the catalogue: " + info.id.toStdString());
    return slots[index];
}

QString resourceOf(const ModelInfo& info) {
    return QStringLiteral(":/drift/models/%1.bin").arg(info.id);
}

} // namespace

std::span<const ModelInfo> Catalogue::models() {
    return table();
}

const ModelInfo& Catalogue::defaultModel() {
    return table().front();
}

const ModelInfo* Catalogue::find(QStringView id) {
    for (const ModelInfo& info : table())
        if (info.id == id)
            return &info;
    return nullptr;
}

QStringList Catalogue::ids() {
    QStringList ids;
    for (const ModelInfo& info : table())
        ids << info.id;
    return ids;
}

QByteArray Catalogue::packed(const ModelInfo& info) {
    QFile file(resourceOf(info));
    if (!file.open(QIODevice::ReadOnly))
        throw ModelError("this build carries no plate model " + info.id.toStdString());
    return file.readAll();
}

const Model& Catalogue::model(const ModelInfo& info) {
    Slot& slot = slotOf(info);
    std::call_once(slot.once, [&] {
        try {
            Model model = qt::unpackModel(packed(info));
            model.setId(info.id.toStdString());
            slot.model = std::make_unique<const Model>(std::move(model));
        } catch (const ModelError& e) {
            throw ModelError("plate model " + info.id.toStdString() + ": " + e.what());
        }
        slot.loaded = true;
    });
    return *slot.model;
}

const Model* Catalogue::model(QStringView id) {
    const ModelInfo* info = find(id);
    return info ? &model(*info) : nullptr;
}

bool Catalogue::isLoaded(const ModelInfo& info) {
    return slotOf(info).loaded;
}

} // namespace drift
