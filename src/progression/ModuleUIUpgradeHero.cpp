/*
 * Runs the screen where heroes are browsed, unlocked, levelled up and chosen for play. A chosen
 * slot reaches OnSlotChosen, which records the hero id, updates the figure and calls LoadHeroInfo.
 * That method fills the labels and sets shownUnlocked_ and the prices used by the click handlers.
 * An upgrade is paid first, then RunUpgrade raises and saves the level, starts the animation and
 * effects, and handles glory and evolution steps before refreshing the labels. An unlock charges
 * gems, adds the hero to the profile and saves it.
 */
#include "progression/ModuleUIUpgradeHero.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/EleBowUI.hpp"
#include "progression/HeroNew.hpp"
#include "progression/UpgradeRule.hpp"
#include "services/Analytics.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"

using upgrade_screen::PlaySound;
using upgrade_screen::Profile;
using upgrade_screen::Tables;

void ModuleUIUpgradeHero::OnCustomAwake() {
  UpgradeScreenBase::OnCustomAwake();
  KeepRoomForStats(hpLabel.get());
  KeepRoomForStats(evolutionLevelLabel.get());
  BuildSlots();
}

// Adds the profile's heroes first, then the other catalogue heroes as locked, then two coming-soon
// slots. Without a profile the catalogue heroes are all added as locked.
void ModuleUIUpgradeHero::BuildSlots() {
  GameNewManager* profile = Profile();
  const GameTables* tables = Tables();
  if (!makeSlot || !slotStrip || !tables) return;
  auto add = [&](bool comingSoon, int id, bool unlocked) {
    EleCharSlot* slot = makeSlot(slotStrip->transform());
    if (!slot) return;
    if (!comingSoon)
      if (const HeroNew* hero = tables->GetHero(id); hero && slot->characterAva)
        slot->characterAva->sprite = EleBowUI::TablePicture(hero->slotCharImg);
    slot->Init(comingSoon, id);
    if (unlocked) slot->SetupSlotUnlock();
    if (!comingSoon && decorateSlot) decorateSlot(*slot, id);
    slotList.emplace_back(slot);
  };
  std::vector<int> owned;
  if (profile)
    for (const DataCreatePlayerInfo& s : profile->dataPlayerCreated->listPlayerCreated) {
      add(false, s.idPlayer, true);
      owned.push_back(s.idPlayer);
    }
  // A hero's id is its position in the catalogue, so counting up visits each id once and the loop
  // need not add to owned.
  const int heroes = static_cast<int>(tables->heroCollection._listHero.size());
  for (int id = 0; id < heroes; ++id)
    if (std::find(owned.begin(), owned.end(), id) == owned.end()) add(false, id, false);
  add(true, -1, false);
  add(true, -1, false);
}

bool ModuleUIUpgradeHero::Owns(int id) const {
  GameNewManager* profile = Profile();
  return profile && profile->dataPlayerCreated->FindSlotByHeroId(id) != nullptr;
}

// Returns the own index of the unlocked slot holding the profile's heroId1, or 0 when there is no
// profile or no such slot.
int ModuleUIUpgradeHero::InUsePosition() const {
  GameNewManager* profile = Profile();
  if (!profile) return 0;
  int inUse = profile->heroId1();
  for (const auto& slot : slotList)
    if (slot && slot->stateType == CharSlotStateType::UNLOCKED && slot->elementID == inUse)
      return slot->index;
  return 0;
}

