#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "profile/Item.hpp"
#include "progression/EleCharSlot.hpp"
#include "ui/AnimatorUGUIPanel.hpp"
#include "ui/DataIndex.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class RichLabel;
}  // namespace engine

class GameNewManager;
struct GameTables;
enum class TypeSoundSE : int;

/// Lookups the upgrade screens share.
namespace upgrade_screen {
/// The player's profile once it is made, else null.
GameNewManager* Profile();
/// The loaded tables, null before they are.
const GameTables* Tables();
void PlaySound(TypeSoundSE sound);
}  // namespace upgrade_screen

/// The kinds of stat line and their colours (UtilityGame::GetStringStatWithColor).
enum class StatInfo : int { Level = 0, GloryName = 1, Damage = 2, HP = 3, EvolutionLevel = 4 };

/// What the hero and bow screens share: a board that slides in from one side when the tab
/// opens and out when another tab is chosen, a strip of slots browsed by tap, mouse wheel
/// or arrow keys, the upgrade / unlock / apply buttons, and the notice for a price the
/// player cannot pay.
class UpgradeScreenBase : public AnimatorUGUIPanel {
 public:
  /// Seconds of the slide in and out.
  static constexpr float kSlideIn = 0.2f;
  static constexpr float kSlideOut = 0.25f;
  /// Seconds the aura burns after an upgrade (real time).
  static constexpr float kAuraSeconds = 1.0f;

  engine::Ref<engine::RectTransform> board;
  engine::Ref<DataIndex> changeIndex;
  /// Where the slots stand, in display order.
  engine::Ref<engine::RectTransform> slotStrip;
  std::vector<engine::Ref<EleCharSlot>> slotList;
  engine::Ref<engine::Label> nameLabel;
  engine::Ref<engine::RichLabel> gloryName;
  engine::Ref<engine::RichLabel> levelLabel;
  engine::Ref<engine::RichLabel> damageLabel;
  engine::Ref<engine::RichLabel> upgradeLabel;
  engine::Ref<engine::RichLabel> unlockLabel;
  engine::Ref<engine::Button> upgradeBtn;
  engine::Ref<engine::Button> unlockBtn;
  engine::Ref<engine::Button> applyBtn;
  engine::Ref<engine::GameObject> auraEff;
  engine::Ref<engine::GameObject> comingSoonIcon;
  /// The figure of the shown hero or bow.
  engine::Ref<engine::GameObject> display;

  /// The board's width in canvas units (how far it slides).
  float boardWidth = 1080;
  /// -1: the board comes in from the left and leaves to the left; +1: the right.
  int slideSide = -1;
  /// The main-menu tab that keeps this screen open.
  int ownTab = 0;

  /// Makes one slot under the strip (set by the screen's builder).
  std::function<EleCharSlot*(engine::Transform* strip)> makeSlot;
  /// Dresses a slot once it knows its hero or bow id (set by the screen's builder).
  std::function<void(EleCharSlot& slot, int id)> decorateSlot;
  /// Runs as the screen opens, before it shows the one in use (set by the screen's builder:
  /// a figure made ahead catches up with the hero in use).
  std::function<void()> beforeShow;

  /// Opens the shop on a tab (0 gems, 1 gold); set by the main menu.
  static inline std::function<void(int tab)> openShop;
  /// The battle's congratulation effect, played on an unlock.
  static inline std::function<void()> congratulate;

  void OnCustomAwake() override;
  void OnCustomShow(const PanelData& data) override;
  /// Pieces of a stat line at most ("Level: <color>2</color> (max)", a price on two lines):
  /// room for that many is kept in each recent layout of the screen's changing texts.
  static constexpr size_t kStatPieces = 4;
  static void KeepRoomForStats(engine::Label* label);
  void ClosePanelOnly() override;
  void CloseNotPlayAnimation() override;
  void Update() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Chooses the slot `step` places after (or before) the chosen one; the first or last
  /// slot when none is chosen.
  void Browse(int step);
  /// Chooses the slot at that display position.
  void SelectSlot(int position);
  /// The chosen slot, or null.
  EleCharSlot* SelectedSlot() const;
  /// Unlocked slots first, each group keeping its order; positions renumbered; nothing chosen.
  void SortSlots();
  /// Whether the upgrade aura still burns (the upgrade button waits for it).
  bool upgrading() const { return auraRunning_ || effectRunning_; }

  /// `key`'s text + ": " + the value in its stat colour.
  static std::string StatLine(const std::string& key, const std::string& value, StatInfo kind);
  /// The same, and the price and unlock texts below, written over `out` (a label's text):
  /// made again in place, they allocate nothing once the label's text has grown.
  static void SetStatLine(std::string& out, std::string_view key, std::string_view value,
                          StatInfo kind);
  /// A number in its shortest general form ("31.36", "320").
  static std::string ShortNumber(double value);
  /// The button text with its price: "Upgrade\n<size=..><color=yellow>1,500</color>
  /// <sprite=0></size>".
  static std::string UpgradePriceText(const Item& price, float fontSize);
  static void SetUpgradePriceText(std::string& out, const Item& price, float fontSize);
  /// "Unlock\n<size=..>300 <sprite=1></size>".
  static std::string UnlockPriceText(int64_t amount, int spriteId, float fontSize);
  static void SetUnlockPriceText(std::string& out, int64_t amount, int spriteId, float fontSize);
  /// The not-enough notice for `amountText` of currency `currencyId`.
  static std::string NotEnoughText(int currencyId, const std::string& amountText);

 protected:
  /// The selector moved to a slot (not -1).
  virtual void OnSlotChosen(EleCharSlot& slot) = 0;
  /// The position of the slot of the hero or bow in use.
  virtual int InUsePosition() const = 0;
  virtual const char* ChangeIndexEvent() const = 0;
  /// Whether the player owns that hero or bow.
  virtual bool Owns(int id) const = 0;
  /// Hides the buttons and the display and fills the labels with "--".
  void ShowComingSoon();
  /// The upgrade aura: sound, aura on, upgrade button off; after kAuraSeconds all back.
  void PlayAura();
  /// Keeps the upgrade button off until `effectDone` runs.
  std::function<void()> HoldButtonForEffect();
  /// Opens the not-enough notice; its action opens the shop at `shopTab`.
  void ShowNotEnough(int currencyId, const std::string& amountText, int shopTab);
  /// The upgrade button's payment: logs `event`/`param` "Click_Upgrade", takes `price` and
  /// returns true; with too little in store logs "Not_Enough_Gold", shows the notice with
  /// `shownPrice` and takes nothing.
  bool PayUpgrade(const Item& price, const std::string& event, const std::string& param,
                  const std::string& shownPrice);
  void SetButtons(bool upgrade, bool unlock, bool apply);
  void RefreshUpgradeInteractable();
  float LabelSize(const engine::RichLabel* label) const;

 private:
  void OnChangeIndex();
  // Slots made before the player owned their hero or bow show it unlocked, sorted first.
  void SyncOwned();
  void OnMainGroup(int tab);
  void SlideTo(float fromX, float toX, float seconds, bool hideAtEnd);
  engine::Routine AuraRoutine();
  int listener_ = 0;
  engine::Tween slide_;
  bool auraRunning_ = false;
  bool effectRunning_ = false;
  engine::RoutineId auraRoutine_{};
};
