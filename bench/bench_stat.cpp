// Cost of keeping an attribute's final value up to date: one recalculation over 10 bonuses
// (flat and multiplier parts, two of them stacked) must take well under a microsecond and
// allocate nothing. A counting global operator new tells the allocations per recalculation;
// a run that allocates reports an error. Figures for the hero screen are timed for scale.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "CountingNew.hpp"
#include "gamedata/GameTables.hpp"
#include "progression/stat/Bonus.hpp"
#include "progression/stat/DependantAttribute.hpp"
#include "progression/stat/IndependantAttribute.hpp"
#include "progression/stat/PlayerHealth.hpp"
#include "progression/stat/StackBonus.hpp"
#include "progression/stat/StatPlayerController.hpp"

namespace {

using namespace Orvant::Stat;

// Ten bonuses: eight plain ones and two stack bonuses (read through their per-stack getters).
void AddTenBonuses(Attribute& a, std::vector<std::shared_ptr<Bonus>>& keep) {
  for (int i = 0; i < 8; ++i) keep.push_back(std::make_shared<Bonus>(1.5f * i, 0.01f * i));
  for (int i = 0; i < 2; ++i) {
    auto stack = std::make_shared<StackBonus>(5, 2, 0.05f);
    keep.push_back(stack);
  }
  for (const auto& b : keep) a.AddBonus(b);
}

template <class A>
void Recalculate(benchmark::State& state, A& a) {
  float base = 100;
  long runs = 0;
  g_allocs = 0;
  for (auto _ : state) {
    g_counting = true;
    a.SetBaseValue(base);  // stores the base, then recalculates over every bonus
    g_counting = false;
    benchmark::DoNotOptimize(a.FinalValue());
    base += 0.25f;
    ++runs;
  }
  state.counters["bonuses"] = static_cast<double>(a.BonusCount());
  state.counters["allocs_per_recalc"] =
      static_cast<double>(g_allocs.load()) / static_cast<double>(runs ? runs : 1);
  if (g_allocs.load() != 0) state.SkipWithError("a recalculation allocated");
}

void BM_DependantRecalculate10Bonuses(benchmark::State& state) {
  auto a = std::make_shared<DependantAttribute>(100, 0);
  std::vector<std::shared_ptr<Bonus>> keep;
  AddTenBonuses(*a, keep);
  Recalculate(state, *a);
}
BENCHMARK(BM_DependantRecalculate10Bonuses);

void BM_IndependantRecalculate10Bonuses(benchmark::State& state) {
  auto a = std::make_shared<IndependantAttribute>();
  std::vector<std::shared_ptr<Bonus>> keep;
  AddTenBonuses(*a, keep);
  Recalculate(state, *a);
}
BENCHMARK(BM_IndependantRecalculate10Bonuses);

// The player's health also follows a rising max; with no controller nothing is posted.
void BM_PlayerHealthRecalculate10Bonuses(benchmark::State& state) {
  auto a = std::make_shared<PlayerHealth>(nullptr, 100, 0);
  std::vector<std::shared_ptr<Bonus>> keep;
  AddTenBonuses(*a, keep);
  Recalculate(state, *a);
}
BENCHMARK(BM_PlayerHealthRecalculate10Bonuses);

// Building a hero's controller for its figures, as the battle does once per spawn.
void BM_HeroFigures(benchmark::State& state) {
  GameTables tables;
  tables.heroCollection._listHero.resize(1);
  DataLevel level;
  level.HpMax = 320;
  level.Attack = 40;
  tables.heroCollection._listHero[0]._listDataLevel = {level};
  long runs = 0;
  g_allocs = 0;
  for (auto _ : state) {
    g_counting = true;
    HeroStatFigures f = StatPlayerController::GetFigures(tables, 0, 0, 0, 0);
    g_counting = false;
    benchmark::DoNotOptimize(f);
    ++runs;
  }
  state.counters["allocs_per_build"] =
      static_cast<double>(g_allocs.load()) / static_cast<double>(runs ? runs : 1);
}
BENCHMARK(BM_HeroFigures);

}  // namespace

BENCHMARK_MAIN();
