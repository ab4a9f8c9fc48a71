/*
 * Runs the screen where bows are browsed, unlocked, levelled up and chosen for use. BuildSlots
 * makes the strip from the profile and the tables; choosing a slot reaches OnSlotChosen, which
 * records the bow id and calls LoadBowInfo. That method fills the labels and leaves behind
 * shownUnlocked_ and the prices, which the click handlers act on. Upgrading and unlocking take
 * payment first, then change and save the profile, and finally call LoadBowInfo again so the
 * screen shows the new state.
 */
#include "progression/ModuleUIUpgradeBow.hpp"

#include <algorithm>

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
#include "progression/BowData.hpp"
#include "progression/UpgradeRule.hpp"
#include "services/Analytics.hpp"
#include "services/Localize.hpp"
#include "services/SoundManager.hpp"

using upgrade_screen::PlaySound;
using upgrade_screen::Profile;
using upgrade_screen::Tables;

namespace {

// Position of the owned bow with that id in the owned list, -1 when not owned.
int OwnedPosition(const GameNewManager& profile, int bowId) {
  const auto& list = profile.dataPlayerCreated->bowHeroCreateList;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].bowId == bowId) return static_cast<int>(i);
  return -1;
}

}  // namespace

void ModuleUIUpgradeBow::OnCustomAwake() {
  UpgradeScreenBase::OnCustomAwake();
  KeepRoomForStats(arrowNumberLabel.get());
  KeepRoomForStats(effectLabel.get());
  BuildSlots();
}

// Adds owned bows first, then the remaining catalogue bows as locked, then one coming-soon slot.
// Without a profile the catalogue bows are all added as locked. It runs once at awake; a later
// unlock changes its slot in place.
void ModuleUIUpgradeBow::BuildSlots() {
  GameNewManager* profile = Profile();
  const GameTables* tables = Tables();
  if (!makeSlot || !slotStrip || !tables) return;
  auto add = [&](bool comingSoon, int id, bool unlocked) {
    EleCharSlot* slot = makeSlot(slotStrip->transform());
    if (!slot) return;
    // A coming-soon slot has id -1 and no table record, so it gets no picture here.
    const BowData* bow = comingSoon ? nullptr : tables->bowCollection.GetBow(id);
    if (bow && slot->characterAva)
      slot->characterAva->sprite = EleBowUI::TablePicture(bow->bowAvatarOnUI);
    slot->Init(comingSoon, id);
    if (unlocked) slot->SetupSlotUnlock();
    if (!comingSoon && decorateSlot) decorateSlot(*slot, id);
    slotList.emplace_back(slot);
  };
  std::vector<int> owned;
  if (profile)
    for (const BowHeroCreateInfo& b : profile->dataPlayerCreated->bowHeroCreateList) {
      add(false, b.bowId, true);
      owned.push_back(b.bowId);
    }
  for (const BowHeroData& entry : tables->bowHeroCollection._bowIdForHeroList)
    if (std::find(owned.begin(), owned.end(), entry.bowID) == owned.end()) {
      add(false, entry.bowID, false);
      // Locked ids are recorded too, so a bow listed twice in the catalogue still gets one slot.
      owned.push_back(entry.bowID);
    }
  add(true, -1, false);
}

bool ModuleUIUpgradeBow::Owns(int id) const {
  GameNewManager* profile = Profile();
  if (!profile) return false;
  for (const BowHeroCreateInfo& b : profile->dataPlayerCreated->bowHeroCreateList)
    if (b.bowId == id) return true;
  return false;
}

// Finds the unlocked slot of the worn bow and returns that slot's own index, not the loop
// position. Falls back to 0 without a profile, a worn bow or a matching slot.
int ModuleUIUpgradeBow::InUsePosition() const {
  GameNewManager* profile = Profile();
  if (!profile) return 0;
  const BowHeroCreateInfo* worn = profile->currentBowWearing();
  if (!worn) return 0;
  for (const auto& slot : slotList)
    if (slot && slot->stateType == CharSlotStateType::UNLOCKED && slot->elementID == worn->bowId)
      return slot->index;
  return 0;
}

