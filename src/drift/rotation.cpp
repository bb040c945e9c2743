#include "rotation.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace drift {

namespace {

[[noreturn]] void failLine(int lineNo, const char* what) {
    throw ModelError("rotation file line " + std::to_string(lineNo) + ": " + what);
}

// An age as a person reads it: "65 Ma", "0.5 Ma", "1e+05 Ma".
std::string ageText(double age) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(6);
    out << age << " Ma";
    return out.str();
}

// The plate boundaries' quaternion and ours are one rotation in the same four numbers.
plates::Quat toPlates(const Quat& q) {
    return {q.w, q.x, q.y, q.z};
}
Quat fromPlates(const plates::Quat& q) {
    return {q.w, q.x, q.y, q.z};
}

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The fields of a line, split at runs of white space.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i]))
            ++i;
        if (i == line.size())
            return fields;
        const std::size_t start = i;
        while (i < line.size() && !isSpace(line[i]))
            ++i;
        fields.push_back(line.substr(start, i - start));
    }
}

// A whole field as a number, read the same whatever the user's locale.
template <typename T> bool readNumber(std::string_view field, T& value) {
    std::istringstream in{std::string(field)};
    in.imbue(std::locale::classic());
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

} // namespace

Vec3 toVector(GeoPoint p) {
    return plates::fromLatLon(p.lat, p.lon);
}

GeoPoint toGeo(Vec3 v) {
    return {plates::longitudeOf(v), plates::latitudeOf(v)};
}

Quat Quat::fromPole(double poleLatDeg, double poleLonDeg, double angleDeg) {
    return fromPlates(plates::Quat::fromPole(poleLatDeg, poleLonDeg, angleDeg));
}

Quat operator*(const Quat& a, const Quat& b) {
    return fromPlates(toPlates(a) * toPlates(b));
}

Vec3 Quat::rotate(Vec3 v) const {
    const Quat r = *this * Quat{0, v.x, v.y, v.z} * conjugate();
    return {r.x, r.y, r.z};
}

GeoPoint Quat::rotate(GeoPoint p) const {
    return toGeo(rotate(toVector(p)));
}

Quat slerp(const Quat& a, const Quat& b, double f) {
    return fromPlates(plates::slerp(toPlates(a), toPlates(b), f));
}

Matrix3 Matrix3::from(const Quat& q) {
    const double w = q.w, x = q.x, y = q.y, z = q.z;
    Matrix3 r;
    r.m[0][0] = 1 - 2 * (y * y + z * z);
    r.m[0][1] = 2 * (x * y - w * z);
    r.m[0][2] = 2 * (x * z + w * y);
    r.m[1][0] = 2 * (x * y + w * z);
    r.m[1][1] = 1 - 2 * (x * x + z * z);
    r.m[1][2] = 2 * (y * z - w * x);
    r.m[2][0] = 2 * (x * z - w * y);
    r.m[2][1] = 2 * (y * z + w * x);
    r.m[2][2] = 1 - 2 * (x * x + y * y);
    return r;
}

RotationModel RotationModel::parse(std::string_view text) {
    std::vector<RotationRow> rows;
    int lineNo = 0;
    while (!text.empty() || lineNo == 0) {
        ++lineNo;
        const std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (const std::size_t bang = line.find('!'); bang != std::string_view::npos)
            line = line.substr(0, bang);
        const std::vector<std::string_view> fields = fieldsOf(line);
        if (fields.empty())
            continue;
        if (fields.size() < 6)
            failLine(lineNo, "expected six fields");
        RotationRow row;
        const bool ok = readNumber(fields[0], row.plate) && readNumber(fields[1], row.age) &&
                        readNumber(fields[2], row.poleLat) && readNumber(fields[3], row.poleLon) &&
                        readNumber(fields[4], row.angle) && readNumber(fields[5], row.fixedPlate);
        if (!ok)
            failLine(lineNo, "not a number");
        if (row.plate == 999) // comment lines of the PLATES format
            continue;
        rows.push_back(row);
    }
    return fromRows(rows);
}

RotationModel RotationModel::fromRows(const std::vector<RotationRow>& rows) {
    RotationModel model;
    model.rows_ = rows;
    for (const RotationRow& row : rows)
        model.plates_.push_back(row.plate);
    std::sort(model.plates_.begin(), model.plates_.end());
    model.plates_.erase(std::unique(model.plates_.begin(), model.plates_.end()),
                        model.plates_.end());
    model.sequences_.resize(model.plates_.size());
    int lastPlate = -1, lastFixed = -1;
    for (const RotationRow& row : rows) {
        auto& seqs = model.sequences_[size_t(model.indexOf(row.plate))];
        if (row.plate != lastPlate || row.fixedPlate != lastFixed || seqs.empty())
            seqs.push_back({row.fixedPlate, row.age, row.age, {}});
        Sequence& seq = seqs.back();
        seq.rows.push_back(row);
        seq.minAge = std::min(seq.minAge, row.age);
        seq.maxAge = std::max(seq.maxAge, row.age);
        lastPlate = row.plate;
        lastFixed = row.fixedPlate;
    }
    for (auto& seqs : model.sequences_)
        for (Sequence& seq : seqs) {
            seq.fixedIndex = seq.fixedPlate == 0 ? kFrame : model.indexOf(seq.fixedPlate);
            for (size_t i = 1; i < seq.rows.size(); ++i)
                seq.ascending = seq.ascending && seq.rows[i - 1].age <= seq.rows[i].age;
        }
    return model;
}

