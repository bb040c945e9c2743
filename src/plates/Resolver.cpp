#include "Resolver.h"

#include <algorithm>
#include <limits>

namespace plates {

namespace {

// A position along a polyline: the segment from point `i` to `i + 1`, a fraction `f` of the way.
struct Along {
    std::size_t i = 0;
    double f = 0;
    double value() const { return double(i) + f; }
};

// Where two polylines cross, in each one's terms, and the point itself.
struct Crossing {
    Along a, b;
    Vec3 point;
};

// Where arcs a0-a1 and b0-b1 (each shorter than half a great circle) cross: the exact point on
// both great circles, found from their poles.
std::optional<Vec3> arcsCross(Vec3 a0, Vec3 a1, Vec3 na, Vec3 b0, Vec3 b1, Vec3 nb) {
    const double sb0 = dot(na, b0), sb1 = dot(na, b1);
    if ((sb0 > 0 && sb1 > 0) || (sb0 < 0 && sb1 < 0))
        return std::nullopt;
    const double sa0 = dot(nb, a0), sa1 = dot(nb, a1);
    if ((sa0 > 0 && sa1 > 0) || (sa0 < 0 && sa1 < 0))
        return std::nullopt;
    Vec3 x = normalized(cross(na, nb));
    if (norm(x) == 0)
        return std::nullopt; // the same great circle
    if (dot(x, a0 + a1) < 0)
        x = -1 * x;
    // On both arcs, not on their great circles' far sides.
    if (dot(x, b0 + b1) <= 0)
        return std::nullopt;
    return x;
}

double fractionAlong(Vec3 a0, Vec3 a1, Vec3 x) {
    const double whole = angleBetween(a0, a1);
    return whole > 0 ? std::clamp(angleBetween(a0, x) / whole, 0.0, 1.0) : 0.0;
}

// A polyline with each segment's pole and a cap holding it, for finding crossings fast.
struct Track {
    const std::vector<Vec3>* points = nullptr;
    std::vector<Vec3> poles;
    Vec3 centre;
    double cosRadius = -1;