void ModuleUIUpgradeBow::OnSlotChosen(EleCharSlot& slot) {
  GameNewManager* profile = Profile();
  const GameTables* tables = Tables();
  if (!tables) return;
  switch (slot.stateType) {
    case CharSlotStateType::UNLOCKED: {
      const BowHeroCreateInfo* owned = profile ? profile->GetBowWithID(slot.elementID) : nullptr;
      // Leaves before anything is changed, so the bow shown earlier stays on screen with its id
      // and prices.
      if (!owned) {
        engine::Debug::LogWarning("Not found bow info");
        return;
      }
      currentBowIdProcess = slot.elementID;
      const BowHeroCreateInfo* worn = profile->currentBowWearing();
      // Must be set before LoadBowInfo, which reads this button's active state and passes it on to
      // SetButtons. The bow already worn gets no apply button.
      if (applyBtn) applyBtn->gameObject()->SetActive(!worn || worn->bowId != slot.elementID);
      if (comingSoonIcon) comingSoonIcon->SetActive(false);
      if (display) display->SetActive(true);
      if (const BowData* bow = tables->bowCollection.GetBow(slot.elementID); bow && bowUIControl)
        bowUIControl->LoadData(*bow);
      LoadBowInfo(slot.elementID, owned->bowLevel, true);
      break;
    }
    case CharSlotStateType::LOCKED:
      currentBowIdProcess = slot.elementID;
      if (applyBtn) applyBtn->gameObject()->SetActive(false);
      if (comingSoonIcon) comingSoonIcon->SetActive(false);
      if (display) display->SetActive(true);
      if (const BowData* bow = tables->bowCollection.GetBow(slot.elementID); bow && bowUIControl)
        bowUIControl->LoadData(*bow);
      // A locked bow has no level of its own, so it is presented at stored level 0, shown as level
      // 1.
      LoadBowInfo(slot.elementID, 0, false);
      break;
    case CharSlotStateType::COMING_SOON:
      // The negative id makes the upgrade, unlock and apply handlers return early, whatever
      // shownUnlocked_ still holds from the previous slot.
      currentBowIdProcess = -1;
      ShowComingSoon();
      if (arrowNumberLabel) arrowNumberLabel->text = "--";
      if (effectLabel) effectLabel->text = "--";
      break;
  }
}

std::string ModuleUIUpgradeBow::BowGloryText(int shown) {
  // From -4 to 4 the integer division shown / 5 gives 0, which would make the title index -1.
  // Shown level 5 gives index 0 and the key "achievement_title_70"; level 25 gives index 4 and
  // "achievement_title_74".
  if (shown >= -4 && shown <= 4) return Localize::GetLocalizedString("none");
  return Localize::GetLocalizedString("achievement_title_7" + std::to_string(shown / 5 - 1));
}

