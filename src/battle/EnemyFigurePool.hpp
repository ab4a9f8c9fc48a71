#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "foundation/SingletonMono.hpp"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine
class SpawnPoint;
struct DataObject;

/// Enemy figures by template. A figure that leaves its round waits hidden for the next round
/// of its kind, and the figures a stage will fight are made ahead, one step a frame (each
/// new picture file read in a frame of its own, then the figure), while the hero walks in and
/// climbs: a round start only switches a ready figure on.
class EnemyFigurePool : public SingletonMono<EnemyFigurePool> {
 public:
  static constexpr const char* kTypeName = "EnemyFigurePool";
  /// Figures kept at most; past it, hidden ones of kinds no coming round fights are let go.
  static constexpr size_t kMostFigures = 8;
  /// Rounds that may begin while a fallen enemy's body still lies there: it is taken away 4 s
  /// after the fall, the next round begins 0.5 s after it, and a round lasts 2.5 s at least.
  static constexpr size_t kRoundsABodyLies = 2;

  /// The picture files a template's figure draws (set by the art code), read ahead of it.
  static inline std::function<std::vector<std::string>(const std::string& templatePath)> picturesOf;

  /// The catalogue entry of an enemy id, or null.
  static const DataObject* KindOf(int enemyId);

  /// A hidden figure of the template, or a new one when none waits; switched on at the
  /// origin. Null when the template does not exist.
  engine::GameObject* Take(const std::string& templatePath);
  /// Hides a figure for a later round; one the pool did not make is destroyed.
  void Give(engine::GameObject* figure);
  /// Plans the figures, bows and arrows the stage's rounds need; what is missing is made in
  /// the frames that follow. Another stage replaces the plan.
  void PrepareStage(const SpawnPoint* stage);

  /// The stage last planned (null before any).
  const SpawnPoint* plannedStage() const { return stage_; }
  /// A figure of the template the pool holds (hidden or in use), or null.
  engine::GameObject* AnyFigure(const std::string& templatePath) const;
  /// Preparation steps still to run.
  size_t pendingSteps() const { return steps_.size() - next_; }
  /// Figures the pool holds, in use or hidden.
  size_t figureCount() const;
  size_t idleCount(const std::string& templatePath) const;
  /// Figures made so far (ahead of need or not).
  size_t madeCount() const { return made_; }

  void Update() override;

 private:
  struct Kind {
    const engine::Template* tmpl = nullptr;
    std::vector<engine::Ref<engine::GameObject>> figures;
    uint64_t lastUse = 0;
  };
  enum class StepKind { Pictures, Bow, Make, Release };
  struct Step {
    StepKind kind = StepKind::Make;
    const engine::Template* tmpl = nullptr;
    int bowId = 0;
  };
  struct Need {
    const engine::Template* tmpl = nullptr;
    size_t figures = 1;
  };

  Kind* Find(const engine::Template* tmpl);
  const Kind* Find(const engine::Template* tmpl) const;
  Kind& Entry(const engine::Template* tmpl);
  engine::GameObject* Make(Kind& kind);
  size_t Held(const engine::Template* tmpl) const;
  const Need* Planned(const engine::Template* tmpl) const;
  // True when the step is over; `worked` tells whether it did something costly.
  bool Run(const Step& step, bool& worked);
  bool ReadNextPicture(const engine::Template* tmpl);

  std::vector<Kind> kinds_;
  const SpawnPoint* stage_ = nullptr;
  std::vector<Need> planned_;                    // the stage's kinds, in round order
  std::vector<const engine::Template*> rounds_;  // the kind of each round of the plan
  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t clock_ = 0;
  size_t made_ = 0;
  std::vector<std::string> pictures_;  // of the Pictures step under way
  const engine::Template* picturesFor_ = nullptr;
  size_t picture_ = 0;
};