    explicit Track(const std::vector<Vec3>& p) : points(&p) {
        Vec3 sum;
        for (std::size_t i = 0; i < p.size(); ++i) {
            sum = sum + p[i];
            if (i + 1 < p.size())
                poles.push_back(cross(p[i], p[i + 1]));
        }
        centre = normalized(sum);
        double widest = 0;
        for (const Vec3& v : p)
            widest = std::max(widest, angleBetween(centre, v));
        cosRadius = widest < std::numbers::pi / 2 ? std::cos(widest) : -1;
    }
};

bool capsMeet(const Track& a, const Track& b) {
    if (a.cosRadius < 0 || b.cosRadius < 0)
        return true;
    const double ra = std::acos(a.cosRadius), rb = std::acos(b.cosRadius);
    return angleBetween(a.centre, b.centre) <= ra + rb + 1e-9;
}

// The crossings of two polylines, in order along `a` (first) or the last one (`last`).
std::optional<Crossing> crossingOf(const Track& a, const Track& b, bool last) {
    if (!capsMeet(a, b))
        return std::nullopt;
    const auto& pa = *a.points;
    const auto& pb = *b.points;
    std::optional<Crossing> found;
    for (std::size_t i = 0; i + 1 < pa.size(); ++i) {
        for (std::size_t j = 0; j + 1 < pb.size(); ++j) {
            const auto x = arcsCross(pa[i], pa[i + 1], a.poles[i], pb[j], pb[j + 1], b.poles[j]);
            if (!x)
                continue;
            Crossing c{{i, fractionAlong(pa[i], pa[i + 1], *x)},
                       {j, fractionAlong(pb[j], pb[j + 1], *x)},
                       *x};
            if (!found || (last ? c.a.value() > found->a.value() : c.a.value() < found->a.value()))
                found = c;
        }
        if (found && !last)
            return found;
    }
    return found;
}

// The points of a polyline from one position along it to another (either way), the ends the
// exact positions given.
void appendPiece(const std::vector<Vec3>& p, Along from, Vec3 fromPoint, Along to, Vec3 toPoint,
                 std::vector<Vec3>& out) {
    out.push_back(fromPoint);
    if (from.value() <= to.value()) {
        for (std::size_t k = from.i + 1; k <= to.i && k < p.size(); ++k)
            out.push_back(p[k]);
    } else {
        for (std::size_t k = from.i; k > to.i; --k)
            out.push_back(p[k]);
    }
    out.push_back(toPoint);
}

double distanceToEnds(Vec3 v, const std::vector<Vec3>& p) {
    return std::min(angleBetween(v, p.front()), angleBetween(v, p.back()));
}

Vec3 pointAt(const std::vector<Vec3>& p, Along a) {
    if (a.i + 1 >= p.size())
        return p.back();
    return normalized((1 - a.f) * p[a.i] + a.f * p[a.i + 1]);
}

// The signed angle turned at b, going from a to b to c: positive to the left.
double turnAt(Vec3 a, Vec3 b, Vec3 c) {
    const Vec3 in = cross(cross(a, b), b);
    const Vec3 out = cross(cross(b, c), b);
    return std::atan2(dot(b, cross(in, out)), dot(in, out));
}

// Whether the arc from p to r crosses the arc from a to b (each with its pole), counting a
// crossing at an end on one side only, so that a point on the ring is counted once.
bool arcCrossesEdge(Vec3 p, Vec3 r, Vec3 pr, Vec3 a, Vec3 b, Vec3 ab) {
    if ((dot(pr, a) >= 0) == (dot(pr, b) >= 0))
        return false;
    if ((dot(ab, p) >= 0) == (dot(ab, r) >= 0))
        return false;
    const Vec3 x = cross(pr, ab);
    return (dot(x, p + r) > 0) == (dot(x, a + b) > 0);
}

// The poles of the edges, two points just inside the plate and, for a plate smaller than a
// hemisphere, the cap that holds it.
void finish(PlateRing& plate, bool withCap) {
    const auto& ring = plate.ring;
    const std::size_t n = ring.size();
    plate.poles.resize(n);
    std::size_t longest = 0;
    for (std::size_t i = 0; i < n; ++i) {
        plate.poles[i] = cross(ring[i], ring[(i + 1) % n]);
        if (norm(plate.poles[i]) > norm(plate.poles[longest]))
            longest = i;
    }
    auto insideBeside = [&](std::size_t i) {
        const Vec3 mid = normalized(ring[i] + ring[(i + 1) % n]);
        const Vec3 side = normalized(plate.poles[i]);
        const double step = std::min(1e-5, angleBetween(ring[i], ring[(i + 1) % n]) * 0.01);
        return normalized(mid + (plate.right ? -step : step) * side);
    };
    plate.inside[0] = insideBeside(longest);
    // The second from the edge farthest from the first.
    std::size_t farthest = longest;
    double least = 2;
    for (std::size_t i = 0; i < n; ++i) {
        const double d = dot(normalized(ring[i] + ring[(i + 1) % n]), plate.inside[0]);
        if (norm(plate.poles[i]) > 1e-12 && d < least) {
            least = d;
            farthest = i;
        }
    }
    plate.inside[1] = insideBeside(farthest);
    plate.cosRadius = -1;
    if (withCap && plate.area < 0.5) {
        Vec3 sum;
        for (const Vec3& v : ring)
            sum = sum + v;
        plate.centre = normalized(sum);
        double widest = 0;
        for (const Vec3& v : ring)
            widest = std::max(widest, angleBetween(plate.centre, v));
        // The plate is inside the cap only if it is no larger than the cap (else it is the side
        // that holds all the rest of the globe).
        const double capShare = (1 - std::cos(widest)) / 2;
        if (widest < std::numbers::pi / 2 && plate.area <= capShare + 1e-9)
            plate.cosRadius = std::cos(widest);
    }
}

// The length of a closed ring, in radians.
double perimeterOf(const std::vector<Vec3>& ring) {
    double sum = 0;
    for (std::size_t i = 0; i < ring.size(); ++i)
        sum += angleBetween(ring[i], ring[(i + 1) % ring.size()]);
    return sum;
}

// The share of the globe on the left of a closed ring: the signed areas of the triangles from its
// first corner to each edge, summed (a part of the ring that runs out and back adds nothing).
double leftShareOf(const std::vector<Vec3>& ring) {
    double sum = 0;
    const Vec3 a = ring[0];
    for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
        const Vec3 b = ring[i], c = ring[i + 1];
        sum += 2 * std::atan2(dot(a, cross(b, c)), 1 + dot(a, b) + dot(b, c) + dot(c, a));
    }
    double share = sum / (4 * std::numbers::pi);
    share -= std::floor(share);
    return share;
}

// A ring that runs out and back along the same line (where a section's kept piece is the
// wrong way round) turns by half a turn at the tip, to the left or the right alike, which makes
// its area uncertain by half the globe: the tips are taken off until no corner turns back.
void dropSpikes(std::vector<Vec3>& ring) {
    for (bool again = true; again && ring.size() >= 3;) {
        again = false;
        for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
            const std::size_t n = ring.size();
            const Vec3 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (std::abs(turnAt(a, b, c)) > std::numbers::pi - 1e-6 || angleBetween(a, c) <= 1e-9) {
                ring.erase(ring.begin() + std::ptrdiff_t(i));
                again = true;
            }
        }
    }
}

