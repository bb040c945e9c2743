// boundpack: reads the plate topologies of a model (closed plate polygons and their boundary
// sections, in GPlates Markup Language files compressed with gzip) once, and writes the compact
// file the program reads (plates::Topology). Only the sections some polygon uses are kept.
//
//   boundpack OUT OLDEST_AGE ROTATION_FILE TOPOLOGY.gpmlz...
#include "plates/Rotations.h"
#include "plates/Topology.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QList>
#include <QXmlStreamReader>

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

namespace {

constexpr double kDistantPast = 1e6, kDistantFuture = -1e6;

[[noreturn]] void die(const QString& message) {
    std::fprintf(stderr, "boundpack: %s\n", qPrintable(message));
    std::exit(1);
}

QByteArray gunzip(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        die("cannot read " + path);
    const QByteArray packed = file.readAll();
    z_stream z{};
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK)
        die("zlib cannot start");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
    z.avail_in = uInt(packed.size());
    QByteArray out;
    char buffer[1 << 16];
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            die(path + " is not a whole gzip file");
        out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

struct Ref {
    QString target;
    bool reversed = false;
};

// One feature of a file, as much of it as the boundaries need.
struct Feature {
    QString type, id, name;
    double begin = kDistantPast, end = kDistantFuture;
    int plate = 0, left = 0, right = 0;
    QString method, polarity;
    std::vector<std::pair<double, double>> points; // latitude, longitude
    bool point = false;
    bool topologicalLine = false, closedBoundary = false;
    std::vector<Ref> refs;
};

double timeOf(const QString& text) {
    if (text.contains(QLatin1String("distantPast")))
        return kDistantPast;
    if (text.contains(QLatin1String("distantFuture")))
        return kDistantFuture;
    bool ok = false;
    const double t = text.trimmed().toDouble(&ok);
    if (!ok)
        die("a time that is not a number: " + text);
    return t;
}

std::vector<std::pair<double, double>> pointsOf(const QString& text) {
    const QStringList fields = text.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (fields.size() % 2 != 0)
        die("a list of positions with an odd count of numbers");
    std::vector<std::pair<double, double>> points;
    for (qsizetype i = 0; i + 1 < fields.size(); i += 2)
        points.emplace_back(fields[i].toDouble(), fields[i + 1].toDouble());
    return points;
}

// Reads one feature, from just after its start element to its end.
Feature readFeature(QXmlStreamReader& xml) {
    Feature f;
    f.type = xml.name().toString();
    f.closedBoundary = f.type == QLatin1String("TopologicalClosedPlateBoundary");
    QStringList path; // below the feature element
    bool haveGeometry = false, haveTopology = false, inTopology = false;
    int windowTimes = 0;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (path.isEmpty())
                break;
            const QString closing = path.takeLast();
            if ((closing == QLatin1String("TopologicalPolygon") ||
                 closing == QLatin1String("TopologicalLine")) &&
                inTopology) {
                inTopology = false;
                haveTopology = true;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        path.append(name);
        const qsizetype depth = path.size();
        auto leaf = [&] {
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            path.removeLast();
            return text;
        };
        if (depth == 1 && name == QLatin1String("identity")) {
            f.id = leaf().trimmed();
        } else if (depth == 1 && name == QLatin1String("name") &&
                   xml.namespaceUri() == QLatin1String("http://www.opengis.net/gml")) {
            f.name = leaf().trimmed();
        } else if (name == QLatin1String("timePosition") && path.size() >= 2 &&
                   path[0] == QLatin1String("validTime")) {
            const double t = timeOf(leaf());
            (windowTimes++ == 0 ? f.begin : f.end) = t;
        } else if (name == QLatin1String("value") &&
                   path[0] == QLatin1String("reconstructionPlateId")) {
            f.plate = leaf().trimmed().toInt();
        } else if (depth == 1 && name == QLatin1String("leftPlate")) {
            f.left = leaf().trimmed().toInt();
        } else if (depth == 1 && name == QLatin1String("rightPlate")) {
            f.right = leaf().trimmed().toInt();
        } else if (depth == 1 && name == QLatin1String("reconstructionMethod")) {
            f.method = leaf().trimmed();
        } else if (depth == 1 && name == QLatin1String("subductionPolarity")) {
            // Its value, without the type named after it.
            f.polarity = leaf().simplified().section(QLatin1Char(' '), 0, 0);
        } else if ((name == QLatin1String("TopologicalPolygon") ||
                    name == QLatin1String("TopologicalLine")) &&
                   !haveTopology) {
            // A time-dependent boundary has one polygon per window: the first is taken.
            inTopology = true;
            f.topologicalLine = name == QLatin1String("TopologicalLine");
        } else if (inTopology && name == QLatin1String("targetFeature")) {
            f.refs.push_back({leaf().trimmed(), false});
        } else if (inTopology && name == QLatin1String("reverseOrder")) {
            const QString text = leaf().trimmed();
            if (!f.refs.empty())
                f.refs.back().reversed = text == QLatin1String("true");
        } else if (!haveGeometry && !inTopology && name == QLatin1String("posList")) {
            f.points = pointsOf(leaf());
            haveGeometry = !f.points.empty();
        } else if (!haveGeometry && !inTopology && name == QLatin1String("pos")) {
            f.points = pointsOf(leaf());
            f.point = true;
            haveGeometry = f.points.size() == 1;
        }
    }
    if (xml.hasError())
        die("XML error: " + xml.errorString());
    return f;
}

void readFile(const QString& path, std::vector<Feature>& features) {
    const QByteArray text = gunzip(path);
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("featureMember")) {
            while (!xml.atEnd() && xml.readNext() != QXmlStreamReader::StartElement)
                ;
            if (xml.atEnd())
                break;
            features.push_back(readFeature(xml));
        }
    }
    if (xml.hasError())
        die(path + ": XML error at line " + QString::number(xml.lineNumber()) + ": " +
            xml.errorString());
}

