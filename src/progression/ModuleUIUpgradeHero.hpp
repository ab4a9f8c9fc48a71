#pragma once
#include "progression/EleCharacter.hpp"
#include "progression/UpgradeScreenBase.hpp"

/// The hero screen: browse the heroes, unlock one with gems, buy the shown hero's next
/// level with the price its level table asks, and choose the hero to play.
class ModuleUIUpgradeHero : public UpgradeScreenBase {
 public:
  static constexpr int kTab = 0;

  engine::Ref<engine::RichLabel> hpLabel;
  engine::Ref<engine::RichLabel> evolutionLevelLabel;
  engine::Ref<EleCharacter> characterUIControl;

  Item itemUpgradePrice;
  int unlockHeroPrice = 0;
  int currentHeroIDProcess = -1;

  ModuleUIUpgradeHero() {
    ownTab = kTab;
    slideSide = -1;
  }

  void OnCustomAwake() override;
  void UpdateLanguage() override;

  void OnClickUpgradeChar();
  void OnClickUnlockChar();
  void OnClickApplyHero();

  /// Fills the labels and buttons for a hero at a stored level, owned or not.
  void LoadHeroInfo(int heroId, int storedLevel, bool unlocked);

 protected:
  void OnSlotChosen(EleCharSlot& slot) override;
  int InUsePosition() const override;
  const char* ChangeIndexEvent() const override { return "Change_Hero_Index"; }
  bool Owns(int id) const override;

 private:
  void BuildSlots();
  void RunUpgrade(int heroId);
  bool shownUnlocked_ = false;
};
