#include "Rotations.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace plates {

Rotations::Rotations(const std::vector<RotationRow>& rows) {
    int lastPlate = -1, lastFixed = -1;
    for (const RotationRow& row : rows) {
        auto& seqs = sequences_[row.plate];
        if (row.plate != lastPlate || row.fixedPlate != lastFixed || seqs.empty())
            seqs.push_back({row.fixedPlate, row.age, row.age, {}});
        Sequence& seq = seqs.back();
        seq.rows.push_back(row);
        seq.minAge = std::min(seq.minAge, row.age);
        seq.maxAge = std::max(seq.maxAge, row.age);
        lastPlate = row.plate;
        lastFixed = row.fixedPlate;
    }
}

namespace {

std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// A plate's name from its comment: "NAM-NWA North America-Northwest Africa" gives
// "North America"; a comment that is only codes or references gives nothing.
std::string nameFromComment(std::string_view comment) {
    comment = trimmed(comment);
    const auto space = comment.find(' ');
    if (space == std::string_view::npos)
        return {};
    const std::string_view code = comment.substr(0, space);
    if (code.find('-') == std::string_view::npos)
        return {};
    std::string_view text = trimmed(comment.substr(space + 1));
    if (text.empty() || text.front() == '@')
        return {};
    text = text.substr(0, text.find('@'));
    text = trimmed(text.substr(0, text.find('-')));
    return std::string(text);
}

} // namespace

Rotations Rotations::parse(std::string_view text) {
    std::vector<RotationRow> rows;
    std::map<int, std::string> names;
    int lineNo = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        std::string_view comment;
        if (const auto bang = line.find('!'); bang != std::string_view::npos) {
            comment = line.substr(bang + 1);
            line = line.substr(0, bang);
        }
        std::vector<std::string_view> fields;
        for (size_t i = 0; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
                ++i;
            size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r')
                ++j;
            if (j > i)
                fields.push_back(line.substr(i, j - i));
            i = j;
        }
        if (fields.empty())
            continue;
        if (fields.size() < 6)
            throw DataError("rotation file line " + std::to_string(lineNo) +
                            ": expected six fields");
        RotationRow row;
        double values[6];
        for (int i = 0; i < 6; ++i) {
            const std::string field(fields[size_t(i)]);
            char* stop = nullptr;
            values[i] = std::strtod(field.c_str(), &stop);
            if (stop == field.c_str() || *stop != '\0' || !std::isfinite(values[i]))
                throw DataError("rotation file line " + std::to_string(lineNo) + ": not a number");
        }
        row.plate = int(values[0]);
        row.age = values[1];
        row.poleLat = values[2];
        row.poleLon = values[3];
        row.angle = values[4];
        row.fixedPlate = int(values[5]);
        if (row.plate == 999)
            continue;
        rows.push_back(row);
        if (!names.count(row.plate))
            if (std::string name = nameFromComment(comment); !name.empty())
                names[row.plate] = std::move(name);
    }
    Rotations model(rows);
    model.names_ = std::move(names);
    return model;
}

std::optional<std::pair<Quat, int>> Rotations::relative(int plate, double age) const {
    const auto it = sequences_.find(plate);
    if (it == sequences_.end())
        return std::nullopt;
    for (const Sequence& seq : it->second) {
        if (!(seq.minAge <= age && age <= seq.maxAge))
            continue;
        const auto& rows = seq.rows;
        for (size_t i = 0; i < rows.size(); ++i) {
            const RotationRow& r0 = rows[i];
            const Quat q0 = Quat::fromPole(r0.poleLat, r0.poleLon, r0.angle);
            if (r0.age == age)
                return std::pair{q0, seq.fixedPlate};
            if (i + 1 == rows.size())
                break;
            const RotationRow& r1 = rows[i + 1];
            if (r0.age < age && age < r1.age) {
                const Quat q1 = Quat::fromPole(r1.poleLat, r1.poleLon, r1.angle);
                return std::pair{slerp(q0, q1, (age - r0.age) / (r1.age - r0.age)), seq.fixedPlate};
            }
        }
    }
    return std::nullopt;
}

std::optional<Quat> Rotations::total(int plate, double age) const {
    Quat result;
    int steps = 0;
    for (int current = plate; current != 0;) {
        if (++steps > 64)
            return std::nullopt; // a chain that loops
        const auto rel = relative(current, age);
        if (!rel)
            return std::nullopt;
        result = rel->first * result;
        current = rel->second;
    }
    return result;
}

std::string Rotations::nameOf(int plate) const {
    const auto it = names_.find(plate);
    return it == names_.end() ? std::string() : it->second;
}

} // namespace plates