// A ring that crosses itself (where a section overshoots its neighbour, or a short piece is kept
// the wrong way round) parts into two loops at the crossing; the shorter loop is the fault and is
// cut away, until the ring crosses itself nowhere.
void untangle(std::vector<Vec3>& ring) {
    for (int pass = 0; pass < 64 && ring.size() >= 4; ++pass) {
        dropSpikes(ring);
        const std::size_t n = ring.size();
        if (n < 4)
            return;
        std::vector<Vec3> poles(n);
        for (std::size_t i = 0; i < n; ++i)
            poles[i] = cross(ring[i], ring[(i + 1) % n]);
        std::optional<std::pair<std::size_t, std::size_t>> at;
        Vec3 x;
        for (std::size_t i = 0; i < n && !at; ++i) {
            if (norm(poles[i]) == 0)
                continue;
            for (std::size_t j = i + 2; j < n && !at; ++j) {
                if ((i == 0 && j == n - 1) || norm(poles[j]) == 0)
                    continue;
                if (const auto c = arcsCross(ring[i], ring[(i + 1) % n], poles[i], ring[j],
                                             ring[(j + 1) % n], poles[j])) {
                    at = std::pair{i, j};
                    x = *c;
                }
            }
        }
        if (!at)
            return;
        const auto [i, j] = *at;
        std::vector<Vec3> inner{x}, outer{x};
        for (std::size_t k = i + 1; k <= j; ++k)
            inner.push_back(ring[k]);
        for (std::size_t k = j + 1; k < n; ++k)
            outer.push_back(ring[k]);
        for (std::size_t k = 0; k <= i; ++k)
            outer.push_back(ring[k]);
        ring = perimeterOf(inner) > perimeterOf(outer) ? std::move(inner) : std::move(outer);
        // The crossing may repeat a corner it lies on.
        std::vector<Vec3> clean;
        for (const Vec3& v : ring)
            if (clean.empty() || angleBetween(clean.back(), v) > 1e-9)
                clean.push_back(v);
        while (clean.size() > 1 && angleBetween(clean.front(), clean.back()) <= 1e-9)
            clean.pop_back();
        ring = std::move(clean);
    }
}

std::vector<Vec3> fibonacciSphere(int samples) {
    std::vector<Vec3> points;
    points.reserve(std::size_t(samples));
    const double golden = std::numbers::pi * (3 - std::sqrt(5.0));
    for (int i = 0; i < samples; ++i) {
        const double z = 1 - (2 * i + 1.0) / samples;
        const double r = std::sqrt(1 - z * z);
        const double phi = golden * i;
        points.push_back({r * std::cos(phi), r * std::sin(phi), z});
    }
    return points;
}

