// One fixed physics step with 50 dynamic bodies falling onto and piling on a ground.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using namespace engine;

namespace {

void Build() {
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider2D>(Vector2{20, 1});
  for (int i = 0; i < 50; ++i) {
    GameObject* b = GameObject::Create("body");
    b->transform()->SetPosition(
        {-5.f + static_cast<float>(i % 10), 2.f + static_cast<float>(i / 10)});
    b->AddComponent<Rigidbody2D>();
    if (i % 2)
      b->AddComponent<CircleCollider2D>(0.3f);
    else
      b->AddComponent<BoxCollider2D>(Vector2{0.5f, 0.5f});
  }
}

// Each timed step belongs to the first 2.4 s after the drop: falling, landing and
// piling up (Box2D lets bodies sleep once they rest, which would flatter later steps).
void BM_PhysicsStep(benchmark::State& state) {
  Runtime::Get().Clear();
  Time::Reset();
  Physics2D::ResetSettings();
  Build();
  PhysicsSystem physics;
  const float dt = Time::fixedDeltaTime;
  int steps = 0;
  for (auto _ : state) {
    physics.FixedStep(dt);
    // Drop a fresh set every 120 steps, outside the timing.
    if (++steps == 120) {
      state.PauseTiming();
      Runtime::Get().Clear();
      Build();
      steps = 0;
      state.ResumeTiming();
    }
  }
  Runtime::Get().Clear();
}
BENCHMARK(BM_PhysicsStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
