// Start-up cost of the authored game tables.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gamedata/CSVReader.hpp"
#include "gamedata/GameDataLoader.hpp"

namespace {

const std::filesystem::path kData = std::filesystem::path(STAIRSHOT_SOURCE_DIR) / "assets" / "data";

// Every table, read from disk and imported, as the game does at start.
void BM_LoadAllTables(benchmark::State& state) {
  for (auto _ : state) {
    GameTables tables;
    const TableStatus status = GameDataLoader::LoadAll(kData, tables);
    if (!status.ok()) {
      state.SkipWithError(status.error->ToString().c_str());
      break;
    }
    benchmark::DoNotOptimize(tables);
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

// The dialect alone over the longest table, without the disk.
void BM_ReadHeroLevelTable(benchmark::State& state) {
  std::string text;
  if (!CSVReader::LoadText(kData / GameDataLoader::HeroLevelFile(0), text).ok()) {
    state.SkipWithError("hero_0_levels.csv missing");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(CSVReader::Read(text));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadHeroLevelTable)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
