// Feeds arbitrary bytes to the reader of packed plate topologies. Anything may be refused with a
// DataError; nothing may crash or read past the bytes given, and topologies that are accepted
// must pack to the same bytes and resolve at a few ages with a small rotation model.
#include "plates/Resolver.h"
#include "plates/Topology.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    plates::Topology topology;
    try {
        topology = plates::Topology::unpack(bytes);
    } catch (const plates::DataError&) {
        return 0;
    }
    const auto packed = topology.pack();
    if (packed.size() != size || !std::equal(packed.begin(), packed.end(), data))
        __builtin_trap();
    // A few plates that move, and one whose chain of fixed plates loops.
    static const plates::Rotations rotations({
        {101, 0, 90, 0, 0, 0},
        {101, 100, 10, 20, 30, 0},
        {201, 0, 90, 0, 0, 101},
        {201, 100, -40, 60, 25, 101},
        {301, 0, 90, 0, 0, 302},
        {302, 0, 90, 0, 0, 301},
    });
    const plates::Resolver resolver(topology, rotations);
    for (const double age : {0.0, 1.0, 50.0})
        (void)resolver.resolve(age).plateAt(plates::fromLatLon(10, 10));
    return 0;
}
