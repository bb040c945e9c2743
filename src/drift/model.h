#pragma once

#include "coastlines.h"
#include "error.h"
#include "rotation.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace drift {

// The plate model the program draws: the finite rotations and the present-day coastlines on
// their plates, with what every frame needs worked out once (the coastlines as unit vectors).
class Model {
public:
    Model() = default;
    // Throws ModelError when a chain of fixed plates loops.
    Model(RotationModel rotations, std::vector<Feature> features);

    // Reads a model written by pack(). Throws ModelError with a readable message for anything
    // damaged: wrong magic or version, a checksum that does not match, bytes missing or left
    // over, counts beyond the bytes present, coordinates that are not numbers or out of range,
    // fixed-plate chains that loop.
    static Model unpack(std::span<const std::uint8_t> packed);
    // The compact little-endian form unpack() reads.
    std::vector<std::uint8_t> pack() const;

    // The catalogue's default model, unpacked on the first call. Throws ModelError if it is
    // damaged. Defined by the shell that carries the packed models (on the desktop, the library
    // pangeo_drift_model).
    static const Model& builtIn();

    const RotationModel& rotations() const { return rotations_; }
    const std::vector<Feature>& features() const { return features_; }

    // The catalogue's id of the model ("merdith2021"), by which what goes with it (the names the
    // map letters) is found; empty for a model read from elsewhere.
    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }

    // The oldest age the model reaches: up to it, every coastline that exists is placed.
    double oldestAge() const { return oldestAge_; }

    // The plate whose present-day land holds the point (inside a coastline polygon and not in one
    // of its lakes); empty at sea.
    std::optional<int> plateAt(GeoPoint presentDay) const;
    // The same among the features that exist at `age`: where the model places the point then.
    std::optional<int> plateAt(GeoPoint presentDay, double age) const;

    // Every ring of every feature in one list: feature by feature, polygon by polygon, each
    // polygon's exterior ring (ring 0) before its lakes.
    struct RingEntry {
        int feature = 0;
        int polygon = 0;
        int ring = 0;
        std::size_t first = 0; // into the model's list of vertices
        std::size_t count = 0;
    };
    const std::vector<RingEntry>& rings() const { return rings_; }
    // The ring's points as unit vectors.
    std::span<const Vec3> vectors(const RingEntry& ring) const {
        return {vectors_.data() + ring.first, ring.count};
    }
    std::size_t vertexCount() const { return vectors_.size(); }
    // The position of each feature's plate in rotations().plates(), or -1 if the model has none.
    int plateIndexOf(std::size_t feature) const { return plateIndex_[feature]; }

private:
    void index();
    double reach() const;

    std::string id_;
    RotationModel rotations_;
    std::vector<Feature> features_;
    double oldestAge_ = 0;
    std::vector<RingEntry> rings_;
    std::vector<Vec3> vectors_;
    std::vector<int> plateIndex_;
    // A cap holding each ring, to pass over most rings at once when looking a point up.
    struct Cap {
        Vec3 centre;
        double minDot = 1;
    };
    std::vector<Cap> caps_;
};

// The CRC-32 (as zlib's) that closes a packed model, over every byte before it.
std::uint32_t packedChecksum(std::span<const std::uint8_t> bytes);

// Leaves out the features on plates that have no rotation at any age, which the model can never
// place (a published model may carry a few); answers those plates, ascending.
std::vector<int> leaveOutUnrotated(const RotationModel& rotations, std::vector<Feature>& features);

} // namespace drift
