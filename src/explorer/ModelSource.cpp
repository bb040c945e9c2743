#include "explorer/ModelSource.h"

#include "drift/model.h"

namespace explorer {

const drift::Model& builtInModel() {
    return drift::Model::builtIn();
}

} // namespace explorer
