#include "CountersSetup.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "rewards/GameCounter.hpp"

namespace app {

void RegisterCounterTemplates() {
  engine::Resources::Register("Managers/GameCounter",
                              [](engine::GameObject& go) { go.AddComponent<GameCounter>(); });
}

void StartCounters() {
  if (GameCounter* counter = GameCounter::Instance()) counter->Init();
}

void CountKill(int enemyId) {
  if (GameCounter* counter = GameCounter::Instance()) counter->CountEnemyDie(enemyId);
}

}  // namespace app
