#pragma once

namespace app {

/// Templates of the counter, achievement, quest and day-change managers.
void RegisterCounterTemplates();
/// The loader's counters step: the lifetime counters listen to the resource store.
void StartCounters();
/// A battle kill, counted once in the lifetime record (and the daily quests).
void CountKill(int enemyId);

}  // namespace app
