/*
 * Looks a scene id up in listScene, hands its track to SetSceneMusic and loads either the target
 * itself or the loading scene in front of it. The names of the current and the previous scene are
 * kept along the way.
 */
#include "ui/SceneManager.hpp"

#include "engine/core/SceneManager.hpp"
#include "foundation/RandNumber.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/NewLoading.hpp"
#include "ui/UISound.hpp"

namespace HPSceneManager {

void SceneManager::Awake() {
  _currentScene = engine::SceneManager::ActiveSceneName();
}

void SceneManager::LoadScence(NameScene nameScene, bool SysnScene) {
  _lastScene = _currentScene;
  const SceneData* entry = nullptr;
  for (const SceneData& s : listScene)
    if (s.nameScene == nameScene) {
      entry = &s;
      break;
    }
  // Leaving here keeps the music and the running coroutines as they were.
  if (!entry) return;
  if (GameNewManager* data = GameNewManager::Instance()) data->StopAllCoroutines();
  SetSceneMusic(entry->bgmAudio);
  const std::string target = ToString(nameScene);
  if (SysnScene) {
    NewLoading::sceneName = target;
    // The loading scene counts as the current one until SetCurrentScene is called with another
    // name.
    _currentScene = ToString(NameScene::sceneLoading);
    engine::SceneManager::LoadScene(_currentScene);
  } else {
    _currentScene = target;
    engine::SceneManager::LoadScene(target);
  }
}

std::shared_ptr<engine::AudioClip> SceneManager::AutoGenerateBGMusicForLevelScene() const {
  if (audioMSceneLevelList.empty()) return nullptr;
  int i = RandNumber::Random(0, static_cast<int>(audioMSceneLevelList.size()));
  return audioMSceneLevelList[static_cast<size_t>(i)];
}

}  // namespace HPSceneManager
