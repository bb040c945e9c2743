#pragma once

#include <stdexcept>
#include <string>

namespace drift {

// Anything wrong with the plate model's data: a rotation file or coastline file that cannot be
// read, a packed model that is damaged, a chain of fixed plates that loops. The message says
// what and where, in words a user can pass on.
class ModelError : public std::runtime_error {
public:
    explicit ModelError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace drift
