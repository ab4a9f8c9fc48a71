#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine

/// The player's hero figure made ahead, while the menu shows (no hero is out): the figure of
/// the selected hero, dressed with the hair of its evolution level and its bow, and its
/// pictures (and those of the steps it stands on) drawn at the size the battle shows them, one step
/// a frame. It waits hidden in the object pool, so pressing start only switches it on. A change of
/// hero, evolution or bow (the hero screen, an upgrade) prepares the new look the same way.
class HeroFigurePrep : public SingletonMono<HeroFigurePrep> {
 public:
  static constexpr const char* kTypeName = "HeroFigurePrep";
  /// Time a frame spends drawing pictures ahead, past its first one.
  static constexpr std::chrono::microseconds kPictureTimePerFrame{2000};
  /// Frames between checks that the prepared pictures are still kept (the picture cache lets
  /// go of what is not shown for long).
  static constexpr int64_t kRecheckFrames = 600;

  struct Look {
    int heroId = 0;
    int evolutionLevel = 0;
    int bowId = 0;
    bool operator==(const Look&) const = default;
  };
  /// The look the next battle's hero will have (set by the game from the profile); without
  /// it, the battle context's.
  static inline std::function<Look()> wantedLook;

  /// The template of a hero id's figure.
  static std::string TemplateOf(int heroId);

  /// True when the wanted look's figure and pictures are ready.
  bool ready() const { return step_ == Step::Done && done_ == Wanted(); }
  /// The prepared figure (hidden in the pool), or null.
  engine::GameObject* figure() const { return figure_.get(); }

  void Start() override;
  void Update() override;

 private:
  enum class Step { Body, Read, Dress, Pictures, Done };
  static Look Wanted();
  void Restart();
  bool DrawSomePictures();

  Step step_ = Step::Body;
  Look look_;  // under way
  Look done_;
  engine::Ref<engine::GameObject> figure_;
  std::string figurePath_;
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers_;
  std::vector<engine::SpriteRenderer*> found_;  // kept for the next look's walk
  size_t nextRenderer_ = 0;
  int64_t checkedAt_ = 0;
  int64_t startedAt_ = -1;
};
