#include "ui/SceneLoadData.hpp"

#include <chrono>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/SceneManager.hpp"
#include "ui/UIText.hpp"

void SceneLoadData::Awake() {
  sceneListener_ = engine::SceneManager::AddSceneLoaded(
      [self = engine::Ref<SceneLoadData>(this)](const std::string&) {
        if (self) self->OnSceneLoaded();
      });
}

void SceneLoadData::OnDestroy() {
  engine::SceneManager::RemoveSceneLoaded(sceneListener_);
  RemoveListener(this, EventID::ChangeLanguage);
}

void SceneLoadData::Start() {
  loadScene = false;
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { RefreshTapLabel(); });
}

void SceneLoadData::RefreshTapLabel() {
  if (tapToPlayLabel) tapToPlayLabel->text = UIText("tap_to_play");
}

void SceneLoadData::OnSceneLoaded() {
  if (started_) return;
  started_ = true;
  if (loadingPanel) loadingPanel->SetActive(true);
  process = 0;
  if (sliderLoading) sliderLoading->fillAmount = 0;
  StartCoroutine(Sequence());
}

void SceneLoadData::Grow() {
  if (process < 1) process = std::min(1.f, process + kGrowth);
  if (sliderLoading) sliderLoading->fillAmount = process;
}

bool SceneLoadData::RunStep(const Step& step) {
  auto t0 = std::chrono::steady_clock::now();
  bool ok = !step.run || step.run();
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (onStepTimed) onStepTimed(step.name, ms);
  return ok;
}

engine::Routine SceneLoadData::Sequence() {
  // The scene's first frame shows the empty bar before any work.
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  for (const Step& step : steps)
    if (step.early && !RunStep(step)) co_return;
  for (int i = 0; i < kLeadFrames; ++i) {
    Grow();
    co_await engine::NextFrame{};
  }
  for (const Step& step : steps) {
    if (step.early) continue;
    if (!RunStep(step)) co_return;
    Grow();
    co_await engine::NextFrame{};
  }
  stepsDone_ = true;
  while (process < 1) {
    co_await engine::NextFrame{};
    Grow();
  }
  LoadTapToScence();
}

void SceneLoadData::LoadTapToScence() {
  // A tap on the label before the managers exist would start a game without a profile.
  if (loadScene || !stepsDone_) return;
  loadScene = true;
  // The first-launch record and the choice of the stored hero were made with the profile,
  // in one transaction, so a start cut short leaves all of them or none.
  GameNewManager* data = GameNewManager::Instance();
  if (data && data->IsLoaded())
    if (DataCreatePlayerInfo* slot = data->GetCurrentDataCreatePlayerInfo()) {
      HeroLevel& level = data->HeroLv();
      level.SetLevel(slot->LvPlayer());
      level.SetExpCurrent(std::trunc(slot->ExpPlayer()));
    }
  if (beforeGameScene) beforeGameScene();
  if (auto* scenes = HPSceneManager::SceneManager::Instance())
    scenes->LoadScence(nameNextScene, true);
  // The scene change stops the data manager's timers; the minutes played must go on.
  if (data && data->IsLoaded()) data->StartTimeSlotPlay();
}