int RotationModel::indexOf(int plate) const {
    const auto it = std::lower_bound(plates_.begin(), plates_.end(), plate);
    return it != plates_.end() && *it == plate ? int(it - plates_.begin()) : -1;
}

namespace {

// Where `age` falls in a sequence: on row i (f = 0), or between rows i and i + 1.
struct Segment {
    size_t i = 0;
    double f = 0;
    bool between = false;
};

template <typename Rows> std::optional<Segment> findSegment(const Rows& rows, double age) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const RotationRow& r0 = rows[i];
        if (r0.age == age)
            return Segment{i, 0, false};
        if (i + 1 == rows.size())
            break;
        const RotationRow& r1 = rows[i + 1];
        if (r0.age < age && age < r1.age)
            return Segment{i, (age - r0.age) / (r1.age - r0.age), true};
    }
    return std::nullopt;
}

} // namespace

std::optional<RotationModel::Relative> RotationModel::relative(int plate, double age) const {
    const int index = indexOf(plate);
    if (index < 0)
        return std::nullopt;
    for (const Sequence& seq : sequences_[size_t(index)]) {
        if (!(seq.minAge <= age && age <= seq.maxAge))
            continue;
        const auto seg = findSegment(seq.rows, age);
        if (!seg)
            continue;
        const RotationRow& r0 = seq.rows[seg->i];
        const Quat q0 = Quat::fromPole(r0.poleLat, r0.poleLon, r0.angle);
        if (!seg->between)
            return Relative{q0, seq.fixedPlate};
        const RotationRow& r1 = seq.rows[seg->i + 1];
        return Relative{slerp(q0, Quat::fromPole(r1.poleLat, r1.poleLon, r1.angle), seg->f),
                        seq.fixedPlate};
    }
    return std::nullopt;
}

bool RotationModel::Sequence::covers(double age) const {
    // Rows in ascending order leave no gap between the first and the last.
    return minAge <= age && age <= maxAge && (ascending || findSegment(rows, age));
}

int RotationModel::fixedPlateAt(int plate, double age) const {
    const int index = indexOf(plate);
    if (index < 0)
        return -1;
    for (const Sequence& seq : sequences_[size_t(index)])
        if (seq.covers(age))
            return seq.fixedPlate;
    return -1;
}

std::vector<double> RotationModel::linkAges() const {
    std::vector<double> ages;
    for (const auto& seqs : sequences_)
        for (const Sequence& seq : seqs) {
            if (seq.ascending) {
                ages.push_back(seq.minAge);
                ages.push_back(seq.maxAge);
            } else {
                for (const RotationRow& row : seq.rows)
                    ages.push_back(row.age);
            }
        }
    std::sort(ages.begin(), ages.end());
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    return ages;
}

void RotationModel::linksAt(double age, std::vector<int>& fixedIndex) const {
    fixedIndex.assign(plates_.size(), -1);
    for (size_t i = 0; i < plates_.size(); ++i)
        for (const Sequence& seq : sequences_[i])
            if (seq.covers(age)) {
                fixedIndex[i] = seq.fixedIndex;
                break;
            }
}

namespace {

// The ages themselves and one between each two: what holds at those holds everywhere.
std::vector<double> probesOf(const std::vector<double>& ages) {
    std::vector<double> probes;
    for (size_t i = 0; i < ages.size(); ++i) {
        if (i > 0)
            probes.push_back((ages[i - 1] + ages[i]) / 2);
        probes.push_back(ages[i]);
    }
    return probes;
}

} // namespace

namespace {

[[noreturn]] void failLoop(const std::vector<int>& chain, int again, double age) {
    std::string text;
    for (int p : chain)
        text += std::to_string(p) + " -> ";
    throw ModelError("rotation model: the chain of fixed plates " + text + std::to_string(again) +
                     " loops at " + ageText(age));
}

} // namespace

