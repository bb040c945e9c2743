// The committed topologies of the default model and its rotations, read once.
#pragma once

#include "plates/Resolver.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plates_test {

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> bytesOf(const std::string& s) {
    return {s.begin(), s.end()};
}

struct DefaultModel {
    plates::Topology topology;
    plates::Rotations rotations;
    plates::Resolver resolver{topology, rotations};

    DefaultModel()
        : topology(plates::Topology::unpack(
              bytesOf(readFile(std::string(PLATES_DATA_DIR) + "/matthews2016.bin")))),
          rotations(plates::Rotations::parse(readFile(PLATES_ROTATION_FILE))) {}

    static const DefaultModel& get() {
        static const DefaultModel model;
        return model;
    }
};

} // namespace plates_test
