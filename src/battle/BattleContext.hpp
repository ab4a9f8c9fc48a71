#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Sprite;
}
struct GameTables;
class MapLevel;
struct BossPropertiesFollowMap;
struct DataLevelConfig;

/// What a battle needs from outside it: the data tables, the player's choice of hero and
/// bow, the stage being played, and what to do when the stage is won. The profile and
/// menus fill it; tests set it directly.
struct BattleContext {
  int heroId = 0;
  int heroLevel = 0;
  int evolutionLevel = 0;
  int bowId = 0;
  int bowLevel = 0;
  int mapId = 0;
  int stageId = 0;
  bool tryingHero = false;  // a hero tried out from the shop: kills are not counted

  const GameTables* tables = nullptr;
  /// The stage being played (null: none, the stage is won at once).
  std::function<const MapLevel*()> currentStage;
  std::function<const BossPropertiesFollowMap*()> bossProperties;
  std::function<int()> stageGold;
  /// The stage was won: advance the player and save.
  std::function<void()> onStageWon;
  /// Writes the battle's own record (videos watched and the like).
  std::function<void()> saveGameData;
  /// Counts a rewarded video watched for gold in that record (written by saveGameData).
  std::function<void()> countWatchedVideo;
  std::function<void(int gold)> addGold;
  std::function<void(int enemyId)> onEnemyKilled;
  /// A booster took effect (bought or owned), for the daily quests.
  std::function<void()> onBoosterUsed;
  std::function<void(const std::string& event, const std::string& param,
                     const std::string& value)>
      analytics;
  std::function<bool()> vibrationOn;
  std::function<void()> vibrate;
  // Rewarded videos: ready, and show (the service then calls the controller's handler).
  std::function<bool()> videoReady;
  std::function<void()> showVideo;
  std::function<void(int track)> playMusic;  // track 1 = battle music
  std::function<void()> stopMusic;
  std::function<void(const std::string& sound)> playSound;
  std::function<void()> showMainMenu;
  std::function<void(float from, float to, float seconds)> zoomCamera;
  std::function<void(engine::Vector3 at, int kind, bool animated)> showBonusItem;
  bool testMode = false;

  static BattleContext& Get();
};

/// Short-lived battle visuals; the art code sets these, and a missing one shows nothing.
struct BattleEffects {
  static inline std::function<void(engine::Vector3 at, int amount)> damageNumber;
  static inline std::function<void(engine::Vector3 at)> headshot;
  static inline std::function<void(engine::Vector3 at, int count, class Hero* target)> coins;
  static inline std::function<void(class Hero* hero, float seconds)> healGlow;
  static inline std::function<std::shared_ptr<engine::Sprite>(int bowId)> bowSprite;
};
