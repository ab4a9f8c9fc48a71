// Heap allocations of the battle's shot exchange once the pools are warm: the hero draws,
// releases and hits; sparks, headshots and damage numbers show; the enemy shoots back with
// its countdown; arrows fade and return. A counting global operator new tells how many
// allocations each shot costs; BENCH_POOL_TRACE=1 prints a backtrace for each one.
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

#include "app/BattleSetup.hpp"
#include "app/BattleTemplates.hpp"
#include "app/BattleTemplatesFx.hpp"
#include "app/BattleHudLayout.hpp"
#include "app/SceneryTemplates.hpp"
#include "battle/MainGameControl.hpp"
#include "battle/AutoPlayer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "battle/Coin.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/SceneryHooks.hpp"
#include "battle/SmartPool.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/anim/TweenSystem.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/LineRenderer.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"

#include "CountingNew.hpp"

namespace {

// Sets up one headless battle, repeats the same bow shot in it, and reports how often the heap is
// used per shot. Start builds the battle and works out the pull once; Shot then replays that pull
// and runs frames until the exchange is over. Ten untimed shots come first, and the allocation
// count covers the timed ones alone. The switch, the counter and the hook that calls Trace are
// globals shared with CountingNew.hpp.
bool g_trace = false;
// Stops Trace from calling itself when printing a backtrace allocates. Being per thread, it does
// not silence another thread's trace.
thread_local bool t_inTrace = false;

// With BENCH_POOL_TRACE set, each counted allocation prints a backtrace.
void Trace() {
  if (!g_trace || t_inTrace) return;
  t_inTrace = true;
  void* frames[24];
  int n = backtrace(frames, 24);
  static const char kSep[] = "---- allocation\n";
  (void)!write(2, kSep, sizeof kSep - 1);
  // Writes straight to standard error without calling malloc for the symbol strings, unlike
  // backtrace_symbols.
  backtrace_symbols_fd(frames, n, 2);
  t_inTrace = false;
}

}  // namespace

using namespace engine;

namespace {

// The battle context keeps a pointer to tables and a lambda that captures this, so a Battle must
// stay at its address and outlive the frames that use them. Call Start before Shot.
struct Battle {
  Application app{AppOptions{.headless = true}};
  PhysicsSystem physics;
  TweenSystem tweens;
  GameTables tables;
  MapLevel stage;
  // Drag vector in the hero's facing direction, solved in Start and reused by every Shot.
  Vector2 pull{};
  int hits = 0;

  void Frame() { app.Frame(1.0 / 60); }
  // Converts seconds to frames at 60 a second, dropping any fraction: Run(1) makes 60 frames.
  void Run(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
  }

  // Looked up on each call through the GameManager, which must exist by then; Ready makes its own
  // null checks because it decides when the wait is over.
  Hero* hero() const { return GameManager::instance->currentHero.get(); }
  Enemy* enemy() const { return GameManager::instance->currentEnemy.get(); }

