/*
 * Binds the lists inside a player profile and a hero record to one resource object per kind, and
 * routes each read, check, gain and spend through those objects. InitPlayer and InitCharacter must
 * run before the kinds they bind can be used; until then lookups find nothing and amounts read as
 * zero. Changes go straight into the bound profile, while Save asks for it to be written.
 * SavePlayerCreatePlayer then refreshes the separate copies of the currency amounts. Because the
 * bindings point into records owned elsewhere, Unbind has to come before those records are
 * destroyed.
 */
#include "profile/ResourcesUtil.hpp"

#include <algorithm>
#include <exception>
#include <limits>

#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/GeneralGameData.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "profile/DataPlayer.hpp"
#include "profile/GameNewManager.hpp"
#include "profile/UserResourceCollection.hpp"
#include "profile/UserResourceCollectionValue.hpp"
#include "profile/UserResourceItem.hpp"
#include "progression/AccessoriesHelper.hpp"

namespace {

using Stacks = UserResourceCollectionItem<ItemStack>;
using Pieces = UserResourceCollectionItem<ItemDistinc>;

// Maps a currency id to the event posted after its amount changes. Ids outside the listed
// currencies give EventID::None, which the hook set in InitPlayer takes as "post nothing".
EventID CurrencyEvent(int id) {
  switch (static_cast<TypeResourcesValue>(id)) {
    case TypeResourcesValue::Gold:
      return EventID::GoldChanged;
    case TypeResourcesValue::Gem:
      return EventID::GemChanged;
    case TypeResourcesValue::Stamina:
      return EventID::StaminaChanged;
    case TypeResourcesValue::SpinTicket:
      return EventID::SpinTicketChanged;
    case TypeResourcesValue::FireArrow_Booster:
      return EventID::FireArrowBoosterChanged;
    case TypeResourcesValue::Shield_Booster:
      return EventID::ShieldBoosterChanged;
    case TypeResourcesValue::Healing_Booster:
      return EventID::HealingBoosterChanged;
    case TypeResourcesValue::Three_Arrow_Booster:
      return EventID::ThreeArrowBoosterChanged;
    default:
      return EventID::None;
  }
}

// Clamps instead of casting directly, because amounts are held in 64 bits: 3,000,000,000 gold
// reads as 2,147,483,647 rather than wrapping to a negative number.
int ToInt(int64_t v) {
  return static_cast<int>(
      std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The pointer stays owned by resourceDict, so it must not be kept past Unbind. Null means the kind
// was never bound, and callers here test for it.
UserResource* ResourcesUtil::GetResource(TypeResources type) const {
  auto it = resourceDict.find(type);
  return it == resourceDict.end() ? nullptr : it->second.get();
}

// Decides how SubResource(const Item&) reads an item's id: for these kinds it is a catalogue id
// that must first be turned into an idOnInventory. GetItemsByIdItems also returns nothing for
// kinds outside this list.
bool ResourcesUtil::IsInventoryKind(TypeResources type) {
  switch (type) {
    case TypeResources::Accessory:
    case TypeResources::Materials:
    case TypeResources::Recipes:
    case TypeResources::Cards:
    case TypeResources::Crystals:
    case TypeResources::KeyItem:
    case TypeResources::FragmentAccessory:
    case TypeResources::FragmentRarityAccessory:
      return true;
    default:
      return false;
  }
}

// An override replaces both manager saves. Without an override and without a GameNewManager
// instance, nothing is written and the change stays in memory only.
void ResourcesUtil::Save() {
  if (saveOverride) {
    saveOverride();
    return;
  }
  if (GameNewManager* gm = GameNewManager::Instance()) {
    gm->SaveDataPlayer();
    gm->SaveDataPlayerCreated();
  }
}

// The callback runs after the add has succeeded, so a throwing Add is neither counted nor saved.
// Exceptions end here as a log entry, which means the caller cannot tell that an add failed.
void ResourcesUtil::AddResource(TypeResources resourcesType, int id, int value, bool save,
                                int /*maxValue*/) {
  try {
    if (UserResource* r = GetResource(resourcesType)) {
      r->Add(id, value);
      if (onResourceAdded) onResourceAdded(resourcesType, id, value);
    }
    if (save) Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("adding a resource failed: ") + e.what());
  }
}

void ResourcesUtil::AddResource(const Item& item, bool save) {
  AddResource(item.type, item.id, item.value, save);
}

void ResourcesUtil::AddResource(const std::vector<Item>& items, bool /*save*/) {
  // Saving is held back per item so that a reward of ten items costs one save instead of ten. Each
  // call catches its own exceptions, so one failed item does not stop the ones after it.
  for (const Item& item : items) AddResource(item, false);
  try {
    Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("saving after a reward failed: ") + e.what());
  }
}

// Makes no balance check of its own and returns nothing, so a caller that must know whether a
// price can be paid asks CheckResource first.
void ResourcesUtil::SubResource(TypeResources type, int id, int value, bool save) {
  try {
    if (UserResource* r = GetResource(type)) r->Subtract(id, value);
    if (type == TypeResources::Resources && onResourceSpent) onResourceSpent(id, value);
    if (save) Save();
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("spending a resource failed: ") + e.what());
  }
}