std::optional<Quat> RotationModel::total(int plate, double age) const {
    Quat result;
    std::vector<int> chain;
    for (int current = plate; current != 0;) {
        if (std::find(chain.begin(), chain.end(), current) != chain.end())
            failLoop(chain, current, age);
        chain.push_back(current);
        const auto rel = relative(current, age);
        if (!rel)
            return std::nullopt;
        result = rel->rotation * result;
        current = rel->fixedPlate;
    }
    return result;
}

bool RotationModel::places(int plate, double age) const {
    std::vector<int> chain;
    for (int current = plate; current != 0; current = fixedPlateAt(current, age)) {
        if (current == -1)
            return false;
        if (std::find(chain.begin(), chain.end(), current) != chain.end())
            failLoop(chain, current, age);
        chain.push_back(current);
    }
    return true;
}

std::vector<double> RotationModel::rowAges() const {
    std::vector<double> ages;
    ages.reserve(rows_.size());
    for (const RotationRow& row : rows_)
        ages.push_back(row.age);
    std::sort(ages.begin(), ages.end());
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    return ages;
}

void RotationModel::checkChains() const {
    std::vector<int> links;
    std::vector<char> state(plates_.size()); // 0 not seen, 1 on the chain followed, 2 done
    std::vector<int> chain;
    for (const double age : probesOf(linkAges())) {
        linksAt(age, links);
        std::fill(state.begin(), state.end(), 0);
        for (size_t start = 0; start < plates_.size(); ++start) {
            chain.clear();
            int i = int(start);
            while (i >= 0 && state[size_t(i)] == 0) {
                state[size_t(i)] = 1;
                chain.push_back(i);
                i = links[size_t(i)];
            }
            if (i >= 0 && state[size_t(i)] == 1) {
                std::vector<int> loop;
                for (auto it = std::find(chain.begin(), chain.end(), i); it != chain.end(); ++it)
                    loop.push_back(plates_[size_t(*it)]);
                failLoop(loop, plates_[size_t(i)], age);
            }
            for (const int k : chain)
                state[size_t(k)] = 2;
        }
    }
}

double RotationModel::reach(const std::vector<Need>& needs) const {
    std::vector<double> ages = linkAges();
    for (const Need& need : needs)
        ages.push_back(need.until);
    std::sort(ages.begin(), ages.end());
    ages.erase(std::unique(ages.begin(), ages.end()), ages.end());
    std::vector<int> links;
    std::vector<char> placed(plates_.size()); // 0 not known yet, 1 placed, 2 not
    const auto isPlaced = [&](int start, double age) {
        std::vector<int> chain;
        int i = start;
        while (i >= 0 && placed[size_t(i)] == 0) {
            if (std::find(chain.begin(), chain.end(), i) != chain.end())
                failLoop({}, plates_[size_t(i)], age);
            chain.push_back(i);
            i = links[size_t(i)];
        }
        const char result = i == kFrame || (i >= 0 && placed[size_t(i)] == 1) ? 1 : 2;
        for (const int k : chain)
            placed[size_t(k)] = result;
        return result == 1;
    };
    double reached = 0;
    for (const double age : probesOf(ages)) {
        if (age < 0)
            continue;
        linksAt(age, links);
        std::fill(placed.begin(), placed.end(), 0);
        for (const Need& need : needs) {
            if (need.until < age || need.plate == 0)
                continue;
            const int index = indexOf(need.plate);
            if (index < 0 || !isPlaced(index, age))
                return reached;
        }
        reached = age;
    }
    return reached;
}

PlateRotations::PlateRotations(const RotationModel& model, double age)
    : model_(&model), age_(age), rotations_(model.plates().size()),
      placed_(model.plates().size(), 0) {
    // Each plate's rotation relative to its fixed plate, once; then each chain composed in the
    // order RotationModel::total composes it, so that both give the same numbers.
    const std::vector<int>& plates = model.plates();
    std::vector<std::optional<RotationModel::Relative>> relatives(plates.size());
    for (size_t i = 0; i < plates.size(); ++i)
        relatives[i] = model.relative(plates[i], age);
    std::vector<int> chain;
    for (size_t i = 0; i < plates.size(); ++i) {
        Quat result;
        bool placed = true;
        chain.clear();
        for (int current = plates[i]; current != 0;) {
            if (std::find(chain.begin(), chain.end(), current) != chain.end())
                failLoop(chain, current, age);
            chain.push_back(current);
            const int index = model.indexOf(current);
            if (index < 0 || !relatives[size_t(index)]) {
                placed = false;
                break;
            }
            result = relatives[size_t(index)]->rotation * result;
            current = relatives[size_t(index)]->fixedPlate;
        }
        rotations_[i] = result;
        placed_[i] = placed ? 1 : 0;
    }
}

std::optional<Quat> PlateRotations::of(int plate) const {
    if (plate == 0)
        return Quat{};
    const int index = model_->indexOf(plate);
    if (index < 0)
        return std::nullopt;
    return at(index);
}

} // namespace drift
