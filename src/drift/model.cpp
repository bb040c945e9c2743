#include "model.h"

#include "geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace drift {

namespace {

// The packed form, all little-endian:
//   magic "PGDRIFT" + '\0', u32 version
//   u32 row count, then per row: i32 plate, i32 fixed plate, f64 age, pole lat, pole lon, angle
//   u32 feature count, then per feature: i32 plate, f64 appearance age, u32 name length, UTF-8
//   name, u32 polygon count, then per polygon: u32 ring count, then per ring: u32 point count,
//   then per point: i32 lon, i32 lat in units of 1e-7 degree;
//   u32 CRC-32 of every byte before it, so that a changed byte is refused, not drawn.
constexpr char kMagic[8] = {'P', 'G', 'D', 'R', 'I', 'F', 'T', '\0'};
constexpr std::uint32_t kVersion = 2;
constexpr std::size_t kHeaderBytes = sizeof kMagic + 4;
constexpr std::size_t kChecksumBytes = 4;
constexpr double kCoordUnit = 1e7;
constexpr std::size_t kRowBytes = 2 * 4 + 4 * 8;
constexpr std::size_t kPointBytes = 2 * 4;
// Far beyond the age of the Earth: a row older than this is damage, not data.
constexpr double kAgeLimit = 1e5;

class Writer {
public:
    void bytes(const char* data, std::size_t n) { out_.insert(out_.end(), data, data + n); }
    void u32(std::uint32_t v) { put(v, 4); }
    void i32(std::int32_t v) { put(std::uint32_t(v), 4); }
    void f64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        put(bits, 8);
    }
    void count(std::size_t n) {
        if (n > std::numeric_limits<std::uint32_t>::max())
            throw ModelError("plate model too large to pack");
        u32(std::uint32_t(n));
    }
    std::span<const std::uint8_t> written() const { return out_; }
    std::vector<std::uint8_t> take() { return std::move(out_); }

private:
    void put(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    std::vector<std::uint8_t> out_;
};

// A little-endian number of `bytes` bytes.
std::uint64_t fromLittleEndian(const std::uint8_t* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v |= std::uint64_t(p[i]) << (8 * i);
    return v;
}

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> data) : data_(data) {}

    std::size_t left() const { return data_.size() - pos_; }
    const std::uint8_t* bytes(std::size_t n, const char* what) {
        if (n > left())
            fail(std::string("ends inside ") + what);
        const std::uint8_t* p = data_.data() + pos_;
        pos_ += n;
        return p;
    }
    std::uint32_t u32(const char* what) {
        return std::uint32_t(fromLittleEndian(bytes(4, what), 4));
    }
    std::int32_t i32(const char* what) { return std::int32_t(u32(what)); }
    double f64(const char* what) {
        const std::uint64_t bits = fromLittleEndian(bytes(8, what), 8);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    // A count of items of at least `itemBytes` each, checked against the bytes present.
    std::size_t count(std::size_t itemBytes, const char* what) {
        const std::size_t n = u32(what);
        if (n > left() / itemBytes)
            fail(std::string("counts more ") + what + " than it holds");
        return n;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw ModelError("packed plate model damaged: " + what + " (at byte " +
                         std::to_string(pos_) + " of " + std::to_string(data_.size()) + ")");
    }

private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
};

// The CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320).
constexpr auto kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

bool within(double v, double limit) {
    return std::isfinite(v) && std::abs(v) <= limit;
}

Vec3 normalised(Vec3 v) {
    const double n = std::sqrt(dot(v, v));
    return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : v;
}

} // namespace

Model::Model(RotationModel rotations, std::vector<Feature> features)
    : rotations_(std::move(rotations)), features_(std::move(features)) {
    rotations_.checkChains();
    index();
    oldestAge_ = reach();
}