// The rings marked in `drop` taken out, the others kept in their order. Returns the count taken.
int removeMarked(std::vector<PlateRing>& plates, const std::vector<char>& drop) {
    int dropped = 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < plates.size(); ++k) {
        if (drop[k]) {
            ++dropped;
            continue;
        }
        if (kept != k)
            plates[kept] = std::move(plates[k]);
        ++kept;
    }
    plates.resize(kept);
    return dropped;
}

// A ring that parts the globe into two large sides (the ocean plates of a world with one
// supercontinent can be larger than a hemisphere) is the side the other plates leave free.
// A ring whose both sides lie mostly under other plates (one that folds back on itself) is no
// plate: it is left out, and the count of those returned.
int chooseSides(std::vector<PlateRing>& plates) {
    constexpr double kLarge = 0.15;
    std::vector<char> drop(plates.size(), 0);
    // The small plates are settled; the large ones are settled from the smallest up, each
    // against those settled before it.
    std::vector<char> settled(plates.size(), 0);
    std::vector<std::size_t> large;
    for (std::size_t k = 0; k < plates.size(); ++k) {
        if (plates[k].area < kLarge)
            settled[k] = 1;
        else
            large.push_back(k);
    }
    std::sort(large.begin(), large.end(),
              [&](std::size_t a, std::size_t b) { return plates[a].area < plates[b].area; });
    std::vector<Vec3> probes;
    if (!large.empty())
        probes = fibonacciSphere(4000);
    for (const std::size_t k : large) {
        PlateRing& plate = plates[k];
        int in = 0, inCovered = 0, out = 0, outCovered = 0;
        for (const Vec3& p : probes) {
            bool covered = false;
            for (std::size_t o = 0; o < plates.size() && !covered; ++o)
                covered = o != k && settled[o] && !drop[o] && plates[o].contains(p);
            if (plate.contains(p)) {
                ++in;
                inCovered += covered ? 1 : 0;
            } else {
                ++out;
                outCovered += covered ? 1 : 0;
            }
        }
        const double inShare = in > 0 ? double(inCovered) / in : 0;
        const double outShare = out > 0 ? double(outCovered) / out : 0;
        if (std::min(inShare, outShare) > 0.5) {
            drop[k] = 1;
        } else if (inShare > outShare + 0.1) {
            plate.right = !plate.right;
            plate.area = 1 - plate.area;
            finish(plate, true);
        }
        settled[k] = 1;
    }
    return removeMarked(plates, drop);
}

// Two polygons of one plate that overlap at an age are an older outline and the one that
// replaced it, their time windows overlapping, or two copies of one outline: the one that
// appeared later is kept, and of copies the last. Returns the
// count left out.
int dropSuperseded(std::vector<PlateRing>& plates, const std::vector<Polygon>& polygons) {
    std::vector<char> drop(plates.size(), 0);
    for (std::size_t a = 0; a < plates.size(); ++a)
        for (std::size_t b = 0; b < plates.size(); ++b) {
            if (a == b || drop[a] || drop[b] || plates[a].plate != plates[b].plate)
                continue;
            const double beganA = polygons[std::size_t(plates[a].polygon)].window.begin;
            const double beganB = polygons[std::size_t(plates[b].polygon)].window.begin;
            // a is the older outline of b (or, beginning at the same age, an earlier copy in the
            // files), and they share ground.
            const bool older =
                beganA > beganB || (beganA == beganB && plates[a].polygon < plates[b].polygon);
            if (older && (plates[b].contains(plates[a].inside[0]) ||
                          plates[b].contains(plates[a].inside[1]) ||
                          plates[a].contains(plates[b].inside[0]) ||
                          plates[a].contains(plates[b].inside[1])))
                drop[a] = 1;
        }
    return removeMarked(plates, drop);
}

} // namespace

Resolver::Resolver(const Topology& topology, const Rotations& rotations)
    : topology_(&topology), rotations_(&rotations) {}

