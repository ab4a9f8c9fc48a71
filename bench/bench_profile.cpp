// Cost of saving the whole profile, as every stage win and purchase does. Each iteration
// changes the gold first, so every save really writes; the median and the 99th percentile
// of single saves are reported besides the mean.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "CountingNew.hpp"
#include "app/Managers.hpp"
#include "engine/core/Application.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/ResourcesUtil.hpp"

namespace {

// A started game with the shipped tables, a store on disk, and progress on 8 maps with
// every stage played in Normal and Hard, a few items and two heroes.
class Profile {
 public:
  Profile() : app_(Options()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "stairshot-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data())) dir_ = tmpl;
    engine::PlayerPrefs::Open(dir_);
    app::RegisterManagerTemplates();
    ok = app::LoadGameData().empty();
    GameNewManager* gm = GameNewManager::Instance();
    gm->StartUp();
    gm->CreateHero(1, "Second");
    gm->SetHeroId1(0);
    MapLevelData& maps = MapLevelManager::Instance()->data;
    for (int m = 0; m < 8; ++m)
      for (int s = 0; s < 10; ++s)
        for (TypeLevelMap d : {TypeLevelMap::Normal, TypeLevelMap::Hard})
          maps.DoneLevelStateGame(d, m, s, 3, 95, 80, 40);
    ResourcesUtil* store = ResourcesUtil::Instance();
    for (int i = 0; i < 12; ++i) store->AddResource(Item(TypeResources::Materials, i, 30), false);
    for (int i = 0; i < 6; ++i) store->AddResource(Item(TypeResources::Accessory, i, 1), false);
  }
  ~Profile() {
    engine::PlayerPrefs::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  bool ok = false;

 private:
  static engine::AppOptions Options() {
    engine::AppOptions o;
    o.headless = true;
    return o;
  }
  engine::Application app_;
  std::filesystem::path dir_;
};

// One game for every run: its managers live as long as the program.
Profile& Shared() {
  static Profile profile;
  return profile;
}

void AddGold(int amount) {
  ResourcesUtil::Instance()->AddResource(TypeResources::Resources,
                                         static_cast<int>(TypeResourcesValue::Gold), amount, false);
}

// Median and 99th percentile of the timed saves, in microseconds.
void Percentiles(benchmark::State& state, std::vector<double>& us) {
  if (us.empty()) return;
  std::sort(us.begin(), us.end());
  state.counters["median_us"] = us[us.size() / 2];
  state.counters["p99_us"] = us[std::min(us.size() - 1, us.size() * 99 / 100)];
}

// Outside the frame loop (tools, tests): account record, account and current hero, each
// its own durable transaction.
void BM_DurableSaveImmediate(benchmark::State& state) {
  Profile& profile = Shared();
  if (!profile.ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  GameNewManager* gm = GameNewManager::Instance();
  std::vector<double> us;
  us.reserve(1 << 16);
  for (auto _ : state) {
    AddGold(1);
    const auto t0 = std::chrono::steady_clock::now();
    gm->SaveDataPlayer();
    gm->SaveDataPlayerCreated();
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  Percentiles(state, us);
  state.counters["bytes"] = static_cast<double>(
      engine::PlayerPrefs::GetString(ProfileStore::kDataCreatePlayerKey).size());
}
BENCHMARK(BM_DurableSaveImmediate)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// In the game: a frame that collects a shower of 8 coins, each saved as it lands, and the
// frame's end that writes them all in one transaction.
void BM_DurableSaveFrameOf8Coins(benchmark::State& state) {
  Profile& profile = Shared();
  if (!profile.ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  ResourcesUtil* store = ResourcesUtil::Instance();
  engine::PlayerPrefs::SetDeferred(true);
  std::vector<double> us;
  us.reserve(1 << 16);
  const int64_t before = engine::PlayerPrefs::transactions();
  long allocs = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const long made = g_allocs.load();
    g_counting = us.size() >= 2;  // the first frames size the buffers
    for (int coin = 0; coin < 8; ++coin)
      store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), 1,
                         true);
    engine::PlayerPrefs::Commit();
    g_counting = false;
    allocs += g_allocs.load() - made;
    us.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs) / static_cast<double>(std::max<size_t>(us.size() - 2, 1));
  state.counters["transactions_per_frame"] =
      static_cast<double>(engine::PlayerPrefs::transactions() - before) /
      static_cast<double>(std::max<size_t>(us.size(), 1));
  engine::PlayerPrefs::SetDeferred(false);
  Percentiles(state, us);
}
BENCHMARK(BM_DurableSaveFrameOf8Coins)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same records turned into text only, without the store, into buffers kept as a save
// keeps them.
void BM_ProfileToJson(benchmark::State& state) {
  if (!Shared().ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  GameNewManager* gm = GameNewManager::Instance();
  std::string a, b, c;
  for (auto _ : state) {
    engine::ToJson(*gm->dataPlayerCreated, a);
    engine::ToJson(*gm->dataAccount, b);
    engine::ToJson(*gm->currentDataPlayer(), c);
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ProfileToJson)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same through a value tree, as saves were written before.
void BM_ProfileToJsonTree(benchmark::State& state) {
  if (!Shared().ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  GameNewManager* gm = GameNewManager::Instance();
  for (auto _ : state) {
    std::string a = engine::DumpJson(engine::ToJsonValue(*gm->dataPlayerCreated));
    std::string b = engine::DumpJson(engine::ToJsonValue(*gm->dataAccount));
    std::string c = engine::DumpJson(engine::ToJsonValue(*gm->currentDataPlayer()));
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ProfileToJsonTree)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