  // Clears global state first, then loads the tables, since the enemy templates are registered
  // from them. The pools and scenery come before the GameManager, whose references are filled in
  // before it spawns platforms.
  void Start() {
    Runtime::Get().Clear();
    Time::Reset();
    Tween::KillAll();
    Physics2D::ResetSettings();
    BattleLayers::Configure();
    // A fixed seed keeps the engine's random draws repeatable between runs.
    Random::Seed(7);
    app.AddSubsystem(&physics);
    app.AddSubsystem(&tweens);
    GameDataLoader::LoadAll(GameDataLoader::FindDataRoot(), tables);
    app::RegisterBattleTemplates();
    app::RegisterEnemyTemplates(tables.campaign.enemyCollection);
    BattleContext& ctx = BattleContext::Get();
    ctx = BattleContext{};
    ctx.tables = &tables;
    ctx.currentStage = [this] { return &stage; };
    SceneryHooks::Install();
    ObjectPooling::countdownStarted = [](GameObject* cd, float seconds,
                                         const std::function<void()>& done) {
      // A countdown object without this component is left alone, and done is then not called from
      // here.
      if (auto* c = cd->GetComponent<app::CountDown>()) c->Run(seconds, done);
    };
    // The stage has a single round: one spawn point holding one turn with one enemy.
    DataEnemySpawn_Ele e;
    e.idE = 0;
    DataSpawnEnemy round;
    round.spawnPointid = 1;
    round.dataSpawnPoint.push_back(DataTurnEnemy{{e}});
    stage.listDataSpawnEnemyRound.push_back(round);

    GameObject::Create("ObjectPooling")->AddComponent<ObjectPooling>();
    GameObject::Create("SmartPool")->AddComponent<SmartPool>();
    GameObject* rig = GameObject::Create("CameraRig");
    app::BattleScenery scenery = app::BuildBattleScenery(rig->transform());
    Coin::coinTarget = scenery.coinTarget->transform();
    auto* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
    gm->platformSpawn = GameObject::Create("Platforms")->transform();
    gm->colorStarts = {Color(0.9f, 0.8f, 0.6f)};
    gm->dotStart = GameObject::Create("DotStart");
    gm->dotEnd = GameObject::Create("DotEnd");
    gm->lineDot = GameObject::Create("AimLine")->AddComponent<LineRenderer>();
    // The battle HUD follows every shot, as in the game.
    app::BuildBattleHud()->Show();
    gm->SpawnAllPlatforms();
    gm->wellcomeGame([gm] { gm->onStartGame(); }, true);
    // Waits at most 600 frames, ten seconds of game time, and stops as soon as both archers are
    // ready.
    for (int i = 0; i < 60 * 10 && !Ready(); ++i) Frame();
    // Neither side may fall: the exchange goes on for as long as we measure.
    enemy()->maxHP = 1000000;
    enemy()->currentHP = static_cast<float>(enemy()->maxHP);
    hero()->maxHP = 1000000;
    hero()->currentHP = static_cast<float>(hero()->maxHP);
    // 1 << 20 is 1,048,576, far more than the ten warm-up and hundred timed shots.
    hero()->UpdateArrowNumber(1 << 20);
    // Aimed once from the drawing pose; the archers stand still, so the pull keeps hitting.
    GameManager::instance->onClickDown({0, 0});
    Frame();
    Enemy* foe = enemy();
    Vector2 target = foe->bodyObject ? Vector2(foe->bodyObject->position())
                                     : Vector2(foe->transform()->position());
    AutoPlayer::Aim aim = AutoPlayer::Solve(*hero(), target);
    // Turns the solved angle and force into a drag. With angle 30 and force 4, len is 2 and a
    // right-facing hero gets about (-1, 1.73); one facing left gets the same with x positive.
    float a = aim.angle * Mathf::Deg2Rad;
    float len = aim.force / 2;
    pull = hero()->FacesRight() ? Vector2{-std::sin(a) * len, std::cos(a) * len}
                                : Vector2{std::sin(a) * len, std::cos(a) * len};
    GameManager::instance->onClickUp({0, 0});
    Run(1);
  }

  // Tests each pointer before its fields, so it can be called while the GameManager or either
  // archer is still absent.
  bool Ready() const {
    Hero* h = GameManager::instance ? GameManager::instance->currentHero.get() : nullptr;
    Enemy* e = GameManager::instance ? GameManager::instance->currentEnemy.get() : nullptr;
    return GameManager::is_gameStart && h && h->canAttack && h->is_idle && e && !e->is_die &&
           e->attackTimeRate.x > 0;
  }

  // One shot of the hero and everything it sets going, until the hero can shoot again.
  void Shot() {
    // Press, drag and release are split by frames so each is processed in turn; with the 120
    // frames after release, a shot spans 122.
    GameManager* gm = GameManager::instance;
    float hp = enemy()->currentHP;
    gm->onClickDown({0, 0});
    Frame();
    gm->onClickDrag(pull);
    Frame();
    gm->onClickUp(pull);
    for (int i = 0; i < 60 * 2; ++i) Frame();
    // Counts a shot once however many times it lowers the enemy's health.
    if (enemy()->currentHP < hp) ++hits;
    hero()->currentHP = static_cast<float>(hero()->maxHP);
  }
};

void BM_ShotExchangeAllocations(benchmark::State& state) {
  Battle b;
  b.Start();
  for (int i = 0; i < 10; ++i) b.Shot();  // warm-up: fills the pools
  // Only the variable's presence matters: even a value of 0 turns tracing on.
  g_trace = std::getenv("BENCH_POOL_TRACE") != nullptr;
  g_onCount = Trace;
  // Taken after the warm-up, so objects_made shows only what the pools had to add during the timed
  // shots.
  size_t made = ObjectPooling::Instance()->createdCount();
  long shots = 0;
  int hitsBefore = b.hits;
  g_allocs = 0;
  for (auto _ : state) {
    // Counting is on only inside Shot, which keeps the benchmark's own bookkeeping out of the
    // figure.
    g_counting = true;
    b.Shot();
    g_counting = false;
    ++shots;
  }
  g_trace = false;
  state.counters["shots"] = static_cast<double>(shots);
  state.counters["hits"] = b.hits - hitsBefore;
  state.counters["allocs"] = static_cast<double>(g_allocs.load());
  // For example, 250 allocations over 100 shots give 2.5.
  state.counters["allocs_per_shot"] =
      static_cast<double>(g_allocs.load()) / static_cast<double>(shots);
  state.counters["objects_made"] =
      static_cast<double>(ObjectPooling::Instance()->createdCount() - made);
  SceneryHooks::Uninstall();
  // Clears the objects while b, with the tables and stage the context points to, is still alive.
  Runtime::Get().Clear();
}
// The fixed count spares the library its search for an iteration number, which would repeat the
// slow Start.
BENCHMARK(BM_ShotExchangeAllocations)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