std::optional<Quat> Resolver::rotationOf(const Section& s, double age, bool otherHalf) const {
    if (s.method == Method::ByPlate)
        return rotations_->total(s.plate, age);
    const auto left = rotations_->total(s.left, age);
    const auto right = rotations_->total(s.right, age);
    if (!left || !right)
        return rotations_->total(s.plate, age);
    // Each ridge by the rule it is marked for. The plain rule halves the relative rotation the
    // shorter way round its pole, which is wrong once the plates have turned more than half a
    // turn apart (Farallon and Phoenix before 170 Ma): the ridges marked for the stepped rule
    // meet their neighbouring sections by it at every age, not by the plain one.
    if (s.method == Method::HalfStage) {
        if (otherHalf) {
            // The half the other way round the pole: the rotation's angle taken past half a
            // turn.
            Quat q = left->conjugate() * *right;
            if (q.w > 0)
                q = {-q.w, -q.x, -q.y, -q.z};
            const double v = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
            const double phi = std::atan2(v, q.w) / 2;
            const double k = v > 0 ? std::sin(phi) / v : 0;
            return *left * Quat{std::cos(phi), k * q.x, k * q.y, k * q.z};
        }
        return *left * scaled(left->conjugate() * *right, 0.5);
    }
    // Halves of the stage rotations, 10 million years at a time from the present.
    auto relative = [&](double t) -> std::optional<Quat> {
        const auto l = rotations_->total(s.left, t);
        const auto r = rotations_->total(s.right, t);
        if (!l || !r)
            return std::nullopt;
        return l->conjugate() * *r;
    };
    Quat half;
    auto before = relative(0);
    if (!before)
        return std::nullopt;
    for (double t = 0; t < age;) {
        const double next = std::min(age, t + 10);
        const auto after = relative(next);
        if (!after)
            return std::nullopt;
        half = scaled(*after * before->conjugate(), 0.5) * half;
        before = after;
        t = next;
    }
    return *left * half;
}

bool Resolver::place(std::uint32_t index, double age, std::vector<Vec3>& out,
                     bool otherHalf) const {
    out.clear();
    const Section& s = topology_->sections[index];
    if (!s.window.holds(age))
        return false;
    if (s.shape == Shape::Composite) {
        for (std::uint32_t k = s.first; k < s.first + s.count; ++k) {
            const std::uint32_t part = topology_->parts[k].section;
            if (part == SectionRef::kMissing)
                continue;
            const Section& p = topology_->sections[part];
            if (!p.window.holds(age))
                continue;
            const auto q = rotationOf(p, age);
            if (!q)
                continue;
            for (std::uint32_t v = p.first; v < p.first + p.count; ++v)
                out.push_back(q->rotate(topology_->vertices[v].vector()));
        }
        return !out.empty();
    }
    const auto q = rotationOf(s, age, otherHalf);
    if (!q)
        return false;
    for (std::uint32_t v = s.first; v < s.first + s.count; ++v)
        out.push_back(q->rotate(topology_->vertices[v].vector()));
    return true;
}

void Resolver::chooseHalves(
    double age, const std::function<const std::vector<Vec3>*(std::uint32_t)>& placedSection,
    std::vector<std::vector<Vec3>>& placed) const {
    // Past 150 degrees apart: there the two halves differ by a turn of nearly half a great circle.
    const double kNearlyHalfATurn = std::cos(75 * kDegree);
    const Topology& t = *topology_;
    auto uncertain = [&](std::uint32_t index) {
        const Section& s = t.sections[index];
        if (s.method != Method::HalfStage || s.shape == Shape::Composite)
            return false;
        const auto left = rotations_->total(s.left, age);
        const auto right = rotations_->total(s.right, age);
        return left && right && std::abs((left->conjugate() * *right).w) < kNearlyHalfATurn;
    };
    // How far a line is from meeting another: 0 where they cross, else their nearest points.
    auto apart = [](const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
        if (a.size() >= 2 && b.size() >= 2 && crossingOf(Track(a), Track(b), false))
            return 0.0;
        double least = std::numbers::pi;
        for (const Vec3& u : a)
            for (const Vec3& v : b)
                least = std::min(least, angleBetween(u, v));
        return least;
    };
    // Each uncertain ridge with the sections before and after it in each polygon using it.
    std::vector<std::pair<std::uint32_t, std::vector<std::uint32_t>>> ridges;
    for (const Polygon& polygon : t.polygons) {
        if (!polygon.window.holds(age))
            continue;
        std::vector<std::uint32_t> members;
        for (std::uint32_t k = polygon.first; k < polygon.first + polygon.count; ++k) {
            const std::uint32_t s = t.refs[k].section;
            if (s != SectionRef::kMissing && placedSection(s))
                members.push_back(s);
        }
        const std::size_t n = members.size();
        for (std::size_t i = 0; n >= 2 && i < n; ++i) {
            if (!uncertain(members[i]))
                continue;
            auto it = std::find_if(ridges.begin(), ridges.end(),
                                   [&](const auto& r) { return r.first == members[i]; });
            if (it == ridges.end())
                it = ridges.insert(ridges.end(), {members[i], {}});
            it->second.push_back(members[(i + n - 1) % n]);
            it->second.push_back(members[(i + 1) % n]);
        }
    }
    std::vector<Vec3> other;
    for (const auto& entry : ridges) {
        // Named here rather than bound, so that the lambda below may capture it (clang before
        // 16, emscripten's among them, refuses to capture a structured binding).
        const auto ridge = entry.first;
        const auto& neighbours = entry.second;
        auto score = [&](const std::vector<Vec3>& line) {
            double sum = 0;
            for (const std::uint32_t n : neighbours)
                sum += apart(line, placed[n]);
            return sum;
        };
        if (place(ridge, age, other, true) && score(other) < score(placed[ridge]) - 1e-9)
            placed[ridge] = other;
    }
}

