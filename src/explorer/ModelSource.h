// Where the explorer gets its plate model from.
#pragma once

#include <functional>

namespace drift {
class Model;
}

namespace explorer {

// Answers the model to draw from, or throws (a std::exception) with the
// reason it cannot be read.
using ModelLoader = std::function<const drift::Model&()>;

// The model built into the program.
const drift::Model& builtInModel();

} // namespace explorer