// Works on stored levels, which start at 0, and adds 1 for the level and glory texts. Besides the
// labels it decides which buttons appear and which price the next click uses, so call it after any
// change to the shown bow's level or ownership.
void ModuleUIUpgradeBow::LoadBowInfo(int bowId, int storedLevel, bool unlocked) {
  const GameTables* tables = Tables();
  if (!tables) return;
  // The click handlers test this flag to tell an owned bow from a locked one.
  shownUnlocked_ = unlocked;
  const BowData* bow = tables->bowCollection.GetBow(bowId);
  const BowDataLevel& record = tables->GetBowDataLevel(bowId, storedLevel);
  if (nameLabel) nameLabel->text = bow ? Localize::GetLocalizedString(bow->bowName) : "";
  // Each text is written over the label's own, so showing a level again allocates nothing.
  if (damageLabel)
    SetStatLine(damageLabel->text, "damage", std::to_string(record.Damage), StatInfo::Damage);
  if (arrowNumberLabel)
    SetStatLine(arrowNumberLabel->text, "arrow_number", std::to_string(record.ArrowNumber),
                StatInfo::HP);
  if (gloryName)
    SetStatLine(gloryName->text, "glory_name", BowGloryText(storedLevel + 1), StatInfo::GloryName);
  if (effectLabel)
    SetStatLine(effectLabel->text, "effect", Localize::GetLocalizedString("coming_soon"),
                StatInfo::EvolutionLevel);
  if (levelLabel)
    SetStatLine(levelLabel->text, "level", std::to_string(storedLevel + 1), StatInfo::Level);
  // Read before SetButtons so that a refresh after an upgrade keeps the apply button as
  // OnSlotChosen left it.
  const bool apply = applyBtn && applyBtn->gameObject()->activeSelf();
  if (unlocked) {
    if (UpgradeRule::IsBowUpgradeOffered(storedLevel)) {
      SetButtons(true, false, apply);
      // The price of a step is kept in the record of the level it leads to: from stored level 3,
      // record 4 is read.
      itemUpgradePrice = tables->GetBowDataLevel(bowId, storedLevel + 1).ItemPriceUpgrade;
      if (upgradeLabel)
        SetUpgradePriceText(upgradeLabel->text, itemUpgradePrice, LabelSize(upgradeLabel.get()));
    } else {
      SetButtons(false, false, apply);
      if (upgradeBtn) upgradeBtn->interactable = false;
      // Drops the price of the bow or level shown before, as there is no next level to buy.
      itemUpgradePrice = Item{};
      if (levelLabel) levelLabel->text += " (" + Localize::GetLocalizedString("max_level") + ")";
    }
  } else {
    SetButtons(false, true, false);
    const BowHeroData* entry = tables->bowHeroCollection.FindByBowId(bowId);
    if (!entry) {
      engine::Debug::LogWarning("not found bow id in bow hero collection");
    } else {
      itemUnlockPrice = entry->itemPriceUnlock;
      if (unlockLabel)
        SetUnlockPriceText(unlockLabel->text, itemUnlockPrice.value, itemUnlockPrice.id,
                           LabelSize(unlockLabel.get()));
    }
  }
}

// Pays the price that LoadBowInfo stored and raises the level only if PayUpgrade reports success.
void ModuleUIUpgradeBow::OnClickUpgradeBow() {
  PlaySound(TypeSoundSE::ClickButton);
  // Two quick presses buy one level: the button waits for the aura.
  if (upgrading() || !shownUnlocked_ || currentBowIdProcess < 0) return;
  if (!UpgradeRule::IsPricePayable(itemUpgradePrice)) return;
  if (PayUpgrade(itemUpgradePrice, "Upgrade_BOW", "Bow_Hero_" + std::to_string(currentBowIdProcess),
                 std::to_string(itemUpgradePrice.value)))
    RunUpgrade(currentBowIdProcess);
}

// Expects the price to be paid already and does not check the level cap itself; LoadBowInfo offers
// the button only while a next level exists.
void ModuleUIUpgradeBow::RunUpgrade(int bowId) {
  GameNewManager* profile = Profile();
  BowHeroCreateInfo* owned = profile ? profile->GetBowWithID(bowId) : nullptr;
  if (!owned) return;
  owned->bowLevel += 1;
  Analytics::LogEvent("Upgrade_Bow_" + std::to_string(bowId), "Bow_Level",
                      "Level_" + std::to_string(owned->bowLevel));
  // Saved before the aura and the glory effect start, so the new level does not wait for them.
  profile->SaveDataPlayerCreated();
  PlayAura();
  // The milestone test gets the new stored level, hence its place after the increment.
  if (UpgradeRule::BowMilestones(owned->bowLevel).glory) {
    std::function<void()> done = HoldButtonForEffect();
    if (bowUIControl)
      bowUIControl->CallUpgradeGloryEffect(done);
    else
      done();
    PostEvent(this, EventID::UpdateAchievementProcess);
  }
  // Refreshes the stats and loads the price of the following level for the next press.
  LoadBowInfo(bowId, owned->bowLevel, true);
}

