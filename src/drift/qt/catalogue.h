// The plate models the program carries: who made each, how far back it goes, and the model itself,
// unpacked the first time it is asked for.
#pragma once

#include "drift/model.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace drift {

// What the program says about a model without loading it.
struct ModelInfo {
    QString id; // as typed on the command line: "merdith2021"
    // For a menu, in English: "Merdith et al. 2021: Neoproterozoic to today"; the user's language
    // is QCoreApplication::translate("Catalogue", title).
    QString title;
    QString citation;      // the full reference, as the data's README gives it
    QString shortCitation; // "Merdith et al. (2021)"
    // The oldest age the model is published for (Ma): offer ages from here to the present.
    // The data may reach further (Model::oldestAge()); the published span is what is shown.
    double span = 0;
};

// The models built into the program; the first is the default. Listing them loads none.
class Catalogue {
public:
    static std::span<const ModelInfo> models();
    static const ModelInfo& defaultModel();
    // nullptr for an id the program does not carry.
    static const ModelInfo* find(QStringView id);
    // Every id in the catalogue's order, for messages such as "use one of: ...".
    static QStringList ids();

    // The model itself, unpacked on the first call for its id and kept for the life of the
    // program; safe to call from several threads at once. nullptr for an unknown id; throws
    // ModelError if the packed model is damaged (and again on the next call).
    static const Model* model(QStringView id);
    // `info` is one of models() (not a copy: a copy throws ModelError).
    static const Model& model(const ModelInfo& info);
    // Whether model() has already unpacked it: choosing it again costs nothing.
    static bool isLoaded(const ModelInfo& info);

    // The packed bytes the program carries for the model, as Model::unpack reads them.
    static QByteArray packed(const ModelInfo& info);
};

} // namespace drift
