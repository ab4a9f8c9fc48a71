/*
 * Keeps the menu's navigation state as two types, the current panel and the one a back step
 * returns to, while each panel holds its own origin. Opening finds the panel in a map by type, or
 * instantiates it from a template and adds it to that map, then sets the panel's origin where a
 * way back is wanted, closes what has to go and lets OpenPopup update both types. Going back
 * closes the current panel, moves the origin into its place and reads the next origin from that
 * panel.
 */
#include "ui/PanelUGUIControl.hpp"

#include <exception>

#include "engine/core/Application.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/RectTransform.hpp"
#include "services/AnalyticsEvents.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/MenuCanvasLink.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UIText.hpp"

namespace {

// A function-local static, so the slot is made on first use and does not depend on the order in
// which other files' globals are initialised.
engine::Ref<PanelUGUIControl>& Live() {
  static engine::Ref<PanelUGUIControl> live;
  return live;
}

}  // namespace

PanelUGUIControl* PanelUGUIControl::Current() {
  PanelUGUIControl* c = Live().get();
  return c && !c->IsDestroying() ? c : nullptr;
}

void PanelUGUIControl::Awake() {
  // The control that woke last takes the slot.
  Live() = this;
}

void PanelUGUIControl::OnDestroy() {
  // Cleared only by the control that holds it, so an old control destroyed after a new one woke
  // does not wipe the new one's entry.
  if (Live().get() == this) Live() = nullptr;
}

std::map<MainMenuPanelType, engine::Ref<MainMenuUGUIBase>>& PanelUGUIControl::allController() {
  // The scene's panels are indexed on the first call only; panels added to allPanelInMainMenu
  // afterwards are not picked up. Loaded panels join the same map later through LoadFromResources.
  if (!built_) {
    built_ = true;
    for (auto& p : allPanelInMainMenu) {
      if (!p) continue;
      if (_allControllerDict.count(p->windowType)) {
        engine::Debug::LogError("two panels of type " + ToString(p->windowType) +
                                " in the menu; the second is ignored");
        continue;
      }
      _allControllerDict[p->windowType] = p;
    }
  }
  return _allControllerDict;
}

void PanelUGUIControl::OpenPopup(MainMenuUGUIBase* panelOpen, const PanelData& data) {
  // Without a panel the menu falls back to the home state, so a type that could not be loaded
  // leaves None in both fields rather than a panel that is not there.
  if (!panelOpen) {
    currentWindow = MainMenuPanelType::None;
    originWindow = MainMenuPanelType::None;
    return;
  }
  panelOpen->gameObject()->SetActive(true);
  currentWindow = panelOpen->windowType;
  panelOpen->Open();
  // The origin comes from the panel itself, not from the previous currentWindow. A caller that
  // wants a way back must therefore call SetOriginPanelType before this, as OpenOverCurrent does;
  // OpenPopupOnly leaves whatever origin the panel already has.
  originWindow = panelOpen->originPanelType();
  panelOpen->OnCustomShow(data);
}

void PanelUGUIControl::ClosePanel(MainMenuUGUIBase* panelOpen, bool imidiate) {
  if (!panelOpen) return;
  if (imidiate)
    panelOpen->CloseNotPlayAnimation();
  else
    panelOpen->ClosePanelOnly();
  panelOpen->OnCustomHide();
}

MainMenuUGUIBase* PanelUGUIControl::GetPanelPopup(MainMenuPanelType type) {
  if (type == MainMenuPanelType::None) return nullptr;
  auto& map = allController();
  auto it = map.find(type);
  // An entry whose panel is gone or being destroyed counts as missing and falls through to a fresh
  // load, which overwrites it.
  if (it != map.end() && it->second && !it->second->IsDestroying()) {
    MainMenuUGUIBase* p = it->second.get();
    if (!p->gameObject()->activeSelf()) p->gameObject()->SetActive(true);
    return p;
  }
  return LoadFromResources(type);
}

