// Cost of saving the whole profile, as every stage win and purchase does.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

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

// Account record, account and current hero, each one durable write.
void BM_SaveWholeProfile(benchmark::State& state) {
  Profile& profile = Shared();
  if (!profile.ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  GameNewManager* gm = GameNewManager::Instance();
  for (auto _ : state) {
    gm->SaveDataPlayerCreated();
    gm->SaveDataPlayer();
  }
  state.counters["bytes"] = static_cast<double>(
      engine::PlayerPrefs::GetString(ProfileStore::kDataCreatePlayerKey).size());
}
BENCHMARK(BM_SaveWholeProfile)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same records turned into text only, without the store.
void BM_ProfileToJson(benchmark::State& state) {
  if (!Shared().ok) {
    state.SkipWithError("game tables did not load");
    return;
  }
  GameNewManager* gm = GameNewManager::Instance();
  for (auto _ : state) {
    std::string a = engine::ToJson(*gm->dataPlayerCreated);
    std::string b = engine::ToJson(*gm->dataAccount);
    std::string c = engine::ToJson(*gm->currentDataPlayer());
    benchmark::DoNotOptimize(a);
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(BM_ProfileToJson)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
