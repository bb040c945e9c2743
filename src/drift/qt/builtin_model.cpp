// The default model of the catalogue, for the callers that draw one model only.

#include "catalogue.h"

namespace drift {

const Model& Model::builtIn() {
    return Catalogue::model(Catalogue::defaultModel());
}

} // namespace drift
