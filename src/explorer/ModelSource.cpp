#include "explorer/ModelSource.h"

#include <cstddef>

namespace explorer {

// Stand-in until the drift engine joins the build, when this becomes
// drift::Model::builtIn(): the map view that goes with it never looks inside
// the model, so an empty placeholder serves.
const drift::Model& builtInModel() {
    alignas(std::max_align_t) static const unsigned char placeholder[64] = {};
    return *reinterpret_cast<const drift::Model*>(placeholder);
}

} // namespace explorer