void Model::index() {
    rings_.clear();
    vectors_.clear();
    caps_.clear();
    plateIndex_.clear();
    for (std::size_t f = 0; f < features_.size(); ++f) {
        plateIndex_.push_back(rotations_.indexOf(features_[f].plate));
        const auto& polygons = features_[f].polygons;
        for (std::size_t p = 0; p < polygons.size(); ++p) {
            for (std::size_t r = 0; r < polygons[p].rings.size(); ++r) {
                const Ring& ring = polygons[p].rings[r];
                RingEntry entry{int(f), int(p), int(r), vectors_.size(), ring.size()};
                Vec3 sum;
                for (const GeoPoint& g : ring) {
                    const Vec3 v = toVector(g);
                    vectors_.push_back(v);
                    sum = {sum.x + v.x, sum.y + v.y, sum.z + v.z};
                }
                Cap cap{normalised(sum), 1};
                for (const Vec3& v : vectors(entry))
                    cap.minDot = std::min(cap.minDot, dot(v, cap.centre));
                // A cap wider than a hemisphere may not hold the arcs between its points, nor
                // the land they bound: such rings are always looked at.
                if (cap.minDot < 0)
                    cap.minDot = -2;
                rings_.push_back(entry);
                caps_.push_back(cap);
            }
        }
    }
}

double Model::reach() const {
    // Each coastline plate is needed back to the oldest appearance age of its features.
    std::vector<RotationModel::Need> needs;
    for (const Feature& f : features_) {
        const auto it = std::find_if(needs.begin(), needs.end(),
                                     [&](const auto& n) { return n.plate == f.plate; });
        if (it == needs.end())
            needs.push_back({f.plate, f.fromAge});
        else
            it->until = std::max(it->until, f.fromAge);
    }
    return rotations_.reach(needs);
}

std::vector<int> leaveOutUnrotated(const RotationModel& rotations, std::vector<Feature>& features) {
    std::vector<int> left;
    std::erase_if(features, [&](const Feature& f) {
        if (rotations.indexOf(f.plate) >= 0)
            return false;
        left.push_back(f.plate);
        return true;
    });
    std::sort(left.begin(), left.end());
    left.erase(std::unique(left.begin(), left.end()), left.end());
    return left;
}

std::optional<int> Model::plateAt(GeoPoint presentDay) const {
    // Every feature exists before all time.
    return plateAt(presentDay, -std::numeric_limits<double>::infinity());
}

std::optional<int> Model::plateAt(GeoPoint presentDay, double age) const {
    const Vec3 p = toVector(presentDay);
    const auto holds = [&](std::size_t r) {
        return dot(p, caps_[r].centre) >= caps_[r].minDot - 1e-12 &&
               ringContains(vectors(rings_[r]), p);
    };
    for (std::size_t r = 0; r < rings_.size();) {
        // rings_[r] is an exterior ring; its lakes follow it.
        std::size_t end = r + 1;
        while (end < rings_.size() && rings_[end].ring > 0)
            ++end;
        if (features_[std::size_t(rings_[r].feature)].existsAt(age) && holds(r)) {
            bool inLake = false;
            for (std::size_t h = r + 1; h < end && !inLake; ++h)
                inLake = holds(h);
            if (!inLake)
                return features_[std::size_t(rings_[r].feature)].plate;
        }
        r = end;
    }
    return std::nullopt;
}

