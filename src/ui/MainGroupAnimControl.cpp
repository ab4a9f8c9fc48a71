/*
 * Turns a change of the tab bar's index into opening one screen and closing another. Button taps,
 * SelectTab and OpenShop all change the shared DataIndex, whose listener OnChangeIndex does the
 * work. FollowOpenedScreen goes the other way and moves the bar to match a screen that is already
 * open. previousIndex is the tab last handled; comparing it with the group's index is what stops
 * these two paths from triggering each other.
 */
#include "ui/MainGroupAnimControl.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/PopupManager.hpp"
#include "ui/StartGroupControl.hpp"

MainMenuPanelType MainGroupAnimControl::TabPanel(int index) {
  switch (index) {
    case kHeroTab:
      return MainMenuPanelType::UpgradeHeroScreen;
    case kShopTab:
      return MainMenuPanelType::ShopScreen;
    case kStatTab:
      return MainMenuPanelType::UpgradeStatScreen;
    case kBowTab:
      return MainMenuPanelType::UpgradeBowScreen;
    default:
      return MainMenuPanelType::None;
  }
}

bool MainGroupAnimControl::PanelAvailable(PanelUGUIControl* control, MainMenuPanelType type) {
  if (!control || type == MainMenuPanelType::None) return false;
  // Looks for an existing panel first, then a registered template, and turns to the "UI/"
  // resources only when both fail.
  if (control->isExistInScene(type)) return true;
  for (const PanelPrefab& p : control->allPanelMainMenuPrefabs)
    if (p.windowType == type && p.prefab) return true;
  return engine::Resources::Load("UI/" + ToString(type)) != nullptr;
}

const char* MainGroupAnimControl::TabName(int index) {
  static const char* kNames[] = {"UpgradeHero", "Shop", "Home", "UpgradeStat", "UpgradeBow"};
  return index >= 0 && index < 5 ? kNames[index] : "";
}

void MainGroupAnimControl::Start() {
  previousIndex = kHomeTab;
  if (DataIndex* group = mainBtnGroupDataIndex.get()) {
    engine::Ref<MainGroupAnimControl> self(this);
    // The Ref is checked on each call because the group may outlive this component.
    listener_ = group->AddListener([self] {
      if (self) self->OnChangeIndex();
    });
  }
}

void MainGroupAnimControl::OnDestroy() {
  if (DataIndex* group = mainBtnGroupDataIndex.get(); group && listener_)
    group->RemoveListener(listener_);
}

int MainGroupAnimControl::currentTab() const {
  // Without a group the bar counts as being on home.
  return mainBtnGroupDataIndex ? mainBtnGroupDataIndex->Index() : kHomeTab;
}

void MainGroupAnimControl::SelectTab(int index) {
  if (DataIndex* group = mainBtnGroupDataIndex.get()) group->SetIndex(index);
}

void MainGroupAnimControl::OnChangeIndex() {
  DataIndex* group = mainBtnGroupDataIndex.get();
  PanelUGUIControl* control = PanelUGUIControl::Current();
  if (!group) return;
  const int index = group->Index();
  // Ends the nested calls made when the index is put back below or moved by FollowOpenedScreen.
  if (index == previousIndex) return;
  const MainMenuPanelType panel = TabPanel(index);
  if (panel != MainMenuPanelType::None && control && !PanelAvailable(control, panel)) {
    // Nothing to open yet: say so and stay on the tab the player was on.
    engine::Debug::Log(ToString(panel) + " is not built yet");
    if (PopupManager* popups = PopupManager::Instance())
      popups->OpenToast(Localize::GetLocalizedStringOrKey("coming_soon"), 2);
    // SetIndex calls this method again before it returns. From home (2), a tap on an unavailable
    // hero tab (0) sets the index back to 2, and the nested call stops because 2 equals
    // previousIndex.
    group->SetIndex(previousIndex);
    return;
  }
  if (index >= 0 && index < 5) AnalyticsEvents::MainGUI(TabName(index));
  switch (index) {
    case kHeroTab:
    case kBowTab:
      if (control) control->OpenPopupOnly(panel);
      break;
    case kShopTab:
      // The shop receives the tab being left and the shop tab to show, so previousIndex must not
      // be updated before this point.
      if (control) control->OpenPopupOnly(panel, {previousIndex, shopTABType});
      break;
    case kHomeTab:
      // Home has no panel of its own, so the control is told that no window is current and the
      // start group is shown instead.
      if (control) control->currentWindow = MainMenuPanelType::None;
      if (startGroup) startGroup->MainHomeToggle(previousIndex);
      break;
    case kStatTab:
      if (control) control->OpenPopupOnly(panel, {previousIndex});
      break;
    // A cleared selection (-1) also lands here; the event is still posted and the old screen still
    // closed.
    default:
      engine::Debug::LogError("Not found index");
      break;
  }
  PostEvent(this, EventID::UpdateMainGroup, index);
  // The screen of the tab left behind goes once the new one is up.
  CloseScreenOf(previousIndex);
  previousIndex = index;
}

void MainGroupAnimControl::CloseScreenOf(int tab) {
  PanelUGUIControl* control = PanelUGUIControl::Current();
  MainMenuPanelType left = TabPanel(tab);
  // Leaving home closes nothing, since TabPanel gives None for it.
  if (!control || left == MainMenuPanelType::None) return;
  if (MainMenuUGUIBase* old = control->GetControllerUI(left); old && old->IsOpened())
    control->ClosePanel(old, false);
}

int MainGroupAnimControl::TabOf(MainMenuPanelType type) {
  // Home is skipped because its panel is None, and asking for None would otherwise return tab 2.
  for (int i = 0; i < 5; ++i)
    if (i != kHomeTab && TabPanel(i) == type) return i;
  return -1;
}

void MainGroupAnimControl::FollowOpenedScreen(MainMenuPanelType type) {
  const int tab = TabOf(type);
  DataIndex* group = mainBtnGroupDataIndex.get();
  // A screen opened by the bar itself finds the group already on its tab and stops here, so its
  // event is not posted twice.
  if (tab < 0 || !group || group->Index() == tab) return;
  // Kept aside because previousIndex is overwritten next, while the screen left behind still has
  // to be closed.
  const int left = previousIndex;
  previousIndex = tab;  // the change below is then no request to open it
  group->SetIndex(tab);
  PostEvent(this, EventID::UpdateMainGroup, tab);
  CloseScreenOf(left);
}

void MainGroupAnimControl::OpenShop(int tab) {
  // Stored before SelectTab, because OnChangeIndex runs inside that call and passes this value to
  // the shop.
  shopTABType = tab;
  if (currentTab() != kShopTab) {
    SelectTab(kShopTab);
    return;
  }
  // With the shop already chosen, SetIndex would tell nobody, so the open shop is reached by an
  // event instead.
  AnalyticsEvents::ChangeTABShop(tab);
  PostEvent(this, EventID::ChangeTABShop, tab);
}
