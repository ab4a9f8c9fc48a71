#pragma once
// The menu's tab bar: hero upgrade, shop, home, stat upgrade, bow upgrade (tabs 0..4).
//
// Adding a tab's screen is one registration, nothing here changes:
//  1. write the screen as an AnimatorUGUIPanel with isMainGroupScreen = true (it is then
//     placed under the tab bar and keeps the top bar);
//  2. register its template under its type, in your own app/ file:
//       RegisterPanel<ModuleUIUpgradeHero>(MainMenuPanelType::UpgradeHeroScreen, BuildHero);
//     (the types of the tabs are in TabPanel below).
// Choosing the tab opens the screen with OpenPopupOnly (the shop gets [previous tab, shop
// tab], the stat screen [previous tab]), posts UpdateMainGroup with the tab's index, and
// closes the screen of the tab left behind through the panel control (ClosePanelOnly and
// OnCustomHide; a screen that wants to slide out does so there or on UpdateMainGroup).
// A tab whose screen is not registered yet shows "coming soon" and stays where it was.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "ui/DataIndex.hpp"
#include "ui/MainMenuPanelType.hpp"

class PanelUGUIControl;
class StartGroupControl;

class MainGroupAnimControl : public engine::Component {
 public:
  static constexpr int kHeroTab = 0, kShopTab = 1, kHomeTab = 2, kStatTab = 3, kBowTab = 4;

  engine::Ref<DataIndex> mainBtnGroupDataIndex;
  int previousIndex = kHomeTab;
  /// The shop tab to open (1: gold).
  int shopTABType = 1;
  engine::Ref<StartGroupControl> startGroup;

  /// The panel a tab opens; None for home and for an index outside the bar.
  static MainMenuPanelType TabPanel(int index);
  /// Whether the control can open a panel of that type: it stands in the scene, or a
  /// template makes it. Asking does not show it.
  static bool PanelAvailable(PanelUGUIControl* control, MainMenuPanelType type);
  /// The analytics name of a tab ("UpgradeHero", "Shop", "Home", "UpgradeStat", "UpgradeBow").
  static const char* TabName(int index);

  void Start() override;
  void OnDestroy() override;
  /// Chooses a tab as its button would.
  void SelectTab(int index);
  /// Opens the shop on `tab`, or tells the open shop to switch to it.
  void OpenShop(int tab);
  int currentTab() const;
  /// A tab's screen opened by other means (a result screen's button, say): the bar shows
  /// its tab and the home group makes way, without opening the screen again.
  void FollowOpenedScreen(MainMenuPanelType type);
  /// The tab of a panel type; −1 for a panel of no tab.
  static int TabOf(MainMenuPanelType type);

 private:
  void OnChangeIndex();
  void CloseScreenOf(int tab);
  int listener_ = 0;
};
