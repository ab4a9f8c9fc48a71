#pragma once
#include <memory>

#include "engine/anim/Easing.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/SmallFunction.hpp"

namespace engine {

class Object;
class Transform;
class IAlpha;

enum class LoopType { Restart, Yoyo };

/// A running animation of one value from where it is (read when it starts, after the
/// delay) to a target. Builders start it at once; setters chain. A tween bound to an
/// object dies quietly with it. The handle may be dropped: the tween keeps running.
/// Its functions are kept in place and finished tweens' memory is reused, so making one
/// allocates nothing once warm (for functions of up to a few refs and numbers).
///
///   Tween::Move(t, {0, 2, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
class Tween {
 public:
  Tween() = default;

  static Tween Move(Transform* t, Vector3 worldTarget, float duration);
  static Tween LocalMove(Transform* t, Vector3 localTarget, float duration);
  static Tween Scale(Transform* t, Vector3 target, float duration);
  static Tween Scale(Transform* t, float uniform, float duration);
  /// Degrees about z; turns of more than 360 degrees are kept, not wrapped.
  static Tween Rotate(Transform* t, float worldDegrees, float duration);
  static Tween LocalRotate(Transform* t, float degrees, float duration);
  /// Bound to the target when it is an engine object.
  static Tween Fade(IAlpha* target, float alpha, float duration);
  /// Reads the current value through `get`, writes each frame through `set`.
  static Tween To(SmallFunction<float()> get, SmallFunction<void(float)> set, float target,
                  float duration);
  static Tween To(SmallFunction<Vector2()> get, SmallFunction<void(Vector2)> set, Vector2 target,
                  float duration);
  static Tween To(SmallFunction<Vector3()> get, SmallFunction<void(Vector3)> set, Vector3 target,
                  float duration);
  static Tween To(SmallFunction<Color()> get, SmallFunction<void(Color)> set, Color target,
                  float duration);
  /// From a fixed start value to a target.
  static Tween Value(float from, float to, float duration, SmallFunction<void(float)> set);
  static Tween Value(Color from, Color to, float duration, SmallFunction<void(Color)> set);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  /// loops = -1 repeats forever; Yoyo plays every other loop backwards.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// true: counts real time, so it runs while the game is paused.
  Tween& SetUpdate(bool unscaledTime);
  /// false keeps a finished tween so it can be restarted or played backwards.
  Tween& SetAutoKill(bool autoKill);
  /// The tween dies (without callbacks) when this object is destroyed.
  Tween& SetLink(Object* obj);
  /// Treats the target as an offset from the start value.
  Tween& SetRelative(bool relative = true);
  /// Swaps ends: jumps to the target now and animates back to the current value.
  Tween& From();
  Tween& OnComplete(SmallFunction<void()> callback);
  /// Called when a backwards play reaches the start.
  Tween& OnRewind(SmallFunction<void()> callback);
  Tween& OnUpdate(SmallFunction<void()> callback);

  void Play();
  void Pause();
  /// Back to the start value (and the delay) and plays forwards.
  void Restart();
  void PlayForward();
  /// Plays from where it is back to the start value.
  void PlayBackwards();
  /// Jumps to the end, calling the completion callback.
  void Complete();
  /// Stops it for good; with complete = true it first jumps to the end.
  void Kill(bool complete = false);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  bool IsBackwards() const;
  /// Seconds played, delay excluded, across loops.
  float Elapsed() const;
  float Duration() const;

  static int KillAll(bool complete = false);
  /// Kills the tweens bound to an object; returns how many.
  static int Kill(Object* target, bool complete = false);
  static int ActiveCount();
  /// Advances every tween; TweenSystem calls it once per frame.
  static void UpdateAll(float deltaTime, float unscaledDeltaTime);

  struct State;

 private:
  explicit Tween(std::shared_ptr<State> s) : s_(std::move(s)) {}
  template <class T>
  static Tween Make(SmallFunction<T()> get, SmallFunction<void(T)> set, T target, float duration,
                    Object* link);
  // Tweens of a transform's position, scale or rotation: no functions to keep, so a tween
  // from the recycled ones allocates nothing.
  static Tween MakeTransform(Transform* t, int channel, Vector3 target, float duration);
  std::shared_ptr<State> s_;
};

}  // namespace engine
