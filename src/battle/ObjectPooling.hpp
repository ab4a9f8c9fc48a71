#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine
class Arrow;
class Coin;
class NumberSpr;

/// Pools of the battle's hot objects: arrows, coins, headshot and hit effects, damage
/// numbers, the healing glow and the attack countdown. After the first round a battle only
/// reuses what these pools hold. Any other template goes through Spawn and Despawn.
class ObjectPooling : public SingletonMono<ObjectPooling> {
 public:
  static constexpr const char* kTypeName = "ObjectPooling";
  static inline ObjectPooling* ins = nullptr;

  // Templates by resource path.
  std::string arrowTemplate = "Battle/Arrow";
  std::string effHeadshotPrefabs = "Effects/Headshot";
  std::string coinPrefabs = "Effects/Coin";
  std::string effHealth = "Effects/HitSpark";
  std::string effNumPrefabs = "Effects/DamageNumber";
  std::string effHealing = "Effects/Heal";
  std::string coolDownObj = "UI/CountDown";

  std::vector<engine::Ref<Arrow>> arrow_idle;
  std::vector<engine::Ref<Arrow>> arrow_play;
  std::vector<engine::Ref<engine::GameObject>> listEffHeadshot;
  std::vector<engine::Ref<Coin>> listCoin;
  std::vector<engine::Ref<engine::GameObject>> listEffHealth;  // stored, in order of return
  std::vector<engine::Ref<NumberSpr>> listEffnum;              // stored, in order of return

  /// The arrow picture of a bow id (set by the art code).
  static inline std::function<std::shared_ptr<engine::Sprite>(int bowId)> arrowSprite;
  /// Starts a countdown's clock (set by the art code).
  static inline std::function<void(engine::GameObject* countdown, float seconds,
                                   const std::function<void()>& done)>
      countdownStarted;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  Arrow* getArrow(int bowId);
  void resetArrow(Arrow* arrow);
  /// First hidden coin, else a new one from the template.
  Coin* getCoin();
  /// First hidden headshot effect, else a new one.
  engine::GameObject* getEffectHeadshot();
  /// Takes the first stored hit effect (or makes one) and shows it.
  engine::GameObject* getEffHealth();
  /// Detaches a hit effect and stores it again.
  void addEffHealt(engine::GameObject* eff);
  /// Takes the first stored damage number (or makes one).
  NumberSpr* getEffNum();
  void addEffNum(NumberSpr* num);
  /// Shows the healing glow under `parentPos` and returns it to its pool after 2 s real time.
  engine::GameObject* CallHealingEffect(engine::Transform* parentPos);
  /// Shows the attack countdown under `parentPos`, mirrored unless it faces right.
  engine::GameObject* CallCooldownInfo(engine::Transform* parentPos, float delayTime,
                                       bool isFlipToRight, const std::function<void()>& CallBack);

  /// An idle copy of the template at `path` (made when none is idle), switched on.
  /// With a lifeTime above 0 the object goes back to the pool by itself after that many
  /// seconds of game time.
  engine::GameObject* Spawn(const std::string& path, engine::Transform* parent = nullptr,
                            float lifeTime = 0);
  void Despawn(engine::GameObject* go);
  /// Sends every arrow stuck in `holder` or below it back to the idle arrows.
  void ReclaimStuckArrows(engine::Transform* holder);
  size_t idleCount(const std::string& path) const;
  /// Makes idle copies of the template at `path` until the pool has made `count` of them,
  /// so a long stage takes its objects from the pool instead of building them mid-round.
  void Reserve(const std::string& path, size_t count);
  /// Fills the arrow and effect pools to what the busiest rounds use at once (the most
  /// seen over long runs), before the first battle: they never grow during play.
  void Prewarm();
  static constexpr size_t kArrowsAhead = 12;
  /// Routine slots, sets (one per component that runs any), and coroutine frames of each
  /// common size, kept free ahead.
  static constexpr size_t kRoutinesAhead = 64;
  static constexpr size_t kRoutineSetsAhead = 32;
  static constexpr size_t kRoutineFramesAhead = 16;
  static constexpr size_t kNumbersAhead = 6;
  static constexpr size_t kSparksAhead = 3;
  static constexpr size_t kHeadshotsAhead = 3;
  static constexpr size_t kCoinsAhead = 16;  // two showers of 8 in the air at once
  static constexpr int kHealsAhead = 2;
  /// How many objects the pools have made so far.
  size_t createdCount() const { return created_; }

 private:
  engine::GameObject* Make(const std::string& path);
  struct TimedReturn {
    engine::Ref<engine::GameObject> go;
    double at = 0;
    bool realtime = false;
    bool toSmartPool = false;
  };
  void ReturnLater(engine::GameObject* go, float seconds, bool realtime, bool toSmartPool);

  std::unordered_map<std::string, std::vector<engine::Ref<engine::GameObject>>> idle_;
  std::unordered_map<const engine::GameObject*, std::string> origin_;
  std::unordered_map<std::string, size_t> made_;  // by template path, through Spawn
  std::vector<TimedReturn> timed_;
  size_t created_ = 0;
};