Resolution Resolver::resolve(double age) const {
    Resolution result;
    result.age = age;
    const Topology& t = *topology_;
    // The placed sections, each once; and the extent of each that some polygon uses.
    std::vector<std::vector<Vec3>> placed(t.sections.size());
    std::vector<char> tried(t.sections.size(), 0), ok(t.sections.size(), 0);
    std::vector<std::pair<double, double>> used(
        t.sections.size(),
        {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()});
    auto placedSection = [&](std::uint32_t index) -> const std::vector<Vec3>* {
        if (!tried[index]) {
            tried[index] = 1;
            ok[index] = place(index, age, placed[index]) ? 1 : 0;
        }
        return ok[index] ? &placed[index] : nullptr;
    };
    chooseHalves(age, placedSection, placed);

    // The part of each section a polygon's ring uses: drawn only if the plate is kept.
    struct Piece {
        std::uint32_t section;
        double from, to;
    };
    std::vector<std::vector<Piece>> piecesOf(t.polygons.size());
    for (std::size_t pi = 0; pi < t.polygons.size(); ++pi) {
        const Polygon& polygon = t.polygons[pi];
        if (!polygon.window.holds(age))
            continue;
        ++result.polygonsActive;
        std::vector<std::uint32_t> members;
        std::vector<const std::vector<Vec3>*> lines;
        for (std::uint32_t k = polygon.first; k < polygon.first + polygon.count; ++k) {
            const std::uint32_t s = t.refs[k].section;
            if (s == SectionRef::kMissing) {
                ++result.sectionsMissing;
                continue;
            }
            if (const auto* line = placedSection(s)) {
                members.push_back(s);
                lines.push_back(line);
            }
        }
        const std::size_t n = lines.size();
        std::vector<Vec3> ring;
        std::vector<Piece> pieces;
        if (n == 1) {
            ring = *lines[0];
            pieces.push_back({members[0], 0, double(lines[0]->size() - 1)});
        } else if (n >= 2) {
            std::vector<Track> tracks;
            tracks.reserve(n);
            for (const auto* line : lines)
                tracks.emplace_back(*line);
            // The crossing of each section with the next.
            std::vector<std::optional<Crossing>> withNext(n);
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                if (lines[i]->size() < 2 || lines[j]->size() < 2)
                    continue;
                // Of two sections alone, the second pair is the other crossing.
                withNext[i] = crossingOf(tracks[i], tracks[j], n == 2 && i == 1);
            }
            Vec3 lastEnd;
            bool haveEnd = false;
            for (std::size_t i = 0; i < n; ++i) {
                const auto& p = *lines[i];
                const std::size_t prev = (i + n - 1) % n, next = (i + 1) % n;
                if (p.size() == 1) {
                    ring.push_back(p[0]);
                    lastEnd = p[0];
                    haveEnd = true;
                    continue;
                }
                const Along first{0, 0}, lastAlong{p.size() - 2, 1};
                std::optional<Along> start, end;
                Vec3 startPoint, endPoint;
                if (withNext[prev]) {
                    start = withNext[prev]->b;
                    startPoint = withNext[prev]->point;
                }
                if (withNext[i]) {
                    end = withNext[i]->a;
                    endPoint = withNext[i]->point;
                }
                const auto& before = *lines[prev];
                const auto& after = *lines[next];
                Along from, to;
                Vec3 fromPoint, toPoint;
                if (start && end) {
                    from = *start;
                    fromPoint = startPoint;
                    to = *end;
                    toPoint = endPoint;
                } else if (start) {
                    // The piece that runs on towards the next section.
                    from = *start;
                    fromPoint = startPoint;
                    const bool forward =
                        distanceToEnds(p.back(), after) <= distanceToEnds(p.front(), after);
                    to = forward ? lastAlong : first;
                    toPoint = forward ? p.back() : p.front();
                } else if (end) {
                    // The piece that comes from the previous section.
                    to = *end;
                    toPoint = endPoint;
                    const Vec3 ref = haveEnd ? lastEnd : before.back();
                    const bool fromFront =
                        haveEnd
                            ? angleBetween(p.front(), ref) <= angleBetween(p.back(), ref)
                            : distanceToEnds(p.front(), before) <= distanceToEnds(p.back(), before);
                    from = fromFront ? first : lastAlong;
                    fromPoint = fromFront ? p.front() : p.back();
                } else {
                    // Unclipped: the way round that joins its neighbours best.
                    const double forward = (haveEnd ? angleBetween(p.front(), lastEnd)
                                                    : distanceToEnds(p.front(), before)) +
                                           distanceToEnds(p.back(), after);
                    const double backward = (haveEnd ? angleBetween(p.back(), lastEnd)
                                                     : distanceToEnds(p.back(), before)) +
                                            distanceToEnds(p.front(), after);
                    const bool fwd = forward <= backward;
                    from = fwd ? first : lastAlong;
                    fromPoint = fwd ? p.front() : p.back();
                    to = fwd ? lastAlong : first;
                    toPoint = fwd ? p.back() : p.front();
                }
                appendPiece(p, from, fromPoint, to, toPoint, ring);
                lastEnd = toPoint;
                haveEnd = true;
                pieces.push_back({members[i], std::min(from.value(), to.value()),
                                  std::max(from.value(), to.value())});
            }
        }
        // Points that repeat are one point.
        std::vector<Vec3> clean;
        clean.reserve(ring.size());
        for (const Vec3& v : ring)
            if (clean.empty() || angleBetween(clean.back(), v) > 1e-9)
                clean.push_back(v);
        while (clean.size() > 1 && angleBetween(clean.front(), clean.back()) <= 1e-9)
            clean.pop_back();
        untangle(clean);
        if (clean.size() < 3) {
            ++result.polygonsLeftOut;
            continue;
        }
        piecesOf[pi] = std::move(pieces);
        PlateRing plate;
        plate.polygon = int(pi);
        plate.plate = polygon.plate;
        plate.ring = std::move(clean);
        // The plate is first taken as the smaller side.
        const double leftShare = leftShareOf(plate.ring);
        plate.right = leftShare > 0.5;
        plate.area = plate.right ? 1 - leftShare : leftShare;
        finish(plate, true);
        result.plates.push_back(std::move(plate));
    }
    result.polygonsLeftOut += chooseSides(result.plates);
    result.polygonsLeftOut += dropSuperseded(result.plates, t.polygons);
    // The lines drawn are the parts of the sections that the plates kept use.
    for (const PlateRing& plate : result.plates)
        for (const Piece& piece : piecesOf[std::size_t(plate.polygon)]) {
            auto& extent = used[piece.section];
            extent.first = std::min(extent.first, piece.from);
            extent.second = std::max(extent.second, piece.to);
        }

    for (std::size_t s = 0; s < t.sections.size(); ++s) {
        const auto [lo, hi] = used[s];
        if (!(lo < hi) || !ok[s])
            continue;
        const auto& p = placed[s];
        BoundaryLine line;
        line.kind = t.sections[s].kind;
        line.polarity = t.sections[s].polarity;
        line.section = std::uint32_t(s);
        const Along a{std::min(std::size_t(lo), p.size() - 2),
                      lo - std::min(std::floor(lo), double(p.size() - 2))};
        const Along b{std::min(std::size_t(hi), p.size() - 2),
                      hi - std::min(std::floor(hi), double(p.size() - 2))};
        appendPiece(p, a, pointAt(p, a), b, pointAt(p, b), line.points);
        result.vertexCount += line.points.size();
        result.lines.push_back(std::move(line));
    }
    return result;
}

