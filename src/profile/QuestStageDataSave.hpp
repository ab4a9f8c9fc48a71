#pragma once
#include "gamedata/TypeLevelMap.hpp"

/// Kind of a stage quest of an earlier version. Values are stored, keep them stable.
enum class QuestStageType : int {
  Complete_Before_Time = 0,
  Take_Damage_Above_Value = 1,
  Kill_All_Enemies = 2,
  Kill_Number_Enemies = 3,
  Gain_Number_Combo = 4,
  Have_Character_InTeam = 5,
  Use_Skill_1 = 6,
  Use_Skill_2 = 7,
  Use_Skill_3 = 8,
  WinStage = 9
};

/// A stage quest's state from an earlier version; kept in the profile as stored.
struct QuestStageDataSave {
  int mapId = 0;
  int stageId = 0;
  TypeLevelMap diffType = TypeLevelMap::Normal;
  bool isComplete = false;
  QuestStageType questType = QuestStageType::Complete_Before_Time;

  template <class V>
  void Fields(V& v) {
    v("mapId", mapId);
    v("stageId", stageId);
    v("diffType", diffType);
    v("isComplete", isComplete);
    v("questType", questType);
  }
};