void ResourcesUtil::SubResource(const Item& item, bool save) {
  if (!IsInventoryKind(item.type)) {
    SubResource(item.type, item.id, item.value, save);
    return;
  }
  // Accessories are spent piece by piece elsewhere, by their own inventory id.
  if (item.type == TypeResources::Accessory) return;
  // The catalogue id has to be translated, since Subtract on these kinds expects an idOnInventory.
  // If item 12 has its first entry at idOnInventory 4, the spend goes to 4. When no entry exists
  // the result is -1 and the method leaves without spending or saving.
  int idOnInventory = GetIdOnInventoryOfItemStackByIdItem(item.type, item.id);
  if (idOnInventory < 0) return;
  SubResource(item.type, idOnInventory, item.value, save);
}

bool ResourcesUtil::CheckResource(TypeResources type, int id, int value) const {
  UserResource* r = GetResource(type);
  if (!r) return false;
  std::optional<int64_t> held = r->Get(id);
  // An id without a count fails even for a value of 0, while a held amount of 0 satisfies a value
  // of 0.
  return held && *held >= value;
}

bool ResourcesUtil::CheckResource(const Item& item) const {
  return CheckResource(item.type, item.id, item.value);
}

// Gives 0 both for an unbound store and for a currency without an entry, so a caller cannot tell
// these from an empty balance. SavePlayerCreatePlayer guards against the first case with its flag.
int64_t ResourcesUtil::Amount(TypeResourcesValue id) const {
  UserResource* r = GetResource(TypeResources::Resources);
  if (!r) return 0;
  return r->Get(static_cast<int>(id)).value_or(0);
}

int ResourcesUtil::GetResourceGold() const {
  return ToInt(Amount(TypeResourcesValue::Gold));
}
long long ResourcesUtil::GetResourceGem() const {
  return Amount(TypeResourcesValue::Gem);
}
int ResourcesUtil::GetResourceStamina() const {
  return ToInt(Amount(TypeResourcesValue::Stamina));
}
long long ResourcesUtil::GetResourceSpinTicket() const {
  return Amount(TypeResourcesValue::SpinTicket);
}
int ResourcesUtil::GetFireArrowBooster() const {
  return ToInt(Amount(TypeResourcesValue::FireArrow_Booster));
}
int ResourcesUtil::GetShieldBooster() const {
  return ToInt(Amount(TypeResourcesValue::Shield_Booster));
}
int ResourcesUtil::GetHealingBooster() const {
  return ToInt(Amount(TypeResourcesValue::Healing_Booster));
}
int ResourcesUtil::GetThreeArrowBooster() const {
  return ToInt(Amount(TypeResourcesValue::Three_Arrow_Booster));
}

// T must match the element type the kind was bound with in InitPlayer. On a mismatch, or when the
// kind is not bound, the cast gives null and the list is empty.
template <class T>
std::vector<T> ResourcesUtil::Display(TypeResources type) const {
  auto* r = dynamic_cast<UserResourceCollectionItem<T>*>(GetResource(type));
  return r ? r->DisplayList() : std::vector<T>{};
}

std::vector<ItemStack> ResourcesUtil::GetResourceMaterials() const {
  return Display<ItemStack>(TypeResources::Materials);
}
std::vector<ItemStack> ResourcesUtil::GetResourceCards() const {
  return Display<ItemStack>(TypeResources::Cards);
}
std::vector<ItemStack> ResourcesUtil::GetResourceCrystals() const {
  return Display<ItemStack>(TypeResources::Crystals);
}
std::vector<ItemStack> ResourcesUtil::GetResourceKey() const {
  return Display<ItemStack>(TypeResources::KeyItem);
}
std::vector<ItemStack> ResourcesUtil::GetResourceFragmentAccessory() const {
  return Display<ItemStack>(TypeResources::FragmentAccessory);
}
std::vector<ItemStack> ResourcesUtil::GetResourceFragmentRarity() const {
  return Display<ItemStack>(TypeResources::FragmentRarityAccessory);
}
std::vector<ItemStack> ResourcesUtil::GetResourceChestItem() const {
  return Display<ItemStack>(TypeResources::ChestItem);
}
std::vector<ItemDistinc> ResourcesUtil::GetResourceAccessory() const {
  return Display<ItemDistinc>(TypeResources::Accessory);
}
std::vector<ItemDistinc> ResourcesUtil::GetResourceRecipes() const {
  return Display<ItemDistinc>(TypeResources::Recipes);
}

