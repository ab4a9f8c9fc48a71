#pragma once
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Groups that sources play through, each with a level in decibels exposed under a
/// parameter name. A group's gain is its level times its parents'. −80 dB is silence,
/// 0 dB full level.
class AudioMixer {
 public:
  static constexpr float kMinDecibels = -80;
  static constexpr float kMaxDecibels = 20;

  /// The game's mixer: "Master" ("audioTrans") over "Music" ("audioBGM") and
  /// "Effects" ("audioSE").
  static AudioMixer& Main();

  /// Adds a group under `parent` (empty for a top group), with an exposed parameter.
  void AddGroup(std::string name, std::string parent, std::string parameter);
  bool HasGroup(const std::string& name) const;

  /// Sets an exposed parameter; false when there is none of that name.
  bool SetFloat(const std::string& parameter, float decibels);
  bool GetFloat(const std::string& parameter, float& decibels) const;
  /// The parameter's value, or 0 when there is none of that name.
  float GetFloat(const std::string& parameter) const;
  /// All parameters back to 0 dB.
  void ResetLevels();

  /// A gain factor on a group kept apart from its level, so the platform can duck or
  /// mute it (window in the background, --mute) without touching the player's volumes.
  void SetDuck(const std::string& group, float gain);
  float duck(const std::string& group) const;

  /// Linear amplitude factor a source in `group` gets (an unknown group counts as full).
  float GroupGain(const std::string& group) const;

  static float DecibelsToGain(float decibels);
  static float GainToDecibels(float gain);

 private:
  struct Group {
    std::string name, parent, parameter;
    float duck = 1;
  };
  const Group* Find(const std::string& name) const;
  std::vector<Group> groups_;
  std::map<std::string, float> levels_;
};

}  // namespace engine