void ModuleUIUpgradeHero::OnSlotChosen(EleCharSlot& slot) {
  GameNewManager* profile = Profile();
  switch (slot.stateType) {
    case CharSlotStateType::UNLOCKED: {
      currentHeroIDProcess = slot.elementID;
      // Must come before LoadHeroInfo, which passes this button's active state on to SetButtons.
      // The hero already in use gets no apply button, nor does any hero without a profile.
      if (applyBtn)
        applyBtn->gameObject()->SetActive(profile && profile->heroId1() != slot.elementID);
      if (comingSoonIcon) comingSoonIcon->SetActive(false);
      if (display) display->SetActive(true);
      if (characterUIControl) characterUIControl->UpdateHero(slot.elementID);
      const DataCreatePlayerInfo* info =
          profile ? profile->dataPlayerCreated->FindSlotByHeroId(slot.elementID) : nullptr;
      // An unlocked slot without a profile record is shown at stored level 0.
      LoadHeroInfo(slot.elementID, info ? info->LvPlayer() : 0, true);
      break;
    }
    case CharSlotStateType::LOCKED:
      currentHeroIDProcess = slot.elementID;
      if (applyBtn) applyBtn->gameObject()->SetActive(false);
      if (comingSoonIcon) comingSoonIcon->SetActive(false);
      if (display) display->SetActive(true);
      if (characterUIControl) characterUIControl->UpdateHero(slot.elementID);
      LoadHeroInfo(slot.elementID, 0, false);
      break;
    case CharSlotStateType::COMING_SOON:
      // The negative id makes the upgrade, unlock and apply handlers return early while a
      // coming-soon slot is shown.
      currentHeroIDProcess = -1;
      ShowComingSoon();
      if (hpLabel) hpLabel->text = "--";
      if (evolutionLevelLabel) evolutionLevelLabel->text = "--";
      break;
  }
}

// Takes a stored level counted from 0 and shows it plus 1. It also chooses the buttons and stores
// the price for the next click, so it has to follow any change to the shown hero's level, glory,
// evolution or ownership.
void ModuleUIUpgradeHero::LoadHeroInfo(int heroId, int storedLevel, bool unlocked) {
  const GameTables* tables = Tables();
  if (!tables) return;
  shownUnlocked_ = unlocked;
  const HeroNew* hero = tables->GetHero(heroId);
  const DataLevel& record = tables->GetHeroDataLevel(heroId, storedLevel);
  if (nameLabel) nameLabel->text = hero ? hero->Name() : "";
  GameNewManager* profile = Profile();
  // Glory and evolution live in the player's record, not in the level table, so a locked hero
  // shows "none" and 0.
  const DataCreatePlayerInfo* info =
      profile && unlocked ? profile->dataPlayerCreated->FindSlotByHeroId(heroId) : nullptr;
  const int glory = info ? info->GloryLevel() : 0;
  const int evolution = info ? info->EvolutionLevel() : 0;
  // Each text is written over the label's own, so showing a level again allocates nothing.
  if (damageLabel)
    SetStatLine(damageLabel->text, "damage", ShortNumber(record.Attack), StatInfo::Damage);
  if (hpLabel) SetStatLine(hpLabel->text, "hp", ShortNumber(record.HpMax), StatInfo::HP);
  if (gloryName)
    SetStatLine(gloryName->text, "glory_name",
                glory == 0 ? Localize::GetLocalizedString("none")
                           : UtilityGame::GetLocalizeGloryHero(glory),
                StatInfo::GloryName);
  if (evolutionLevelLabel)
    SetStatLine(evolutionLevelLabel->text, "evolution_level", std::to_string(evolution),
                StatInfo::EvolutionLevel);
  if (levelLabel)
    SetStatLine(levelLabel->text, "level", std::to_string(storedLevel + 1), StatInfo::Level);

  if (unlocked) {
    if (UpgradeRule::IsHeroUpgradeOffered(storedLevel)) {
      SetButtons(true, false, applyBtn && applyBtn->gameObject()->activeSelf());
      // The record of the target level holds the cost of reaching it: a hero at stored level 9
      // pays the price in record 10.
      itemUpgradePrice = tables->GetHeroDataLevel(heroId, storedLevel + 1).ItemUpgrade;
      if (upgradeLabel)
        SetUpgradePriceText(upgradeLabel->text, itemUpgradePrice, LabelSize(upgradeLabel.get()));
    } else {
      SetButtons(false, false, applyBtn && applyBtn->gameObject()->activeSelf());
      if (upgradeBtn) upgradeBtn->interactable = false;
      // Clears the price left from the hero or level shown before, since nothing more can be
      // bought here.
      itemUpgradePrice = Item{};
      // The level line was rewritten above, so the suffix does not pile up when the same hero is
      // shown again.
      if (levelLabel) levelLabel->text += " (" + Localize::GetLocalizedString("max_level") + ")";
    }
  } else {
    SetButtons(false, true, false);
    const PurchaseHeroData* price = tables->inAppPurchaseHero.GetPurchaseHeroData(heroId);
    if (!price) {
      engine::Debug::LogWarning("not found hero purchase data");
    } else {
      unlockHeroPrice = price->gem;
      if (unlockLabel)
        SetUnlockPriceText(unlockLabel->text, unlockHeroPrice, 1, LabelSize(unlockLabel.get()));
    }
  }
}

