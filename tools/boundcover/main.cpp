// boundcover: resolves a packed topology at every whole age from its oldest to the present and
// measures the share of the globe under exactly one plate, under more than one and under none,
// with the polygons left out and the sections missing. Writes a Markdown table of every tenth age
// to OUT and a line for every age to standard output.
//
//   boundcover TOPOLOGY ROTATION_FILE OUT [SAMPLES]
#include "plates/Resolver.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string readAll(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "boundcover: cannot read %s\n", path);
        std::exit(1);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: boundcover TOPOLOGY ROTATION_FILE OUT [SAMPLES]\n");
        return 1;
    }
    const int samples = argc > 4 ? std::atoi(argv[4]) : 100000;
    try {
        const std::string packed = readAll(argv[1]);
        const plates::Topology topology = plates::Topology::unpack(
            {reinterpret_cast<const std::uint8_t*>(packed.data()), packed.size()});
        const plates::Rotations rotations = plates::Rotations::parse(readAll(argv[2]));
        const plates::Resolver resolver(topology, rotations);
        std::ostringstream table;
        table << "| age | polygons active | rings resolved | sections missing | globe under "
                 "exactly one plate | overlap | gap |\n"
              << "| --- | ---: | ---: | ---: | ---: | ---: | ---: |\n";
        double worst = 1;
        int worstAge = 0;
        for (int age = 0; age <= int(topology.oldestAge); ++age) {
            const plates::Resolution r = resolver.resolve(age);
            const plates::Coverage c = plates::coverageOf(r, samples);
            std::printf("%3d Ma  active %3d  resolved %3zu  missing %3d  one %7.3f %%  overlap "
                        "%6.3f %%  gap %6.3f %%\n",
                        age, r.polygonsActive, r.plates.size(), r.sectionsMissing, c.one * 100,
                        c.overlap * 100, c.gap * 100);
            std::fflush(stdout);
            if (c.one < worst) {
                worst = c.one;
                worstAge = age;
            }
            if (age % 10 == 0) {
                char row[200];
                std::snprintf(row, sizeof row,
                              "| %d Ma | %d | %zu | %d | %.2f %% | %.2f %% | %.2f %% |\n", age,
                              r.polygonsActive, r.plates.size(), r.sectionsMissing, c.one * 100,
                              c.overlap * 100, c.gap * 100);
                table << row;
            }
        }
        std::ofstream out(argv[3], std::ios::binary);
        out << "# Coverage of the plate polygons, " << samples << " points a map\n\n"
            << "Measured by `tools/boundcover` at every whole age; every tenth age is listed. The "
               "least share under exactly one plate at any whole age: "
            << worst * 100 << " % at " << worstAge << " Ma.\n\n"
            << table.str();
        if (!out)
            return 1;
    } catch (const plates::DataError& e) {
        std::fprintf(stderr, "boundcover: %s\n", e.what());
        return 1;
    }
    return 0;
}