std::uint32_t packedChecksum(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (const std::uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::vector<std::uint8_t> Model::pack() const {
    Writer w;
    w.bytes(kMagic, sizeof kMagic);
    w.u32(kVersion);
    w.count(rotations_.rows().size());
    for (const RotationRow& row : rotations_.rows()) {
        w.i32(row.plate);
        w.i32(row.fixedPlate);
        w.f64(row.age);
        w.f64(row.poleLat);
        w.f64(row.poleLon);
        w.f64(row.angle);
    }
    w.count(features_.size());
    for (const Feature& f : features_) {
        w.i32(f.plate);
        w.f64(f.fromAge);
        w.count(f.name.size());
        w.bytes(f.name.data(), f.name.size());
        w.count(f.polygons.size());
        for (const Polygon& polygon : f.polygons) {
            w.count(polygon.rings.size());
            for (const Ring& ring : polygon.rings) {
                w.count(ring.size());
                for (const GeoPoint& p : ring) {
                    if (!within(p.lon, 180) || !within(p.lat, 90))
                        throw ModelError("cannot pack a coordinate out of range in " + f.name);
                    w.i32(std::int32_t(std::lround(p.lon * kCoordUnit)));
                    w.i32(std::int32_t(std::lround(p.lat * kCoordUnit)));
                }
            }
        }
    }
    const std::uint32_t checksum = packedChecksum(w.written());
    w.u32(checksum);
    return w.take();
}

Model Model::unpack(std::span<const std::uint8_t> packed) {
    {
        Reader head(packed);
        if (std::memcmp(head.bytes(sizeof kMagic, "the header"), kMagic, sizeof kMagic) != 0)
            head.fail("not a packed plate model");
        if (const std::uint32_t version = head.u32("the header"); version != kVersion)
            head.fail("format version " + std::to_string(version) + ", expected " +
                      std::to_string(kVersion));
        head.bytes(kChecksumBytes, "the checksum");
    }
    const std::span<const std::uint8_t> body = packed.first(packed.size() - kChecksumBytes);
    if (packedChecksum(body) != fromLittleEndian(packed.data() + body.size(), 4))
        Reader(packed).fail("the checksum does not match its bytes");

    Reader in(body);
    in.bytes(kHeaderBytes, "the header");

    std::vector<RotationRow> rows(in.count(kRowBytes, "rotations"));
    for (RotationRow& row : rows) {
        row.plate = in.i32("a rotation");
        row.fixedPlate = in.i32("a rotation");
        row.age = in.f64("a rotation");
        row.poleLat = in.f64("a rotation");
        row.poleLon = in.f64("a rotation");
        row.angle = in.f64("a rotation");
        // Rotation files may hold future positions (negative ages); the program never asks
        // for them, but they are part of the model as published.
        if (row.plate < 0 || row.fixedPlate < 0 || !within(row.age, kAgeLimit) ||
            !within(row.poleLat, 90) || !within(row.poleLon, 360) || !within(row.angle, 360))
            in.fail("a rotation of plate " + std::to_string(row.plate) + " is out of range");
    }

    // The smallest feature: plate, age, empty name, no polygons.
    std::vector<Feature> features(in.count(4 + 8 + 4 + 4, "features"));
    for (Feature& f : features) {
        f.plate = in.i32("a feature");
        f.fromAge = in.f64("a feature");
        if (f.plate < 0 || std::isnan(f.fromAge) || f.fromAge < 0)
            in.fail("a feature's plate or age is out of range");
        const std::size_t nameBytes = in.count(1, "name bytes");
        const std::uint8_t* name = in.bytes(nameBytes, "a name");
        f.name.assign(reinterpret_cast<const char*>(name), nameBytes);
        f.polygons.resize(in.count(4, "polygons"));
        for (Polygon& polygon : f.polygons) {
            polygon.rings.resize(in.count(4, "rings"));
            if (polygon.rings.empty())
                in.fail("a polygon of " + f.name + " has no rings");
            for (Ring& ring : polygon.rings) {
                ring.resize(in.count(kPointBytes, "points"));
                if (ring.size() < 4)
                    in.fail("a ring of " + f.name + " has fewer than four points");
                for (GeoPoint& p : ring) {
                    p.lon = in.i32("a point") / kCoordUnit;
                    p.lat = in.i32("a point") / kCoordUnit;
                    if (!within(p.lon, 180) || !within(p.lat, 90))
                        in.fail("a point of " + f.name + " is out of range");
                }
            }
        }
    }
    if (in.left() != 0)
        in.fail(std::to_string(in.left()) + " bytes left over");
    return Model(RotationModel::fromRows(rows), std::move(features));
}

} // namespace drift
