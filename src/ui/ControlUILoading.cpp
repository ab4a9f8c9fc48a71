/*
 * Runs the loading view as one coroutine, LoadingPlay, which both TurnOnLoading and TurnOffLoading
 * start. It spins the icon, plays the fade tweens forwards, rests, plays them backwards and, when
 * a scene name was given, lets that scene take over. running_ keeps the coroutine's id so that a
 * new call replaces the sequence before it, and spin_ keeps the icon's endless tween so that it
 * can be killed.
 */
#include "ui/ControlUILoading.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/RandNumber.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/PanelTween.hpp"
#include "ui/UIText.hpp"

namespace {

// A background load's progress once every step has run (it waits there to be let in).
constexpr float kBuilt = 0.9f - 1e-4f;

}  // namespace

void ControlUILoading::Awake() {
  // A loading screen never sits paused.
  engine::Time::timeScale = 1;
  if (tipLabel) tipLabel->text = textShow;
  if (bgImg) bgImg->SetActive(showOnAwake);
}

// The spin loops without end, so it has to be killed here rather than left to finish.
void ControlUILoading::OnDestroy() {
  spin_.Kill();
}

std::string ControlUILoading::GetRandomTip() const {
  if (tipCount <= 0) return {};
  // The upper bound is exclusive: with tipCount 10 the key runs from tip_0 to tip_9.
  return UITextOrEmpty("tip_" + std::to_string(RandNumber::Random(0, tipCount)));
}

void ControlUILoading::TurnOnLoading(const std::string& nameScene) {
  GameNewManager* data = GameNewManager::Instance();
  bool first = data && data->isFirstGame;
  if (tipLabel) {
    // On the first launch textShow keeps whatever it held; the holder is hidden below instead.
    if (!first) {
      textShow = GetRandomTip();
      tipLabel->text = textShow;
    }
    // The tip sits on its own pill: hide the pill too.
    engine::GameObject* holder = tipLabel->transform()->parent()
                                     ? tipLabel->transform()->parent()->gameObject()
                                     : tipLabel->gameObject();
    holder->SetActive(!first && !textShow.empty());
  }
  // With no backgrounds to draw from, bgImg stays as it was set and is simply switched on.
  if (!bgArray.empty())
    bgImg = bgArray[static_cast<size_t>(RandNumber::Random(0, static_cast<int>(bgArray.size())))];
  for (auto& bg : bgArray)
    if (bg) bg->SetActive(bg.get() == bgImg.get());
  if (bgImg) bgImg->SetActive(true);
  // Two sequences at once would drive the same tweens and icon against each other, so the earlier
  // one stops first.
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(LoadingPlay(true, nameScene));
}

void ControlUILoading::TurnOffLoading() {
  if (running_) StopCoroutine(running_);
  running_ = StartCoroutine(LoadingPlay(false, {}));
}

void ControlUILoading::StartIcon() {
  if (!iconAnim) return;
  // An earlier spin would keep writing the rotation, so it ends before the icon returns to 0. A
  // full turn at linear speed ends where it began, which hides the seam between loops.
  spin_.Kill();
  iconAnim->transform()->SetLocalRotation(0);
  spin_ = engine::Tween::LocalRotate(iconAnim->transform(), -360, 1.1f)
              .SetEase(engine::Ease::Linear)
              .SetLoops(-1)
              .SetUpdate(true)
              .SetLink(iconAnim.get());
}

void ControlUILoading::StopIcon() {
  spin_.Kill();
  if (iconAnim) iconAnim->transform()->SetLocalRotation(0);
}

engine::Routine ControlUILoading::LoadingPlay(bool /*isOn*/, std::string nameScene) {
  StartIcon();
  // The first tween's length stands for them all, in both directions; without one the fade waits
  // are 0 seconds. Longer tweens further down the array are not waited for.
  float fade = 0;
  for (auto& f : fadeInOutObjArray)
    if (f) f->Restart();
  if (!fadeInOutObjArray.empty() && fadeInOutObjArray.front())
    fade = fadeInOutObjArray.front()->Duration();
  co_await engine::WaitForSecondsRealtime{fade};
  // The next scene is built a step a frame while this screen shows, and takes over once it
  // has faded out.
  std::shared_ptr<engine::AsyncOperation> op;
  if (!nameScene.empty()) op = engine::SceneManager::LoadSceneAsync(nameScene);
  // Set before the coroutine next yields, so the new scene cannot take over while this view is
  // still showing.
  if (op) op->allowSceneActivation = false;
  // The default restFrames of 100 gives 105 frames, about 1.75 seconds at 60 frames a second. A
  // load that is slower than this extends the rest in the loop below.
  for (int i = 0; i < restFrames + 5; ++i) co_await engine::NextFrame{};
  while (op && op->progress < kBuilt) co_await engine::NextFrame{};
  for (auto& f : fadeInOutObjArray)
    if (f) f->PlayBackwards();
  co_await engine::WaitForSecondsRealtime{fade};
  StopIcon();
  // TurnOffLoading passes no scene name, so its sequence ends here.
  if (!op) co_return;
  // Permission has to come before the wait on isDone: a held load stops short of done, and the
  // loop below would never end.
  op->allowSceneActivation = true;
  while (!op->isDone) co_await engine::NextFrame{};
}
