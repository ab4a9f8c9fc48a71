#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {
class Button;
}
class GameManager;
class Hero;
class Enemy;

/// A bot that plays battles through the same pointer path as a person: it presses, drags
/// and releases on the screen. It aims with a ballistic solve of the real arrow, plus some
/// error, and uses a booster now and then.
class AutoPlayer : public engine::Component {
 public:
  /// Degrees and draw-strength spread of the bot's error (a steady human hand).
  float angleError = 2.0f;
  float forceError = 0.03f;
  /// Seconds it waits between shots, like a person taking aim.
  float thinkTime = 0.35f;

  /// Best pull for hitting `target` from the hero's current drawing pose: angle (from up,
  /// 40..145) and strength (0.35..2.1). Leaves the hero in that pose.
  struct Aim {
    float angle = 0;
    float force = 0;
    float miss = 1e9f;  // closest approach of the simulated flight, world units
  };
  static Aim Solve(Hero& hero, engine::Vector2 target);
  /// Simulated flight of the hero's first string arrow at the current pose: the closest it
  /// passes to `target`.
  static float SimulateMiss(Hero& hero, engine::Vector2 target);
  /// The drag, in world units from the press, that draws the bow at this angle and strength.
  static engine::Vector2 PullFor(const Hero& hero, float angleDeg, float force);

  /// Whether the round's board or rope still swings faster than kSwingDegPerSecond.
  static bool ObstacleSwinging(const GameManager& gm);
  static constexpr float kSwingDegPerSecond = 15;
  /// Longest the bot waits for a swinging obstacle before each shot, seconds.
  static constexpr float kMaxSettleWait = 2.5f;

  /// Asked at a result screen: true sends the bot home (to spend its gold) instead of on.
  static inline std::function<bool()> goHome;
  /// Told after the bot answered a result screen (next, replay or home).
  std::function<void()> onResultAnswered;
  /// Real seconds the bot looks at a screen before it answers.
  static constexpr float kReadSeconds = 0.6f;

  void Update() override;

 private:
  /// Answers an open battle screen or notice through its buttons; true while one is open.
  bool AnswerScreens();
  /// Presses and, the next frame, releases at a screen point, as a finger would.
  void Tap(engine::Vector2 screen);
  bool tapping_ = false;
  bool resultTapped_ = false;
  int boosterShot_ = -1;
  engine::Vector2 tapAt_{};
  float screenWait_ = 0;
  enum class Step { Idle, Pressed, Dragged };
  Step step_ = Step::Idle;
  float wait_ = 1;
  engine::Vector2 pressScreen_{};
  engine::Vector2 dragScreen_{};
  int shots_ = 0;
  bool healedThisRound_ = false;
  int lastRound_ = -1;
  float lastCameraY_ = 0;
  float settleWait_ = 0;
  /// Presses a HUD booster button the bot owns; true when it did.
  bool UseBoosters(GameManager& gm, Hero& hero, Enemy& enemy);
};
