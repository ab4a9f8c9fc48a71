/*
 * Instantiates the popup templates once, keeps the popups in a map by type and brings a popup to
 * the front when it is shown. The main and child notification dialogs are held apart from that map
 * and are filled with text and callbacks before each showing, while the toast is closed by a
 * coroutine. Opening a popup or dialog records its type in currentPopup, which decides how
 * CloseAllPopups closes it. Event listeners are registered again for each new scene.
 */
#include "ui/PopupManager.hpp"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "profile/Item.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/PanelTween.hpp"
#include "ui/UISound.hpp"
#include "ui/UIText.hpp"

void PopupManager::Awake() {
  // A toastAnim that was already assigned is kept; otherwise it is looked up on the panel's first
  // child.
  if (toastPanel && toastPanel->transform()->childCount() > 0 && !toastAnim)
    toastAnim = toastPanel->transform()->GetChild(0)->gameObject()->GetComponent<PanelTween>();
  for (const engine::Template* tmpl : popupTemplates) {
    if (!tmpl) continue;
    engine::GameObject* go = engine::Instantiate(tmpl, transform());
    if (!go) continue;
    auto* popup = go->GetComponent<uGUI::PopUps::UguiPopUpBase>();
    if (!popup) {
      // Only popups belong here.
      engine::Destroy(go);
      continue;
    }
    // The first template of a type wins; a later one is logged and its fresh instance destroyed,
    // so the map never points at two objects for one type.
    if (_popUpDictionary.count(popup->Type)) {
      engine::Debug::LogError("two popup templates of type " + ToString(popup->Type) + "; " +
                              tmpl->path + " is ignored");
      engine::Destroy(go);
      continue;
    }
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalRotation(0);
    if (auto* rt = go->GetComponent<engine::RectTransform>()) rt->sizeDelta = {};
    _popUpDictionary[popup->Type] = popup;
    popup->HideOnAwake();
  }
  sceneListener_ = engine::SceneManager::AddSceneLoaded(
      [self = engine::Ref<PopupManager>(this)](const std::string&) {
        if (self) self->ListenToScene();
      });
  ListenToScene();
}

void PopupManager::OnDestroy() {
  engine::SceneManager::RemoveSceneLoaded(sceneListener_);
  SingletonMonoDontDestroy<PopupManager>::OnDestroy();
}

void PopupManager::OnEnable() {
  if (toastPanel) toastPanel->SetActive(false);
  for (auto* n : {moduleUINoti.get(), moduleUIChildNoti.get()})
    if (n) {
      // The flag is cleared together with the object, so a dialog switched off here does not go on
      // counting as open.
      n->_isOpen = false;
      n->gameObject()->SetActive(false);
    }
}

// The event bus lives with its scene: each new scene gets its own registration.
void PopupManager::ListenToScene() {
  int scene = engine::Runtime::Get().activeScene();
  // Awake calls this directly and the scene callback may follow for the same scene; without this
  // check both listeners would be registered twice and one purchase would be handled twice.
  if (scene == listenedScene_) return;
  listenedScene_ = scene;
  RegisterListener(this, EventID::BuyMoneySuccess,
                   [this](engine::Component*, const std::any& p) { OnBuyMoneySuccess(p); });
  // The dialogs live for the whole run; their own registrations went with the last scene.
  RegisterListener(this, EventID::ChangeLanguage, [this](engine::Component*, const std::any&) {
    for (auto* n : {moduleUINoti.get(), moduleUIChildNoti.get()})
      if (n) n->UpdateLanguage();
  });
}

void PopupManager::OnBuyMoneySuccess(const std::any& param) {
  // The pointer form of any_cast gives null instead of throwing when the event carries something
  // other than an Item, and such an event is ignored.
  const Item* item = std::any_cast<Item>(&param);
  if (!item) return;
  PlayBuyPackageSound();
  OpenNotification(UtilityGame::NoticationGetResource(item->id, item->value), nullptr, false,
                   nullptr);
}

uGUI::PopUps::UguiPopUpBase* PopupManager::GetPopup(PopupType type) const {
  auto it = _popUpDictionary.find(type);
  // A popup that was destroyed leaves an empty Ref in the map and is reported as null, like a type
  // never registered.
  return it != _popUpDictionary.end() && it->second ? it->second.get() : nullptr;
}

void PopupManager::ShowPopup(PopupType type, const PanelData& data) {
  uGUI::PopUps::UguiPopUpBase* popup = GetPopup(type);
  if (!popup) return;
  popup->transform()->SetAsLastSibling();
  popup->Show(data);
  currentPopup = type;
}

void PopupManager::HidePopup(PopupType type) {
  uGUI::PopUps::UguiPopUpBase* popup = GetPopup(type);
  if (!popup) return;
  if (popup->gameObject()->activeSelf()) popup->Hide();
  currentPopup = PopupType::None;
}

