#pragma once
#include <string>

namespace app {

/// Templates of the counter, achievement, quest and day-change managers, the
/// achievement screen and the scenes that open it.
void RegisterCounterTemplates();
/// Reads the achievement and quest tables; the fault (file, line, column) or empty.
std::string LoadCounterTables();
/// Before the profile loads: the data manager makes the first daily quests through here.
void WireQuestStart();
/// After the profile loads: the counters listen to the resource store, the achievement
/// list is built and the day change is checked (then once a minute).
void StartCounters();
/// A battle kill, counted once in the lifetime record and in the daily quests.
void CountKill(int enemyId);
/// Quest progress of a stage won and of a booster used in battle.
void CountStageWon();
void CountBoosterUsed();

}  // namespace app
