// The data the core's tests read: files of the source tree, read here and handed to the core as
// bytes, as a shell hands them over.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace core_test {

// A file of the source tree, by its path from the tree's root.
inline std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(CORE_TEST_SOURCE_DIR) + "/" + path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::uint8_t> sourceBytes(const std::string& path) {
    const std::string text = sourceFile(path);
    return {text.begin(), text.end()};
}

inline constexpr const char* kMatthewsRotations =
    "tools/mapgen/data/Matthews_etal_PMAG_PacificCorrected_fixed_crossovers.rot";
inline constexpr const char* kMerdithRotations =
    "data/models/merdith2021/1000_0_rotfile_Merdith_et_al.rot";
inline constexpr const char* kPaleomapRotations = "data/models/paleomap/PALEOMAP_PlateModel.rot";

} // namespace core_test