void ModuleUIUpgradeBow::OnClickUnlockBow() {
  PlaySound(TypeSoundSE::ClickButton);
  if (shownUnlocked_ || currentBowIdProcess < 0 || itemUnlockPrice.value <= 0) return;
  const int bowId = currentBowIdProcess;
  const std::string param = "BOW_HERO_" + std::to_string(bowId);
  Analytics::LogEvent("Unlock_BOW", param, "Click_Unlock");
  ResourcesUtil* store = ResourcesUtil::Instance();
  GameNewManager* profile = Profile();
  // The same copy serves the balance check, the message and the charge.
  const Item price = itemUnlockPrice;
  // A missing store or profile takes the same path as too few resources, so nothing is charged or
  // created.
  if (!store || !profile ||
      !store->CheckResource(TypeResources::Resources, price.id, price.value)) {
    Analytics::LogEvent("Unlock_BOW", param, "Not_Enough_Gem");
    const bool gems = price.id == static_cast<int>(TypeResourcesValue::Gem);
    ShowNotEnough(price.id, std::to_string(price.value), gems ? 0 : 1);
    return;
  }
  Analytics::LogEvent("Unlock_BOW", param, "Successful");
  PlaySound(TypeSoundSE::Unlock);
  store->SubResource(TypeResources::Resources, price.id, price.value, true);
  // The bow is created before SaveDataPlayerCreated so that the save includes it.
  profile->CreateHeroBow(bowId);
  if (congratulate) congratulate();
  profile->SaveDataPlayerCreated();
  // The slot's state changes before SortSlots runs, so the sort sees the bow as unlocked.
  for (const auto& slot : slotList)
    if (slot && slot->stateType == CharSlotStateType::LOCKED && slot->elementID == bowId)
      slot->SetupSlotUnlock();
  LoadBowInfo(bowId, 0, true);
  SortSlots();
  // Needed because LoadBowInfo kept the button hidden, as it was for the locked bow.
  if (applyBtn) applyBtn->gameObject()->SetActive(true);
}

void ModuleUIUpgradeBow::OnClickApplyBow() {
  if (currentBowIdProcess < 0 || !shownUnlocked_) return;
  Analytics::LogEvent("Apply_Hero", "BOW_" + std::to_string(currentBowIdProcess), 1);
  PlaySound(TypeSoundSE::ClickButton);
  GameNewManager* profile = Profile();
  if (!profile) return;
  // The profile takes the bow in use as a position in the owned list, not as an id: with owned ids
  // 0, 4, 2, bow 4 is position 1.
  int position = OwnedPosition(*profile, currentBowIdProcess);
  if (position < 0) return;
  profile->SetCurrentBowId(position);
  if (applyBtn) applyBtn->gameObject()->SetActive(false);
}

// Writes the localized texts again by reloading the shown bow in its current state. With no bow
// selected, just the coming-soon name needs translating, since the other labels hold "--".
void ModuleUIUpgradeBow::UpdateLanguage() {
  if (currentBowIdProcess < 0) {
    if (nameLabel && comingSoonIcon && comingSoonIcon->activeSelf())
      nameLabel->text = Localize::GetLocalizedString("coming_soon");
    return;
  }
  GameNewManager* profile = Profile();
  const BowHeroCreateInfo* owned = profile ? profile->GetBowWithID(currentBowIdProcess) : nullptr;
  LoadBowInfo(currentBowIdProcess, owned && shownUnlocked_ ? owned->bowLevel : 0, shownUnlocked_);
}
