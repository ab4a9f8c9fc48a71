#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "../../foundation/FoundationFixture.hpp"
#include "engine/core/GameObject.hpp"
#include "foundation/EventDispatcher.hpp"
#include "gamedata/GameTables.hpp"
#include "profile/GameNewManager.hpp"

// A headless engine with the persistent data manager that hosts the stat library's timed
// tasks, and small tables: hero 0 has 120 hp and 30 damage at level 0 and 150 / 40 at level
// 1; hero 3 has 200 hp and 50 damage; bow 0 adds 7 damage and brings 12 arrows.
class StatFixture : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    host = engine::GameObject::Create("data manager")->AddComponent<GameNewManager>();
    tables.heroCollection._listHero.resize(4);
    tables.heroCollection._listHero[0]._listDataLevel = {Level(120, 30), Level(150, 40)};
    tables.heroCollection._listHero[3]._listDataLevel = {Level(200, 50)};
    BowData bow;
    BowDataLevel bowLevel;
    bowLevel.Damage = 7;
    bowLevel.ArrowNumber = 12;
    bow._listDataLevel = {bowLevel};
    tables.bowCollection._bowList = {bow};
  }

  static DataLevel Level(float hp, float attack) {
    DataLevel d;
    d.HpMax = hp;
    d.Attack = attack;
    return d;
  }

  // Frames of 1/60 s covering `seconds`.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

  void PostHitOnEnemy() {
    EventDispatcher::Instance()->PostEvent(EventID::PlayerAttackNormalEnemy, nullptr);
  }

  GameNewManager* host = nullptr;
  GameTables tables;
};