// Catalogue ids start no lookup on an unbound kind: that gives -1 too, so callers need only test
// for a negative result.
int ResourcesUtil::GetIdOnInventoryOfItemStackByIdItem(TypeResources type, int idItem) const {
  UserResource* r = GetResource(type);
  return r ? r->FirstIdOnInventory(idItem) : -1;
}

std::vector<ItemAccessories> ResourcesUtil::GetItemsByIdItems(TypeResources type,
                                                              const std::vector<int>& ids) const {
  std::vector<ItemAccessories> out;
  if (!IsInventoryKind(type)) return out;
  // Generic over the entry type, so stacks and single pieces share one filter. It hands out
  // copies, so editing the result does not alter the profile.
  auto take = [&](const auto* list) {
    if (!list) return;
    for (const auto& e : *list) {
      if (std::find(ids.begin(), ids.end(), e.idItem) == ids.end()) continue;
      ItemAccessories copy = e;
      copy.type = type;
      out.push_back(copy);
    }
  };
  UserResource* r = GetResource(type);
  // The cast that does not fit the bound object gives null, which take ignores; with an unbound
  // kind both do, and the result stays empty.
  if (auto* s = dynamic_cast<Stacks*>(r)) take(s->list());
  if (auto* p = dynamic_cast<Pieces*>(r)) take(p->list());
  return out;
}

std::string ResourcesUtil::GetNameFromType(TypeResources type, int id) {
  switch (type) {
    case TypeResources::Resources: {
      static const char* kNames[] = {
          "gold",           "soul",           "stamina", "spin_ticket", "fire_arrow_booster",
          "shield_booster", "healing_booster"};
      return id >= 0 && id < 7 ? kNames[id] : "";
    }
    case TypeResources::PowerUp:
      return "pu";
    case TypeResources::Skin:
      return "skin";
    case TypeResources::Accessory:
    case TypeResources::Materials:
    case TypeResources::Cards:
    case TypeResources::Crystals:
    case TypeResources::KeyItem:
    case TypeResources::FragmentRarityAccessory:
      return "fragment";
    case TypeResources::Level:
      return "level";
    case TypeResources::Recipes:
      return "recipe";
    default:
      // Kinds without a fixed key get their name and id joined, so a kind named "Hero" with id 5
      // gives "Hero5".
      return std::string(TypeResourcesName(type)) + std::to_string(id);
  }
}

// Rounds up for each entry separately, because entries do not share a display stack. Counts of 1,
// 99 and 100 fill 1, 1 and 2 slots, together 4, although 200 items in one entry would need only 3.
// Entries with a count of 0 or less take no slot.
int ResourcesUtil::GetNumberSlot(const std::vector<ItemStack>& items) {
  int slots = 0;
  for (const ItemStack& e : items)
    if (e.count > 0) slots += (e.count + kDisplayStack - 1) / kDisplayStack;
  return slots;
}