// Charges the price stored by LoadHeroInfo and goes on to RunUpgrade only when PayUpgrade
// succeeds.
void ModuleUIUpgradeHero::OnClickUpgradeChar() {
  PlaySound(TypeSoundSE::ClickButton);
  // Two quick presses buy one level: the button waits for the aura.
  if (upgrading() || !shownUnlocked_ || currentHeroIDProcess < 0) return;
  if (!UpgradeRule::IsPricePayable(itemUpgradePrice)) return;
  if (PayUpgrade(itemUpgradePrice, "UpgradeHero", "Hero_" + std::to_string(currentHeroIDProcess),
                 UtilityGame::formatMoney(itemUpgradePrice.value)))
    RunUpgrade(currentHeroIDProcess);
}

// Expects the price to be paid already. The level is stored and saved before any effect starts,
// and LoadHeroInfo runs last so that it picks up the raised glory and evolution counts.
void ModuleUIUpgradeHero::RunUpgrade(int heroId) {
  GameNewManager* profile = Profile();
  if (!profile) return;
  DataCreatePlayerInfo* info = profile->dataPlayerCreated->FindSlotByHeroId(heroId);
  if (!info) return;
  const int newLevel = info->LvPlayer() + 1;
  // The level is held both by the hero's level object and by the saved player record; the two must
  // be given the same value.
  profile->GetHeroLevel(heroId).SetLevel(newLevel);
  info->SetLvPlayer(newLevel);
  profile->SaveDataPlayerCreated();
  PlayAura();
  if (characterUIControl) {
    characterUIControl->CallUpgradeAnim(true);
    engine::Ref<EleCharacter> ch = characterUIControl;
    // The character is passed as a parameter because a coroutine keeps its parameters in its own
    // frame, while captures would be lost with the temporary lambda.
    StartCoroutine([](engine::Ref<EleCharacter> c) -> engine::Routine {
      co_await engine::WaitForSecondsRealtime{kAuraSeconds};
      // Checked after the wait, as the character may have been destroyed in the meantime.
      if (c) c->CallUpgradeAnim(false);
    }(ch));
  }
  const std::string id = std::to_string(heroId);
  // Logs the level as the player sees it: stored level 4 is sent as 5.
  Analytics::LogEvent("UpgradeHero", "Hero_" + id, newLevel + 1);
  // Glory and evolution are tested separately, so one level can bring both.
  UpgradeMilestones steps = UpgradeRule::HeroMilestones(newLevel);
  if (steps.glory) {
    info->SetGloryLevel(info->GloryLevel() + 1);
    // The save above was made before the glory count changed, so it has to be repeated.
    profile->SaveDataPlayerCreated();
    Analytics::LogEvent("UpgradeHero_" + id, "Glory_level", info->GloryLevel());
    std::function<void()> done = HoldButtonForEffect();
    if (characterUIControl)
      characterUIControl->CallUpgradeGloryEffect(done);
    else
      done();
    PostEvent(this, EventID::UpdateAchievementProcess);
  }
  if (steps.evolution) {
    // Raised before CallEvolutionEffect, which changes the head to the one for the hero's
    // evolution level.
    info->SetEvolutionLevel(info->EvolutionLevel() + 1);
    profile->SaveDataPlayerCreated();
    Analytics::LogEvent("UpgradeHero_" + id, "Evolution_Level", info->EvolutionLevel());
    if (characterUIControl) characterUIControl->CallEvolutionEffect(heroId, nullptr);
  }
  LoadHeroInfo(heroId, newLevel, true);
}

