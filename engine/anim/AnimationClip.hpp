#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"

namespace engine {

class Animator;
class GameObject;

/// A named animation: keyframe tracks on the animated object or on descendants found by
/// path ("arm/hand"; empty = the object itself). Values between keys are linear; on/off
/// tracks hold the last key. Built in code:
///
///   auto clip = std::make_shared<AnimationClip>("Run", true);
///   clip->Rotation("legL", {{0, -20}, {0.2f, 20}, {0.4f, -20}});
class AnimationClip {
 public:
  enum class Kind { Position, Rotation, Scale, Active, Visible, Float, Bool };
  struct Track {
    Kind kind;
    std::string path;
    std::vector<float> times;
    std::vector<Vector3> values;  // floats and bools use x
    std::function<void(GameObject&, float)> setFloat;
    std::function<void(GameObject&, bool)> setBool;
  };
  struct Event {
    float time;
    std::function<void(Animator&)> call;
  };

  explicit AnimationClip(std::string name, bool loop = false);

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  void set_loop(bool on) { loop_ = on; }
  /// The last key's time unless set longer or shorter.
  float length() const;
  void set_length(float seconds) { length_ = seconds; }

  AnimationClip& Position(std::string path, std::vector<std::pair<float, Vector3>> keys);
  AnimationClip& Rotation(std::string path, std::vector<std::pair<float, float>> keys);
  AnimationClip& Scale(std::string path, std::vector<std::pair<float, Vector3>> keys);
  /// Switches the target object on and off.
  AnimationClip& Active(std::string path, std::vector<std::pair<float, bool>> keys);
  /// Shows and hides the target through `visibilityHook` (SetActive when none is set).
  AnimationClip& Visible(std::string path, std::vector<std::pair<float, bool>> keys);
  /// Any other value (alpha, colour channel, fill) through a setter.
  AnimationClip& Float(std::string path, std::vector<std::pair<float, float>> keys,
                       std::function<void(GameObject&, float)> set);
  AnimationClip& Bool(std::string path, std::vector<std::pair<float, bool>> keys,
                      std::function<void(GameObject&, bool)> set);
  /// Calls `call` when playback passes `time`.
  AnimationClip& AddEvent(float time, std::function<void(Animator&)> call);

  const std::vector<Track>& tracks() const { return tracks_; }
  const std::vector<Event>& events() const { return events_; }

  /// Value of a track at a time within the clip.
  static Vector3 Evaluate(const Track& track, float time);

  /// How renderers show and hide for Visible tracks (set by the rendering layer).
  static inline std::function<void(GameObject&, bool)> visibilityHook;

 private:
  Track& Add(Kind kind, std::string path);
  std::string name_;
  bool loop_;
  float length_ = -1;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
};

}  // namespace engine
