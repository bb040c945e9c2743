// Finding a place as one types: every prefix of a few names, each a search of
// the whole built-in list for the first 20 matches, as the explorer's search
// box asks on every key. The answer must come well within one frame (16.7 ms).
#include "places/place.h"
#include "places/placeindex.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <cstdint>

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

} // namespace

BENCHMARK_MAIN();
