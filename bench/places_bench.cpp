// Finding a place as one types: every prefix of a few names, each a search of
// the whole built-in list for the first 20 matches, as the explorer's search
// box asks on every key. The answer must come well within one frame (16.7 ms).
#include "places/place.h"
#include "places/placeindex.h"

#include "atlas/search.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

void BM_FindAsOneTypes(benchmark::State& state) {
    const places::PlaceIndex index(places::builtInPlaces());
    const QString names[] = {QStringLiteral("São Paulo"), QStringLiteral("wroclaw"),
                             QStringLiteral("Berlin"), QStringLiteral("new york"),
                             QStringLiteral("zzz")};
    std::size_t searches = 0;
    for (auto _ : state) {
        for (const QString& name : names) {
            for (qsizetype n = 1; n <= name.size(); ++n) {
                benchmark::DoNotOptimize(index.find(QStringView(name).left(n), 20));
                ++searches;
            }
        }
    }
    // items_per_second: searches a second; one search takes its inverse.
    state.SetItemsProcessed(std::int64_t(searches));
}
BENCHMARK(BM_FindAsOneTypes)->Unit(benchmark::kMicrosecond);

// The same searches of the engine's plain index, as the browser edition asks them: what the
// desktop's Qt strings cost on top.
void BM_FindAsOneTypesPlain(benchmark::State& state) {
    std::vector<atlas::Place> plain;
    for (const places::Place& place : places::builtInPlaces())
        plain.push_back(places::toPlain(place));
    const atlas::PlaceIndex index(std::move(plain));
    const std::string names[] = {"São Paulo", "wroclaw", "Berlin", "new york", "zzz"};
    std::size_t searches = 0;
    for (auto _ : state) {
        for (const std::string& name : names) {
            // Whole characters of the name, as typed.
            for (std::size_t n = 1; n <= name.size(); ++n) {
                if (n < name.size() && (static_cast<unsigned char>(name[n]) & 0xC0) == 0x80)
                    continue;
                benchmark::DoNotOptimize(index.find(std::string_view(name).substr(0, n), 20));
                ++searches;
            }
        }
    }
    state.SetItemsProcessed(std::int64_t(searches));
}
BENCHMARK(BM_FindAsOneTypesPlain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
