#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "ui/NameScene.hpp"

namespace HPSceneManager {

/// Switches scenes for the whole run: straight to a scene, or through the loading scene
/// while the next one builds in the background. A change stops the music and sets the
/// next scene's track.
class SceneManager : public SingletonMonoDontDestroy<SceneManager> {
 public:
  static constexpr const char* kTypeName = "SceneManager";

  std::vector<SceneData> listScene;
  std::vector<std::shared_ptr<engine::AudioClip>> audioMSceneLevelList;
  TypeEventScene eventChangeScene = TypeEventScene::None;

  void Init() {}
  void Awake() override;
  /// Opens a scene of the table; an id that is not in the table does nothing. With
  /// `SysnScene` the loading scene shows first and builds the target in the background.
  void LoadScence(NameScene nameScene, bool SysnScene);
  const std::string& CurrentScene() const { return _currentScene; }
  const std::string& LastScene() const { return _lastScene; }
  /// Called when the loading scene gives way to the scene it loaded.
  void SetCurrentScene(const std::string& name) { _currentScene = name; }
  /// A track drawn at random from audioMSceneLevelList; null when it is empty.
  std::shared_ptr<engine::AudioClip> AutoGenerateBGMusicForLevelScene() const;

 private:
  std::string _currentScene;
  std::string _lastScene;
};

}  // namespace HPSceneManager