bool PlateRing::contains(Vec3 p) const {
    if (cosRadius > -1 && dot(p, centre) < cosRadius)
        return false;
    // Counted along the arc to a point known to be inside; far from it, by way of a point a
    // quarter of a great circle from both, so that each arc is well defined.
    const Vec3 r = inside[0];
    bool in = true;
    auto count = [&](Vec3 from, Vec3 to) {
        const Vec3 pole = cross(from, to);
        const std::size_t n = ring.size();
        for (std::size_t i = 0; i < n; ++i)
            if (arcCrossesEdge(from, to, pole, ring[i], ring[(i + 1) % n], poles[i]))
                in = !in;
    };
    if (dot(p, r) > 0) {
        count(p, r);
    } else {
        Vec3 q = cross(p, r);
        if (norm(q) < 1e-6)
            q = cross(p, std::abs(p.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{1, 0, 0});
        q = normalized(q);
        count(p, q);
        count(q, r);
    }
    return in;
}

const PlateRing* Resolution::plateAt(Vec3 p) const {
    for (const PlateRing& plate : plates)
        if (plate.contains(p))
            return &plate;
    return nullptr;
}

Coverage coverageOf(const Resolution& resolution, int samples) {
    Coverage c;
    for (const Vec3& p : fibonacciSphere(samples)) {
        int under = 0;
        for (const PlateRing& plate : resolution.plates)
            if (plate.contains(p) && ++under > 1)
                break;
        (under == 0 ? c.gap : under == 1 ? c.one : c.overlap) += 1;
    }
    c.one /= samples;
    c.overlap /= samples;
    c.gap /= samples;
    return c;
}

std::optional<Motion> Resolver::motion(int plate, Vec3 where, double age) const {
    const auto now = rotations_->total(plate, age);
    const double other = age >= 1 ? age - 1 : age + 1;
    const auto then = rotations_->total(plate, other);
    if (!now || !then)
        return std::nullopt;
    const Vec3 present = now->conjugate().rotate(where);
    const Vec3 elsewhere = then->rotate(present);
    // Towards the present: from `where` to `elsewhere`, or at the present day from `elsewhere`.
    const Vec3 from = age >= 1 ? where : elsewhere;
    const Vec3 to = age >= 1 ? elsewhere : where;
    Motion m;
    m.cmPerYear = angleBetween(from, to) * kEarthRadiusKm * 0.1; // km per Myr -> cm per year
    m.bearing = bearing(where, where + (to - from));
    return m;
}

std::optional<Vec3> overridingSide(const BoundaryLine& line, std::size_t i) {
    if (line.kind != Kind::Subduction || line.polarity == Polarity::Unknown ||
        line.points.size() < 2 || i >= line.points.size())
        return std::nullopt;
    const std::size_t a = i + 1 < line.points.size() ? i : i - 1;
    const Vec3 p = line.points[i];
    // The way the line runs at the point, and its left: p x forward.
    const Vec3 forward = line.points[a + 1] - line.points[a];
    Vec3 left = normalized(cross(p, forward));
    if (norm(left) == 0)
        return std::nullopt;
    return line.polarity == Polarity::Left ? left : -1 * left;
}

std::string Resolver::nameOf(int plate) const {
    std::string name = topology_->nameOf(plate);
    return name.empty() ? rotations_->nameOf(plate) : name;
}

} // namespace plates