void ResourcesUtil::InitPlayer(DataCreatePlayer& profile, bool existing,
                               const CSVDataCreateplayer& start) {
  Inventory& inv = profile.inventoryNew;
  auto* res = CreateOrGetResource<UserResourceItem>(TypeResources::Resources);
  res->Attach(&inv.resources);
  // Both conditions matter: a stored profile with no amounts is left as it is, and a new one that
  // already has amounts is not reset.
  if (!existing && inv.resources.empty()) {
    // The position in this array is the currency id passed to Set, so the order must follow
    // TypeResourcesValue: SpinTicket is 3 and its amount stands at index 3.
    const int amounts[] = {start.gold,
                           start.gem,
                           start.stamina,
                           start.spinTicket,
                           start.fireArrowBooster,
                           start.shieldBooster,
                           start.healingBooster,
                           start.threeArrowBooster};
    for (int id = 0; id < 8; ++id) res->Set(id, amounts[id]);
  }
  // Set after the starting amounts, so filling in a new profile through a freshly made resource
  // object posts no currency events.
  res->eventChangeValue = [this](int id) {
    EventID e = CurrencyEvent(id);
    if (e != EventID::None) PostEvent(this, e);
  };
  // A repeated bind reuses the existing object and only points it at the new list.
  // CreateOrGetResource returns null if the kind was made as another class, so each kind must keep
  // one class throughout.
  auto stacks = [&](TypeResources type, std::vector<ItemStack>& list, int stack) {
    auto* r = CreateOrGetResource<Stacks>(type, type);
    r->stackCount = stack;
    r->Attach(&list);
  };
  stacks(TypeResources::Materials, inv.materials, kDisplayStack);
  CreateOrGetResource<Pieces>(TypeResources::Recipes, TypeResources::Recipes)->Attach(&inv.recipes);
  CreateOrGetResource<Pieces>(TypeResources::Accessory, TypeResources::Accessory)
      ->Attach(&inv.accessories);
  stacks(TypeResources::Cards, inv.cards, kDisplayStack);
  stacks(TypeResources::Crystals, inv.crystals, kDisplayStack);
  stacks(TypeResources::KeyItem, inv.keyItem, kDisplayStack);
  stacks(TypeResources::FragmentAccessory, inv.fragmentAccessories, 999);
  stacks(TypeResources::FragmentRarityAccessory, inv.fragmentRarityAccessories, 999);
  stacks(TypeResources::ChestItem, inv.chestItem, kDisplayStack);
  IsInitedDataPlayer = true;
}

// Selecting another hero calls for this again: the PowerUp object is kept and its four mode lists
// are pointed at the new hero. The hero must stay alive and in place while they are bound.
void ResourcesUtil::InitCharacter(DataPlayer& hero) {
  hero._stamina = 0;
  CreateOrGetResource<UserResourceCollectionValue>(TypeResources::PowerUp)
      ->Attach({{TypeMode::PVEMode, &hero.listDataPowerUpMap},
                {TypeMode::PVPMode, &hero.listDataPowerUpPVPMode},
                {TypeMode::TrickMode, &hero.listDataPowerUpTrickMode},
                {TypeMode::SurvivalMode, &hero.listDataPowerUpServival}});
  CreateOrGetResource<UserResourceCollection>(TypeResources::Skin, TypeResources::Skin);
  IsInitedDataCharacter = true;
}

void ResourcesUtil::SavePlayerCreatePlayer(DataCreatePlayer& profile) {
  // Before InitPlayer each Amount is 0, and going on would overwrite the profile's stored amounts
  // with zeros.
  if (!IsInitedDataPlayer) return;
  // The lists are the profile's own; only the copies of the amounts need writing.
  profile._gold = Amount(TypeResourcesValue::Gold);
  profile._gem = Amount(TypeResourcesValue::Gem);
  profile._stamina = Amount(TypeResourcesValue::Stamina);
  profile._spinTicket = Amount(TypeResourcesValue::SpinTicket);
  profile._fireArrowBooster = Amount(TypeResourcesValue::FireArrow_Booster);
  profile._shieldBooster = Amount(TypeResourcesValue::Shield_Booster);
  profile._healingBooster = Amount(TypeResourcesValue::Healing_Booster);
  const ObjectDataManager* data = ObjectDataManager::Instance();
  // Supplies an accessory's rarity to the inventory sort. Without an ObjectDataManager each id
  // reports rarity 0, so the sort still runs but cannot tell items apart by rarity.
  profile.inventoryNew.SortAll([data](int id) {
    if (!data) return 0;
    return static_cast<int>(
        AccessoriesHelper::GetAccessoryData(data->data.accessoriesData, id).rarity);
  });
}

void ResourcesUtil::SaveToPlayerData() {
  if (!IsInitedDataCharacter) return;
  CreateOrGetResource<UserResourceCollectionValue>(TypeResources::PowerUp);
  CreateOrGetResource<UserResourceCollection>(TypeResources::Skin, TypeResources::Skin);
}

// Destroys the resource objects along with their pointers into the profile and hero. Clearing the
// flags makes a later SavePlayerCreatePlayer return early instead of copying zeros into a profile.
void ResourcesUtil::Unbind() {
  resourceDict.clear();
  IsInitedDataPlayer = false;
  IsInitedDataCharacter = false;
}

void ResourcesUtil::OnDestroy() {
  Unbind();
  SingletonMonoDontDestroy<ResourcesUtil>::OnDestroy();
}
