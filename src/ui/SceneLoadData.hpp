#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/NameScene.hpp"

namespace engine {
class GameObject;
class Image;
class Label;
}  // namespace engine

/// The start-up loader of the first scene: fills its bar while it creates the managers and
/// loads the profile one step per frame, then opens the game scene through the loading
/// scene (LoadTapToScence, once).
class SceneLoadData : public engine::Component {
 public:
  /// One piece of start-up work; returning false stops the start (the step has shown why).
  struct Step {
    std::string name;
    std::function<bool()> run;
    /// Runs on the second frame, before the bar's lead frames (what can stop the start).
    bool early = false;
  };

  engine::Ref<engine::GameObject> loadingPanel;
  engine::Ref<engine::Image> sliderLoading;
  engine::Ref<engine::Label> tapToPlayLabel;
  NameScene nameNextScene = NameScene::GamePlay;
  bool loadScene = false;
  float process = 0;
  /// The start-up work in its order, one step per frame.
  std::vector<Step> steps;
  /// Told each step's name and its milliseconds.
  std::function<void(const std::string& step, double ms)> onStepTimed;
  /// Runs once the stored hero is selected, just before the game scene is asked for.
  std::function<void()> beforeGameScene;

  static constexpr float kGrowth = 0.05f;
  static constexpr int kLeadFrames = 5;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// The stored hero's level, then the game scene through the loading scene. Only the
  /// first call does anything, and only once every step has run.
  void LoadTapToScence();
  /// Whether every step has run.
  bool stepsDone() const { return stepsDone_; }

 private:
  void OnSceneLoaded();
  bool RunStep(const Step& step);
  void Grow();
  void RefreshTapLabel();
  engine::Routine Sequence();
  int sceneListener_ = 0;
  bool started_ = false;
  bool stepsDone_ = false;
};