void PopupManager::CloseAllPopups() {
  // The two dialogs go through ClickBtnNo, so they close as if the player had declined; the other
  // types are hidden through the map.
  switch (currentPopup) {
    case PopupType::Notification:
      if (moduleUINoti) moduleUINoti->ClickBtnNo();
      break;
    case PopupType::ChildNotification:
      if (moduleUIChildNoti) moduleUIChildNoti->ClickBtnNo();
      break;
    default:
      HidePopup(currentPopup);
  }
  currentPopup = PopupType::None;
}

void PopupManager::OpenNotification(const std::string& content, std::function<void()> action,
                                    bool isYesNo, std::function<void()> actionClose) {
  ModuleUINotification* n = moduleUINoti.get();
  // A dialog still showing keeps its text and callbacks. The new request is dropped, not queued,
  // and its action never runs.
  if (!n || n->IsOpened()) return;
  if (n->contentText) n->contentText->text = content;
  n->ClickYes = std::move(action);
  n->ClickNo = std::move(actionClose);
  n->typeNotice = isYesNo ? TypeNotificationWindow::YesNo : TypeNotificationWindow::Normal;
  currentPopup = PopupType::Notification;
  n->transform()->SetAsLastSibling();
  n->Init();
}

void PopupManager::OpenNotification_SetTitle(const std::string& title, const std::string& content,
                                             std::function<void()> action, bool isYesNo) {
  // Read before the call, because afterwards the dialog may be open either way and a dropped
  // request could not be told from a shown one.
  bool wasOpen = moduleUINoti && moduleUINoti->IsOpened();
  OpenNotification(content, std::move(action), isYesNo, nullptr);
  // A dialog already showing keeps its own title too.
  if (!wasOpen && moduleUINoti) moduleUINoti->SetTitle(title);
}

void PopupManager::OpenChildNoti(const std::string& content, std::function<void()> action,
                                 bool isYesNo) {
  StartCoroutine(ChildNotiAfterMain(content, std::move(action), isYesNo));
}

// The text and action are taken by value: the coroutine outlives the call to OpenChildNoti, so
// references to the caller's arguments could dangle.
engine::Routine PopupManager::ChildNotiAfterMain(std::string content, std::function<void()> action,
                                                 bool isYesNo) {
  // Waits as long as the main dialog's board animation, for example 0.25 s with PanelTween's
  // default duration, or 0 without one.
  float wait = moduleUINoti && moduleUINoti->boardAnim ? moduleUINoti->boardAnim->Duration() : 0;
  co_await engine::WaitForSecondsRealtime{wait};
  ModuleUINotification* n = moduleUIChildNoti.get();
  if (!n) co_return;
  if (n->IsOpened()) co_await engine::NextFrame{};
  // Tested again because the dialog may have been destroyed during the frame waited above.
  if (!moduleUIChildNoti) co_return;
  std::string title = UIText("notification");
  std::transform(title.begin(), title.end(), title.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  n->SetTitle(title);
  if (n->contentText) n->contentText->text = content;
  n->ClickYes = std::move(action);
  n->typeNotice = isYesNo ? TypeNotificationWindow::YesNo : TypeNotificationWindow::Normal;
  currentPopup = PopupType::ChildNotification;
  n->Init();
}

bool PopupManager::toastShowing() const {
  return toastPanel && toastPanel->activeSelf();
}

void PopupManager::OpenToast(const std::string& content, float timeDelayToClose) {
  if (!toastPanel) return;
  if (toastText) toastText->text = content;
  if (toastShowing())
    StopAllCoroutines();
  else
    toastPanel->SetActive(true);
  toastPanel->transform()->SetAsLastSibling();
  // Restart jumps to the hidden end first, so a replaced toast plays its entrance again.
  if (toastAnim) toastAnim->Restart();
  CorouCloseToast = StartCoroutine(CloseToastAfter(timeDelayToClose));
}

engine::Routine PopupManager::CloseToastAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  // The panel stays active until the reverse animation has had its time. With the default 2 s and
  // a 0.25 s tween it is switched off after about 2.25 s; without a tween Hide returns at once.
  co_await PanelTween::Hide(toastAnim);
  if (toastPanel) toastPanel->SetActive(false);
  CorouCloseToast = 0;
}

void PopupManager::CloseToastImmediate() {
  // Zero means no toast is waiting to close. Stopping the pending routine keeps an old timer from
  // switching off a toast opened later.
  if (CorouCloseToast) StopCoroutine(CorouCloseToast);
  CorouCloseToast = 0;
  if (toastPanel) toastPanel->SetActive(false);
}

void PopupManager::OpenBonusLevelUp(int /*preLevel*/, int /*nextLevel*/) {
  currentPopup = PopupType::BonusLevelUp;
}