plates::Kind kindOf(const QString& type) {
    if (type == QLatin1String("MidOceanRidge"))
        return plates::Kind::Ridge;
    if (type == QLatin1String("SubductionZone"))
        return plates::Kind::Subduction;
    if (type == QLatin1String("Transform") || type == QLatin1String("FractureZone"))
        return plates::Kind::Transform;
    return plates::Kind::Other;
}

plates::Method methodOf(const Feature& f) {
    if (f.left == f.right || f.left == 0 || f.right == 0)
        return plates::Method::ByPlate;
    if (f.method == QLatin1String("HalfStageRotation"))
        return plates::Method::HalfStage;
    if (f.method.startsWith(QLatin1String("HalfStageRotation")))
        return plates::Method::HalfStageSteps;
    return plates::Method::ByPlate;
}

// As the source gives it: a window that ends before it begins holds no age.
plates::TimeWindow windowOf(const Feature& f) {
    return {f.begin, f.end};
}

std::int32_t micro(double degrees) {
    return std::int32_t(std::lround(degrees * 1e6));
}

// A polygon's name as a plate's name: "Africa AFR_001_000" gives "Africa", "Izanagi Plate"
// "Izanagi". Words that are codes (with digits or underscores, or short words in capitals:
// "SAM", "MOR") end it, and the word "plate" is dropped; what is left must be a name.
QString plateNameOf(const QString& polygonName) {
    QStringList words;
    for (const QString& word : polygonName.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool code = word.size() <= 4 && word == word.toUpper();
        for (const QChar c : word)
            code = code || c.isDigit() || c == QLatin1Char('_') || c == QLatin1Char('(');
        if (code)
            break;
        if (word.compare(QLatin1String("plate"), Qt::CaseInsensitive) != 0)
            words.append(word);
    }
    const QString name = words.join(QLatin1Char(' '));
    if (name.size() < 3 || name == name.toUpper())
        return {};
    return name;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        die("usage: boundpack OUT OLDEST_AGE ROTATION_FILE TOPOLOGY.gpmlz...");
    std::vector<Feature> features;
    for (qsizetype i = 4; i < args.size(); ++i)
        readFile(args[i], features);

    QFile rotationFile(args[3]);
    if (!rotationFile.open(QIODevice::ReadOnly))
        die("cannot read " + args[3]);
    const QByteArray rotationText = rotationFile.readAll();
    const plates::Rotations rotations = plates::Rotations::parse(
        std::string_view(rotationText.constData(), size_t(rotationText.size())));

    QHash<QString, qsizetype> byId;
    for (qsizetype i = 0; i < qsizetype(features.size()); ++i)
        if (!features[size_t(i)].id.isEmpty() && !byId.contains(features[size_t(i)].id))
            byId.insert(features[size_t(i)].id, i);

    plates::Topology topology;
    topology.oldestAge = args[2].toDouble();
    QHash<qsizetype, std::uint32_t> sectionOf; // feature -> section
    auto geometrySection = [&](qsizetype index) -> std::optional<std::uint32_t> {
        const Feature& f = features[size_t(index)];
        if (f.points.empty())
            return std::nullopt;
        if (const auto it = sectionOf.constFind(index); it != sectionOf.constEnd())
            return *it;
        plates::Section s;
        s.kind = kindOf(f.type);
        s.method = methodOf(f);
        s.polarity = f.polarity == QLatin1String("Left")    ? plates::Polarity::Left
                     : f.polarity == QLatin1String("Right") ? plates::Polarity::Right
                                                            : plates::Polarity::Unknown;
        s.shape = f.point ? plates::Shape::Point : plates::Shape::Line;
        if (s.shape == plates::Shape::Line && f.points.size() < 2)
            return std::nullopt;
        s.plate = f.plate;
        s.left = f.left;
        s.right = f.right;
        s.window = windowOf(f);
        s.first = std::uint32_t(topology.vertices.size());
        s.count = std::uint32_t(f.points.size());
        for (const auto& [lat, lon] : f.points)
            topology.vertices.push_back({micro(lat), micro(lon)});
        const auto n = std::uint32_t(topology.sections.size());
        topology.sections.push_back(s);
        sectionOf.insert(index, n);
        return n;
    };
    auto sectionFor = [&](const QString& target) -> std::uint32_t {
        const auto found = byId.constFind(target);
        if (found == byId.constEnd())
            return plates::SectionRef::kMissing;
        const Feature& f = features[size_t(*found)];
        if (!f.topologicalLine) {
            const auto s = geometrySection(*found);
            return s ? *s : plates::SectionRef::kMissing;
        }
        if (const auto it = sectionOf.constFind(*found); it != sectionOf.constEnd())
            return *it;
        plates::Section line;
        line.kind = kindOf(f.type);
        line.polarity = f.polarity == QLatin1String("Left")    ? plates::Polarity::Left
                        : f.polarity == QLatin1String("Right") ? plates::Polarity::Right
                                                               : plates::Polarity::Unknown;
        line.shape = plates::Shape::Composite;
        line.plate = f.plate;
        line.window = windowOf(f);
        std::vector<plates::SectionRef> parts;
        for (const Ref& ref : f.refs) {
            const auto part = byId.constFind(ref.target);
            std::uint32_t section = plates::SectionRef::kMissing;
            if (part != byId.constEnd() && !features[size_t(*part)].topologicalLine)
                if (const auto s = geometrySection(*part))
                    section = *s;
            parts.push_back({section, ref.reversed});
        }
        line.first = std::uint32_t(topology.parts.size());
        line.count = std::uint32_t(parts.size());
        topology.parts.insert(topology.parts.end(), parts.begin(), parts.end());
        const auto n = std::uint32_t(topology.sections.size());
        topology.sections.push_back(line);
        sectionOf.insert(*found, n);
        return n;
    };

    std::map<int, std::map<QString, int>> nameVotes;
    int inverted = 0;
    for (const Feature& f : features) {
        if (!f.closedBoundary || f.refs.empty())
            continue;
        // A polygon whose window ends before it begins exists at no age.
        if (f.begin < f.end) {
            ++inverted;
            continue;
        }
        plates::Polygon p;
        p.plate = f.plate;
        p.window = {f.begin, f.end};
        p.first = std::uint32_t(topology.refs.size());
        for (const Ref& ref : f.refs)
            topology.refs.push_back({sectionFor(ref.target), ref.reversed});
        p.count = std::uint32_t(f.refs.size());
        topology.polygons.push_back(p);
        if (const QString name = plateNameOf(f.name); !name.isEmpty())
            ++nameVotes[f.plate][name];
    }
    std::map<int, std::string> names;
    for (const plates::Polygon& p : topology.polygons) {
        if (names.count(p.plate))
            continue;
        std::string name;
        if (const auto votes = nameVotes.find(p.plate); votes != nameVotes.end()) {
            int best = 0;
            for (const auto& [candidate, count] : votes->second)
                if (count > best) {
                    best = count;
                    name = candidate.toStdString();
                }
        }
        if (name.empty())
            name = rotations.nameOf(p.plate);
        if (!name.empty())
            names[p.plate] = name;
    }
    for (const auto& [plate, name] : names)
        topology.names.push_back({plate, name});

    // Refused here as the program would refuse it.
    const std::vector<std::uint8_t> bytes = topology.pack();
    try {
        (void)plates::Topology::unpack(bytes);
    } catch (const plates::DataError& e) {
        die(QString::fromStdString(e.what()));
    }
    QFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) !=
            qint64(bytes.size()) ||
        !out.flush())
        die("cannot write " + args[1]);
    std::fprintf(stderr,
                 "boundpack: %zu polygons (%d left out, their time windows end before they "
                 "begin), %zu sections, %zu vertices, %zu bytes\n",
                 topology.polygons.size(), inverted, topology.sections.size(),
                 topology.vertices.size(), bytes.size());
    return 0;
}
