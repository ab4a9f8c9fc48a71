#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Transform;

/// Plays one named clip at a time on this object and its descendants. While disabled it
/// leaves every pose alone, so code can pose bones itself. Advances in Update: a pose set
/// in LateUpdate wins over the clip.
class Animator final : public Component {
 public:
  /// Adds (or replaces, by name) a clip; returns it for building keys.
  AnimationClip& AddClip(std::shared_ptr<AnimationClip> clip);
  AnimationClip& AddClip(std::string name, bool loop = false);
  bool HasClip(const std::string& name) const;
  const AnimationClip* GetClip(const std::string& name) const;

  /// Plays a clip from its start, unless it is the one already playing.
  bool Play(const std::string& name);
  /// Plays a clip from a point given as a fraction of its length (0 = start).
  bool Play(const std::string& name, float normalizedTime);
  void Stop();

  /// True while a clip runs; a once clip stops at its end.
  bool IsPlaying() const { return playing_; }
  bool IsPlaying(const std::string& name) const;
  std::string currentClipName() const;
  float GetCurrentClipLength() const;
  float GetClipLength(const std::string& name) const;
  /// Seconds into the current clip (wrapped for a loop).
  float time() const { return time_; }
  /// Clip lengths played so far: 1 at the end of a once clip, 2.5 halfway into a loop's third run.
  float normalizedTime() const;

  float speed = 1;
  bool useUnscaledTime = false;
  /// Played from its start whenever the animator is switched on (empty: keep state).
  std::string defaultClip;

  /// Parameters for the code that drives the animator; a bound bool switches clips.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value) { ints_[name] = value; }
  int GetInteger(const std::string& name) const;
  /// When the bool changes, plays clipWhenTrue or clipWhenFalse (empty: nothing).
  void BindBool(const std::string& name, std::string clipWhenTrue, std::string clipWhenFalse);

  /// Writes the current clip's pose now (Play does this by itself while enabled).
  void Sample();
  /// Advances by `seconds` of clip time and writes the pose.
  void Advance(float seconds);

  void OnEnable() override;
  void Update() override;

 private:
  struct Binding {
    std::string whenTrue, whenFalse;
  };
  void Start(const AnimationClip* clip, float atTime);
  void FireEvents(float from, float to);
  Transform* Target(size_t track);

  std::vector<std::shared_ptr<AnimationClip>> clips_;
  const AnimationClip* current_ = nullptr;
  std::vector<Ref<Transform>> targets_;
  float time_ = 0;
  float played_ = 0;
  bool playing_ = false;
  std::map<std::string, bool> bools_;
  std::map<std::string, float> floats_;
  std::map<std::string, int> ints_;
  std::map<std::string, Binding> bindings_;
};

}  // namespace engine
