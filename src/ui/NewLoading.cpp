/*
 * Turns on the loading display for sceneName and, when destroyed, reports that same scene as the
 * current one.
 */
#include "ui/NewLoading.hpp"

#include "ui/ControlUILoading.hpp"
#include "ui/SceneManager.hpp"

void NewLoading::Start() {
  if (loadingControl) loadingControl->TurnOnLoading(sceneName);
}

void NewLoading::OnDestroy() {
  if (auto* scenes = HPSceneManager::SceneManager::Instance()) scenes->SetCurrentScene(sceneName);
}
