#pragma once
#include "progression/EleBowUI.hpp"
#include "progression/UpgradeScreenBase.hpp"

/// The bow screen: browse the bows, unlock one at its price, buy the shown bow's next
/// level, and choose the bow to shoot with.
class ModuleUIUpgradeBow : public UpgradeScreenBase {
 public:
  static constexpr int kTab = 4;

  engine::Ref<engine::RichLabel> arrowNumberLabel;
  engine::Ref<engine::RichLabel> effectLabel;
  engine::Ref<EleBowUI> bowUIControl;

  Item itemUpgradePrice;
  Item itemUnlockPrice;
  int currentBowIdProcess = -1;

  ModuleUIUpgradeBow() {
    ownTab = kTab;
    slideSide = 1;
  }

  void OnCustomAwake() override;
  void UpdateLanguage() override;

  void OnClickUpgradeBow();
  void OnClickUnlockBow();
  void OnClickApplyBow();

  /// Fills the labels and buttons for a bow at a stored level, owned or not.
  void LoadBowInfo(int bowId, int storedLevel, bool unlocked);
  /// The glory title of a bow at shown level `shown` ("none" below 5).
  static std::string BowGloryText(int shown);

 protected:
  void OnSlotChosen(EleCharSlot& slot) override;
  int InUsePosition() const override;
  const char* ChangeIndexEvent() const override { return "Change_Bow_Index"; }
  bool Owns(int id) const override;

 private:
  void BuildSlots();
  void RunUpgrade(int bowId);
  bool shownUnlocked_ = false;
};