void ModuleUIUpgradeHero::OnClickUnlockChar() {
  PlaySound(TypeSoundSE::ClickButton);
  // A price of zero or less is treated as no offer, so the press does nothing beyond the click
  // sound.
  if (shownUnlocked_ || currentHeroIDProcess < 0 || unlockHeroPrice <= 0) return;
  const int heroId = currentHeroIDProcess;
  const std::string param = "Hero_" + std::to_string(heroId);
  Analytics::LogEvent("Unlock_Hero", param, "Click_Unlock");
  ResourcesUtil* store = ResourcesUtil::Instance();
  GameNewManager* profile = Profile();
  const GameTables* tables = Tables();
  const int gem = static_cast<int>(TypeResourcesValue::Gem);
  // If the store, the profile or the tables are absent, the press ends like one with too few gems:
  // nothing is charged or added.
  if (!store || !profile || !tables ||
      !store->CheckResource(TypeResources::Resources, gem, unlockHeroPrice)) {
    Analytics::LogEvent("Unlock_Hero", param, "Not_Enough_Gem");
    ShowNotEnough(gem, std::to_string(unlockHeroPrice), 0);
    return;
  }
  Analytics::LogEvent("Unlock_Hero", param, "Successful");
  PlaySound(TypeSoundSE::Unlock);
  store->SubResource(TypeResources::Resources, gem, unlockHeroPrice, true);
  const HeroNew* hero = tables->GetHero(heroId);
  // The hero is added before GetHeroIndex looks it up and before the save, so both include the new
  // entry.
  profile->dataPlayerCreated->AddCharSlot(heroId, hero ? hero->Name() : "");
  if (congratulate) congratulate();
  profile->LoadDataPlayer(profile->GetHeroIndex(heroId));
  profile->SaveDataPlayerCreated();
  // Marks the hero's slot as unlocked before SortSlots, so the new order takes it into account.
  for (const auto& slot : slotList)
    if (slot && slot->stateType == CharSlotStateType::LOCKED && slot->elementID == heroId)
      slot->SetupSlotUnlock();
  LoadHeroInfo(heroId, 0, true);
  SortSlots();
  // LoadHeroInfo carried over the hidden state from the locked hero, so the apply button is turned
  // on here.
  if (applyBtn) applyBtn->gameObject()->SetActive(true);
}

void ModuleUIUpgradeHero::OnClickApplyHero() {
  if (currentHeroIDProcess < 0 || !shownUnlocked_) return;
  Analytics::LogEvent("Apply_Hero", "Hero_" + std::to_string(currentHeroIDProcess), 1);
  PlaySound(TypeSoundSE::ClickButton);
  GameNewManager* profile = Profile();
  if (!profile) return;
  // The hero in use is set by id, while LoadDataPlayer takes the index that GetHeroIndex finds for
  // it.
  profile->SetHeroId1(currentHeroIDProcess);
  profile->LoadDataPlayer(profile->GetHeroIndex(currentHeroIDProcess));
  if (applyBtn) applyBtn->gameObject()->SetActive(false);
}

// Reloads the shown hero with its current level so that the localized texts are written again.
// With no hero selected, just the coming-soon name is replaced.
void ModuleUIUpgradeHero::UpdateLanguage() {
  if (currentHeroIDProcess < 0) {
    if (nameLabel && comingSoonIcon && comingSoonIcon->activeSelf())
      nameLabel->text = Localize::GetLocalizedString("coming_soon");
    return;
  }
  GameNewManager* profile = Profile();
  const DataCreatePlayerInfo* info =
      profile ? profile->dataPlayerCreated->FindSlotByHeroId(currentHeroIDProcess) : nullptr;
  // A locked hero is reloaded at stored level 0, the same level OnSlotChosen uses for it.
  LoadHeroInfo(currentHeroIDProcess, info && shownUnlocked_ ? info->LvPlayer() : 0, shownUnlocked_);
}
