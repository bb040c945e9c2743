// The catalogue for the desktop program: the core's table (drift/catalogue.h) with the packed
// models (the library pangeo_drift_model), which the build makes from data/models/ and
// tools/mapgen/data/ under its ids.

#include "catalogue.h"

#include "io.h"

#include "drift/catalogue.h"

#include <QFile>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>

namespace drift {

namespace {

constexpr std::size_t kModels = 3;

QString textOf(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The core's table (drift/catalogue.h) in Qt's strings.
const std::array<ModelInfo, kModels>& table() {
    static const std::array<ModelInfo, kModels> models = [] {
        const auto entries = catalogue();
        if (entries.size() != kModels)
            throw ModelError("the catalogue's table and its slots differ");
        std::array<ModelInfo, kModels> infos;
        for (std::size_t i = 0; i < kModels; ++i)
            infos[i] = {textOf(entries[i].id), textOf(entries[i].title),
                        textOf(entries[i].citation), textOf(entries[i].shortCitation),
                        entries[i].span};
        return infos;
    }();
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
