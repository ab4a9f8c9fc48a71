#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "foundation/E_Component.hpp"
#include "gamedata/ObstacleType.hpp"

namespace engine {
class Animator;
class GameObject;
class LineRenderer;
class Transform;
struct Template;
}  // namespace engine

class Enemy;
class Hero;
class MapLevel;
class ObstaclesBase;
class Platform;

/// The battle controller: the platform chain, the rounds, and the win, lose, continue,
/// replay, next-stage and back-home flows. One per battle scene.
class GameManager : public E_Component {
 public:
  static inline GameManager* instance = nullptr;
  static inline bool is_gameStart = false;  // a round can be fought
  static inline bool is_camMove = false;    // the camera follows the hero
  /// What the player is told when no rewarded video can be shown.
  static constexpr const char* kVideoNotReady = "Video not ready. \n Please comeback later! ";
  /// What the player is told when a watched video paid its gold.
  static constexpr const char* kVideoGoldNotice = "+100 gold";

  // Set by the scene.
  engine::GameObject* _camera = nullptr;
  engine::Vector3 spawnHeroPos{-1, 10, 0};
  engine::Animator* camAnim = nullptr;  // clip "cameraVir"
  engine::GameObject* dotStart = nullptr;
  engine::GameObject* dotEnd = nullptr;
  engine::LineRenderer* lineDot = nullptr;
  std::string effectCongra = "Effects/Congratulation";
  engine::Transform* platformSpawn = nullptr;
  std::string platformPrefab = "Battle/Platform";
  /// Platforms the pool holds ready from the first stage on: enough for the longest stage
  /// of the campaign, so the chain never builds one mid-battle (0: as needed).
  size_t platformsAhead = 0;
  std::vector<engine::Color> colorStarts;
  std::vector<engine::Color> enemyHPColorList;
  ObstaclesBase* shaw = nullptr;  // the three obstacles, kept in the scene
  ObstaclesBase* wood = nullptr;
  ObstaclesBase* rope = nullptr;

  // Run-time state.
  std::vector<Platform*> listPlatform;
  Platform* platformIdleHero = nullptr;
  engine::Color colorStart = engine::Color::white();
  int startSorting = 99;
  int currentRound = -1;
  engine::Ref<Hero> currentHero;
  engine::Ref<Enemy> currentEnemy;
  const MapLevel* floorLevelData = nullptr;
  ObstaclesBase* obstaclesBase = nullptr;  // the obstacle of this round
  int buyArrowLimitValue = 0;
  /// Revivals and bought arrows in this stage (the result screen's stars ask).
  int secondChances = 0;
  int indexads = 0;
  engine::Vector2 pointStart{};

  /// Bonus-item draws of a round: shown, animated at x 0 or still at a random x.
  struct ItemDraw {
    bool shown = false;
    bool animated = false;
  };
  static ItemDraw DrawBonusItem(bool lastRound, int a, int b);
  /// The colour of an enemy's health bar: the boss colour (second entry) for a round's
  /// boss, the first entry otherwise; white while the list lacks the entry.
  engine::Color EnemyBarColor(bool special) const;

  void Awake() override;
  /// The coming stage's enemy figures are made while the menu shows.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Platform chain.
  void SpawnAllPlatforms();
  void UpdateAllPlatforms();
  Platform* getNextPlatform(const Platform* p) const;
  Platform* getPreviousPlatform(const Platform* p) const;
  int getNumOfCurentPlatform(const Platform* p) const;
  static engine::Color getColorNextPlatform(engine::Color c);

  // Rounds and flows.
  void wellcomeGame(std::function<void()> CallBack, bool isFromMainMenu);
  void onStartGame();
  void nextRound();
  void SpawnObstacle();
  /// Height above the hero at which each obstacle type stands (0: no obstacle).
  static float ObstacleOffset(ObstacleType type);
  void CreateHero();
  void DespawnHero();
  void ResetPosHero();
  void gameWin();
  void ProcessGameLose();
  void ProcessingLose();
  void ShowDefeatPopup();
  void ProcessContinueFromLoseGame();
  void OnClickWatchVideoToContinueGame();
  void RewardedAdCompletedHandler(const std::string& network, const std::string& location);
  void ProcessOutOfArrowNumber();
  void AddArrowsToContinueGame(int arrowNumber);
  void ProcessContinue();
  void ProcessReplayGame();
  void ProcessNextLevel();
  void ProcessBackToHome();
  void ProcessBackToMainFromSetting();
  bool CanUseBoosterItem() const;
  void camVibrate();
  void CallEffectCongratulation();
  void saveData();
  void onWatchVideoGetCoin();
  void watchVideoFail();
  void onWatchVideoFail();

  // Aiming (press, drag, release on the battle's input area).
  void disableActiveDot();
  void onClickDown(engine::Vector2 screen);
  void onClickDrag(engine::Vector2 screen);
  void onClickUp(engine::Vector2 screen);

 private:
  Platform* SpawnPlatform();
  void resetListPlatform();
  void RemoveEnemy();
  /// Has the enemy figures of the stage about to be fought made in the frames before it.
  void PrepareStageFigures();
  void ResetCamera();
  void SwitchOffObstacle();
  std::string StageLabel() const;
  bool videoRequested_ = false;
};
