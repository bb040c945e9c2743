#include "Topology.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plates {

namespace {

constexpr char kMagic[4] = {'P', 'G', 'T', 'P'};
// Beyond these, a count cannot be real: it is damage.
constexpr std::uint32_t kMaxCount = 1u << 24;
constexpr std::uint32_t kMaxName = 200;

class Writer {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(std::uint32_t(v)); }
    void f64(double v) {
        std::uint64_t bits; // std::bit_cast is missing from emscripten's libc++
        std::memcpy(&bits, &v, sizeof bits);
        for (int i = 0; i < 8; ++i)
            bytes_.push_back(std::uint8_t(bits >> (8 * i)));
    }
    void raw(const void* p, size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        bytes_.insert(bytes_.end(), b, b + n);
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    void need(size_t n) const {
        if (bytes_.size() - pos_ < n)
            throw DataError("boundary data: truncated at byte " + std::to_string(pos_));
    }
    std::uint8_t u8() {
        need(1);
        return bytes_[pos_++];
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(bytes_[pos_ + size_t(i)]) << (8 * i);
        pos_ += 4;
        return v;
    }
    std::int32_t i32() { return std::int32_t(u32()); }
    double f64() {
        need(8);
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= std::uint64_t(bytes_[pos_ + size_t(i)]) << (8 * i);
        pos_ += 8;
        double d;
        std::memcpy(&d, &v, sizeof d);
        return d;
    }
    // A count of records of at least `recordBytes` each: no more than the bytes left can hold.
    std::uint32_t count(const char* what, size_t recordBytes) {
        const std::uint32_t n = u32();
        if (n > kMaxCount || size_t(n) * recordBytes > bytes_.size() - pos_)
            throw DataError(std::string("boundary data: the count of ") + what +
                            " is more than the data holds");
        return n;
    }
    std::string text(std::uint32_t n) {
        need(n);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    bool atEnd() const { return pos_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    size_t pos_ = 0;
};

[[noreturn]] void fail(const std::string& what) {
    throw DataError("boundary data: " + what);
}

void writeWindow(Writer& w, const TimeWindow& t) {
    w.f64(t.begin);
    w.f64(t.end);
}

TimeWindow readWindow(Reader& r, const char* what, std::uint32_t index) {
    TimeWindow t;
    t.begin = r.f64();
    t.end = r.f64();
    // Ages are finite and not far outside any model: "distant past" and "distant future" are
    // packed as ages beyond the model's span.
    if (!std::isfinite(t.begin) || !std::isfinite(t.end) || t.begin < t.end || t.begin > 1e7 ||
        t.end < -1e7)
        fail(std::string(what) + " " + std::to_string(index) + " has a time window out of range");
    return t;
}

void writeRef(Writer& w, const SectionRef& ref) {
    w.u32(ref.section);
    w.u8(ref.reversed ? 1 : 0);
}

SectionRef readRef(Reader& r, std::uint32_t sections) {
    SectionRef ref;
    ref.section = r.u32();
    const std::uint8_t flag = r.u8();
    if (flag > 1)
        fail("a reverse flag is neither 0 nor 1");
    ref.reversed = flag == 1;
    if (ref.section != SectionRef::kMissing && ref.section >= sections)
        fail("a section reference is out of range");
    return ref;
}

} // namespace

std::vector<std::uint8_t> Topology::pack() const {
    Writer w;
    w.raw(kMagic, 4);
    w.u32(kVersion);
    w.f64(oldestAge);
    w.u32(std::uint32_t(sections.size()));
    for (const Section& s : sections) {
        w.u8(std::uint8_t(s.kind));
        w.u8(std::uint8_t(s.method));
        w.u8(std::uint8_t(s.polarity));
        w.u8(std::uint8_t(s.shape));
        w.i32(s.plate);
        w.i32(s.left);
        w.i32(s.right);
        writeWindow(w, s.window);
        w.u32(s.first);
        w.u32(s.count);
    }
    w.u32(std::uint32_t(vertices.size()));
    for (const LatLon& v : vertices) {
        w.i32(v.lat);
        w.i32(v.lon);
    }
    w.u32(std::uint32_t(parts.size()));
    for (const SectionRef& ref : parts)
        writeRef(w, ref);
    w.u32(std::uint32_t(polygons.size()));
    for (const Polygon& p : polygons) {
        w.i32(p.plate);
        writeWindow(w, p.window);
        w.u32(p.first);
        w.u32(p.count);
    }
    w.u32(std::uint32_t(refs.size()));
    for (const SectionRef& ref : refs)
        writeRef(w, ref);
    w.u32(std::uint32_t(names.size()));
    for (const PlateName& n : names) {
        w.i32(n.plate);
        w.u32(std::uint32_t(n.name.size()));
        w.raw(n.name.data(), n.name.size());
    }
    return w.take();
}

Topology Topology::unpack(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    r.need(4);
    if (std::memcmp(bytes.data(), kMagic, 4) != 0)
        fail("not a boundary file");
    (void)r.text(4);
    if (const std::uint32_t version = r.u32(); version != kVersion)
        fail("version " + std::to_string(version) + " is not known (expected " +
             std::to_string(kVersion) + ")");
    Topology t;
    t.oldestAge = r.f64();
    if (!std::isfinite(t.oldestAge) || t.oldestAge < 0 || t.oldestAge > 1e4)
        fail("the oldest age is out of range");

    t.sections.resize(r.count("sections", 36));
    for (Section& s : t.sections) {
        const std::uint8_t kind = r.u8(), method = r.u8(), polarity = r.u8(), shape = r.u8();
        if (kind > 3 || method > 2 || polarity > 2 || shape > 2)
            fail("a section has an unknown kind");
        s.kind = Kind(kind);
        s.method = Method(method);
        s.polarity = Polarity(polarity);
        s.shape = Shape(shape);
        s.plate = r.i32();
        s.left = r.i32();
        s.right = r.i32();
        s.window = readWindow(r, "section", std::uint32_t(&s - t.sections.data()));
        s.first = r.u32();
        s.count = r.u32();
    }
    t.vertices.resize(r.count("vertices", 8));
    for (LatLon& v : t.vertices) {
        v.lat = r.i32();
        v.lon = r.i32();
        if (v.lat < -90000000 || v.lat > 90000000 || v.lon < -360000000 || v.lon > 360000000)
            fail("a vertex is out of range");
    }
    const auto sectionCount = std::uint32_t(t.sections.size());
    t.parts.resize(r.count("parts", 5));
    for (SectionRef& ref : t.parts)
        ref = readRef(r, sectionCount);
    t.polygons.resize(r.count("polygons", 28));
    for (Polygon& p : t.polygons) {
        p.plate = r.i32();
        p.window = readWindow(r, "polygon", std::uint32_t(&p - t.polygons.data()));
        p.first = r.u32();
        p.count = r.u32();
    }
    t.refs.resize(r.count("references", 5));
    for (SectionRef& ref : t.refs)
        ref = readRef(r, sectionCount);
    t.names.resize(r.count("names", 8));
    for (PlateName& n : t.names) {
        n.plate = r.i32();
        const std::uint32_t size = r.u32();
        if (size > kMaxName)
            fail("a plate name is too long");
        n.name = r.text(size);
        if (&n != t.names.data() && (&n - 1)->plate >= n.plate)
            fail("plate names are not in ascending order");
    }
    if (!r.atEnd())
        fail("bytes are left over after the end");

    // Every range inside what it indexes; a composite line made of plain points and lines only
    // (never itself, never another composite); a polygon that can close.
    for (std::uint32_t i = 0; i < sectionCount; ++i) {
        const Section& s = t.sections[i];
        const size_t limit = s.shape == Shape::Composite ? t.parts.size() : t.vertices.size();
        if (s.first > limit || s.count > limit - s.first)
            fail("section " + std::to_string(i) + " reaches past the end of its points");
        if (s.shape == Shape::Point && s.count != 1)
            fail("section " + std::to_string(i) + " is a point without exactly one position");
        if (s.shape == Shape::Line && s.count < 2)
            fail("section " + std::to_string(i) + " is a line of fewer than two points");
        if (s.shape == Shape::Composite)
            for (std::uint32_t k = s.first; k < s.first + s.count; ++k) {
                const std::uint32_t part = t.parts[k].section;
                if (part == i)
                    fail("section " + std::to_string(i) + " refers to itself");
                if (part != SectionRef::kMissing && t.sections[part].shape == Shape::Composite)
                    fail("section " + std::to_string(i) + " is made of another composite line");
            }
    }
    for (std::uint32_t i = 0; i < t.polygons.size(); ++i) {
        const Polygon& p = t.polygons[i];
        if (p.first > t.refs.size() || p.count > t.refs.size() - p.first)
            fail("polygon " + std::to_string(i) + " reaches past the end of the references");
        if (p.count == 0)
            fail("polygon " + std::to_string(i) + " has no sections: its ring never closes");
        if (p.count == 1) {
            // One section alone closes only as a line that ends where it begins.
            const std::uint32_t only = t.refs[p.first].section;
            const Section* s = only == SectionRef::kMissing ? nullptr : &t.sections[only];
            if (!s || s->shape != Shape::Line || s->count < 4 ||
                t.vertices[s->first].lat != t.vertices[s->first + s->count - 1].lat ||
                t.vertices[s->first].lon != t.vertices[s->first + s->count - 1].lon)
                fail("polygon " + std::to_string(i) + " has one section that never closes");
        }
    }
    return t;
}

std::string Topology::nameOf(int plate) const {
    const auto it = std::lower_bound(names.begin(), names.end(), plate,
                                     [](const PlateName& n, int p) { return n.plate < p; });
    return it != names.end() && it->plate == plate ? it->name : std::string();
}

} // namespace plates
