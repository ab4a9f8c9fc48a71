#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "gamedata/CampaignTables.hpp"
#include "progression/BowCollection.hpp"

namespace campaign_test {

// Collects log lines while alive, and puts the previous sink back.
class LogCapture {
 public:
  LogCapture() : oldLevel_(engine::Debug::minLevel) {
    engine::Debug::minLevel = engine::LogLevel::Info;
    old_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      lines.push_back({level, line});
    });
  }
  ~LogCapture() {
    engine::Debug::SetSink(old_);
    engine::Debug::minLevel = oldLevel_;
  }
  int Count(engine::LogLevel level) const {
    int n = 0;
    for (const auto& l : lines) n += l.level == level;
    return n;
  }
  struct Line {
    engine::LogLevel level;
    std::string text;
  };
  std::vector<Line> lines;

 private:
  engine::Debug::Sink old_;
  engine::LogLevel oldLevel_;
};

// An enemy whose level `lv` has Attack lv + 0.5, HpMax 100 + lv, accuracy 0.01 * lv.
inline DataLevelEnemy MakeEnemy(int id, int levels) {
  DataLevelEnemy e;
  e.id = id;
  DataStateConfig state;
  for (int lv = 0; lv < levels; ++lv) {
    DataLevelEnemyElement rec;
    rec.Attack = lv + 0.5f;
    rec.HpMax = 100.0f + lv;
    rec.AccuracyRate = 0.01f * lv;
    rec.AttackRate = {3, 5};
    state.dataLevel.push_back(rec);
  }
  e.dataLevel.dataState.push_back(state);
  return e;
}

// Enemies 0..count-1, each with `levels` levels.
inline CampaignTables MakeTables(int count, int levels) {
  CampaignTables t;
  for (int id = 0; id < count; ++id) {
    t.enemyCollection.enemyPrefabList.push_back(
        {id, "Enemy " + std::to_string(id), "Enemy", "", ""});
    t.dataEnemyPVE.push_back(MakeEnemy(id, levels));
  }
  return t;
}

// Bow ids 0..count-1 with `levels` levels each.
inline BowCollection MakeBows(int count, int levels) {
  BowCollection bows;
  for (int id = 0; id < count; ++id) {
    BowData b;
    b.bowID = id;
    b._listDataLevel.resize(levels);
    bows._bowList.push_back(b);
  }
  return bows;
}

}  // namespace campaign_test