MainMenuUGUIBase* PanelUGUIControl::LoadFromResources(MainMenuPanelType type) {
  const std::string path = "UI/" + ToString(type);
  try {
    const engine::Template* tmpl = nullptr;
    // A prefab listed for the type wins over the "UI/<TypeName>" resource; an entry with a null
    // prefab is passed over.
    for (const PanelPrefab& p : allPanelMainMenuPrefabs)
      if (p.windowType == type && p.prefab) {
        tmpl = p.prefab;
        break;
      }
    if (!tmpl) tmpl = engine::Resources::Load(path);
    if (!tmpl) {
      engine::Debug::LogWarning("no panel template " + path);
      return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(tmpl, panelRoot ? panelRoot : transform());
    if (!go) return nullptr;
    auto* panel = go->GetComponent<MainMenuUGUIBase>();
    if (!panel) {
      engine::Debug::LogError("template " + tmpl->path + " has no panel");
      engine::Destroy(go);
      return nullptr;
    }
    // A template that names no type takes the requested one, so that currentWindow gets a real
    // type when OpenPopup copies it from the panel.
    if (panel->windowType == MainMenuPanelType::None) panel->windowType = type;
    go->transform()->SetLocalPosition({0, 0, 0});
    go->transform()->SetLocalScale({1, 1, 1});
    if (auto* rt = go->GetComponent<engine::RectTransform>()) {
      rt->anchoredPosition = {};
      // Offsets only mean a size for a rect stretched over its parent.
      if (rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != rt->anchorMax.y)
        rt->sizeDelta = {};
    }
    // Such a panel is returned inactive; OpenPopup activates it before calling Open.
    if (dynamic_cast<AnimatorUGUIPanel*>(panel)) go->SetActive(false);
    allController()[type] = panel;
    ++loads_;
    return panel;
  } catch (const std::exception& e) {
    engine::Debug::LogError("panel " + path + " could not be made: " + e.what());
    return nullptr;
  }
}

MainMenuUGUIBase* PanelUGUIControl::GetControllerUI(MainMenuPanelType type) {
  auto& map = allController();
  auto it = map.find(type);
  return it != map.end() && it->second && !it->second->IsDestroying() ? it->second.get() : nullptr;
}

bool PanelUGUIControl::isExistInScene(MainMenuPanelType type) {
  return allController().count(type) > 0;
}

void PanelUGUIControl::OpenPopupOnly(MainMenuPanelType type, const PanelData& data) {
  OpenPopup(GetPanelPopup(type), data);
}

void PanelUGUIControl::OpenOverCurrent(MainMenuPanelType type, std::function<void()> callback,
                                       const PanelData& data, bool closeAll) {
  // Asking for the panel already in front does nothing, which also keeps a panel from becoming its
  // own origin. The callback and data are dropped in that case.
  if (type == currentWindow) return;
  MainMenuUGUIBase* panel = GetPanelPopup(type);
  // The origin is recorded while currentWindow still names the old panel, since OpenPopup below
  // overwrites it. If the panel could not be made, the old one is still closed and
  // OpenPopup(nullptr) resets to the home state.
  if (panel) {
    panel->AddCallBack(std::move(callback));
    // From the home state this takes the panel's last origin away.
    panel->SetOriginPanelType(currentWindow);
  }
  if (closeAll)
    CloseAllOpenedAtOnce();
  else
    ClosePanel(GetPanelPopup(currentWindow), true);
  OpenPopup(panel, data);
}

void PanelUGUIControl::OpenPopupAndCloseParent(MainMenuPanelType type,
                                               std::function<void()> callback,
                                               const PanelData& data) {
  OpenOverCurrent(type, std::move(callback), data, false);
}

void PanelUGUIControl::OpenPopupAndKeepParent(MainMenuPanelType type,
                                              std::function<void()> callback,
                                              const PanelData& data) {
  MainMenuUGUIBase* panel = GetPanelPopup(type);
  // If the panel is already current, it is opened again with the new data but keeps its callback
  // and origin; setting the origin here would point it at itself.
  if (panel && currentWindow != panel->windowType) {
    panel->AddCallBack(std::move(callback));
    panel->SetOriginPanelType(currentWindow);
  }
  OpenPopup(panel, data);
}

void PanelUGUIControl::OpenPopupAndCloseAllParentBefore(MainMenuPanelType type,
                                                        std::function<void()> callback,
                                                        const PanelData& data) {
  OpenOverCurrent(type, std::move(callback), data, true);
}

void PanelUGUIControl::CloseAllOpenedAtOnce() {
  // A copy: closing may run code that loads more panels.
  std::vector<MainMenuUGUIBase*> open;
  for (auto& [type, p] : allController())
    if (p && !p->IsDestroying() && p->IsOpened()) open.push_back(p.get());
  for (MainMenuUGUIBase* p : open) ClosePanel(p, true);
}

void PanelUGUIControl::CloseCurrentPopupAndOpenOrigin(std::function<void()> callBack,
                                                      const PanelData& data) {
  MainMenuUGUIBase* current = GetPanelPopup(currentWindow);
  if (!current) {
    CloseAllOpenedAtOnce();
    return;
  }
  // A panel may refuse to close, and then the whole back step is dropped with the state untouched.
  if (!current->CanClose()) return;
  MainMenuUGUIBase* origin = GetPanelPopup(originWindow);
  // The current panel skips its closing animation only when there is an origin that has to be
  // opened again; with the origin still open behind it, or with none, it closes through
  // ClosePanelOnly.
  ClosePanel(current, origin && !origin->IsOpened());
  // For a chain A then B, with B current and A its origin, the first step makes A current and
  // takes A's origin, None. The second finds no origin, sets both fields to None and runs
  // callBack.
  currentWindow = originWindow;
  if (origin) {
    originWindow = origin->originPanelType();
    origin->OpenPanelParent(data);
  } else {
    originWindow = MainMenuPanelType::None;
    if (callBack) callBack();
  }
  if (MainMenuUGUIBase* now = GetControllerUI(currentWindow)) {
    try {
      now->CallActionOpenParentAgain();
    } catch (const std::exception& e) {
      // The navigation is already done; a failing parent callback must not undo it.
      engine::Debug::LogWarning(std::string("panel callback failed: ") + e.what());
    } catch (...) {
      engine::Debug::LogWarning("panel callback failed");
    }
  }
}

void PanelUGUIControl::CloseToNonePopup() {
  std::vector<MainMenuUGUIBase*> seen;
  // Follows the origins from panel to panel, closing each. The list of visited panels ends the
  // walk if origins form a loop, such as A to B and back to A, and an unknown panel ends it too.
  while (currentWindow != MainMenuPanelType::None) {
    MainMenuUGUIBase* panel = GetControllerUI(currentWindow);
    if (!panel) break;
    bool visited = false;
    for (MainMenuUGUIBase* s : seen) visited = visited || s == panel;
    if (visited) break;
    seen.push_back(panel);
    ClosePanel(panel, false);
    currentWindow = panel->originPanelType();
  }
  currentWindow = MainMenuPanelType::None;
  originWindow = MainMenuPanelType::None;
}

void PanelUGUIControl::CloseToPopup(MainMenuPanelType type) {
  // The home state comes first, so the chain is closed before the requested panel is activated or
  // loaded.
  CloseToNonePopup();
  OpenPopup(GetPanelPopup(type), {});
}

void PanelUGUIControl::SetBackToOriginPanel() {
  // Moves the state only; no panel is opened or closed here.
  currentWindow = originWindow;
  originWindow = MainMenuPanelType::None;
}

void PanelUGUIControl::HideCurrentPanel() {
  if (MainMenuUGUIBase* p = GetControllerUI(currentWindow)) p->ClosePanelOnly();
}

void PanelUGUIControl::HideForcePanelChildren() {
  // The current panel goes without animation, its origin through ClosePanelOnly, and both fields
  // end as None. Lookups use GetControllerUI, so nothing is loaded or activated just to be hidden.
  if (MainMenuUGUIBase* p = GetControllerUI(currentWindow)) p->CloseNotPlayAnimation();
  currentWindow = MainMenuPanelType::None;
  if (MainMenuUGUIBase* p = GetControllerUI(originWindow)) p->ClosePanelOnly();
  originWindow = MainMenuPanelType::None;
}

void PanelUGUIControl::ShowCurrentPanel() {
  MainMenuUGUIBase* p = GetControllerUI(currentWindow);
  if (p && !p->IsOpened()) p->OpenPanelOnly();
}

// Like HidePanel, this leaves currentWindow and originWindow alone, so the next back step is the
// same as before the call.
void PanelUGUIControl::ShowPanel(MainMenuPanelType type) {
  MainMenuUGUIBase* p = GetControllerUI(type);
  if (p && !p->IsOpened()) p->OpenPanelOnly();
}

void PanelUGUIControl::HidePanel(MainMenuPanelType type) {
  MainMenuUGUIBase* p = GetControllerUI(type);
  if (p && p->IsOpened()) p->ClosePanelOnly();
}

void PanelUGUIControl::BackGlobalWindow() {
  AnalyticsEvents::BackGlobal(ToString(currentWindow));
  switch (currentWindow) {
    case MainMenuPanelType::None:
    case MainMenuPanelType::UpgradeStatScreen:
    case MainMenuPanelType::ShopScreen:
    case MainMenuPanelType::UpgradeHeroScreen:
    case MainMenuPanelType::UpgradeBowScreen: {
      PopupManager* popups = PopupManager::Instance();
      // Without a popup manager there is nothing to ask with, so the key does nothing here rather
      // than quitting unasked.
      if (!popups) return;
      popups->CloseToastImmediate();
      popups->OpenNotification(
          UIText("are_you_sure_to_exit_game"),
          [] {
            if (quitGame)
              quitGame();
            else if (auto* a = engine::Application::current())
              a->Quit(0);
          },
          true, nullptr);
      return;
    }
    default:
      // The callback runs only when the step ends without an origin panel, that is, on the return
      // to the home state.
      CloseCurrentPopupAndOpenOrigin([] {
        if (MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim)
          MenuCanvasLink::callMainElementAndTopBarAfterFadeAnim();
      });
  }
}
