#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SingletonMonoDontDestroy.hpp"
#include "profile/Item.hpp"
#include "profile/ItemDistinc.hpp"
#include "profile/ItemStack.hpp"
#include "profile/UserResource.hpp"
#include "profile/UserResourceCollectionItem.hpp"

struct CSVDataCreateplayer;
struct DataCreatePlayer;
struct DataPlayer;

/// The resource store: every read, check, add and spend of what the player owns goes
/// through here. It works on the profile's lists in place, so a change is a change of the
/// profile, written by the next save. Every change of a currency posts its event.
class ResourcesUtil : public SingletonMonoDontDestroy<ResourcesUtil> {
 public:
  static constexpr const char* kTypeName = "ResourcesUtil";
  static constexpr int kDisplayStack = 99;

  std::map<TypeResources, std::unique_ptr<UserResource>> resourceDict;
  bool IsInitedDataPlayer = false;
  bool IsInitedDataCharacter = false;

  /// Told of every amount of kind Resources spent (id, full amount asked), for the
  /// lifetime counters.
  std::function<void(int id, int value)> onResourceSpent;
  /// Told of every amount added (kind, id, amount), for the lifetime counters.
  std::function<void(TypeResources type, int id, int value)> onResourceAdded;
  /// Overrides what a save marked on an add or spend does (tests); by default the data
  /// manager saves the current hero and then the profile.
  std::function<void()> saveOverride;

  UserResource* GetResource(TypeResources type) const;
  /// The object of that kind, made as T when there is none yet.
  template <class T, class... Args>
  T* CreateOrGetResource(TypeResources type, Args&&... args) {
    auto it = resourceDict.find(type);
    if (it != resourceDict.end()) return dynamic_cast<T*>(it->second.get());
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = made.get();
    resourceDict[type] = std::move(made);
    return raw;
  }

  /// Adds to a kind; nothing when the store does not hold it. `maxValue` is unused.
  void AddResource(TypeResources resourcesType, int id, int value, bool save, int maxValue = 0);
  void AddResource(const Item& item, bool save);
  /// Adds every item in order, then saves once.
  void AddResource(const std::vector<Item>& items, bool save = true);
  /// Spends from a kind (an idOnInventory for item kinds); a currency stops at 0.
  void SubResource(TypeResources type, int id, int value, bool save);
  /// Spends an item by catalogue id (item kinds: from its first entry).
  void SubResource(const Item& item, bool save);
  /// Whether at least `value` is held; false for a kind the store cannot count.
  bool CheckResource(TypeResources type, int id, int value) const;
  bool CheckResource(const Item& item) const;

  int GetResourceGold() const;
  long long GetResourceGem() const;
  int GetResourceStamina() const;
  long long GetResourceSpinTicket() const;
  int GetFireArrowBooster() const;
  int GetShieldBooster() const;
  int GetHealingBooster() const;
  int GetThreeArrowBooster() const;

  // Display lists of the item kinds (stacks of kDisplayStack, fragments of 999).
  std::vector<ItemStack> GetResourceMaterials() const;
  std::vector<ItemStack> GetResourceCards() const;
  std::vector<ItemStack> GetResourceCrystals() const;
  std::vector<ItemStack> GetResourceKey() const;
  std::vector<ItemStack> GetResourceFragmentAccessory() const;
  std::vector<ItemStack> GetResourceFragmentRarity() const;
  std::vector<ItemStack> GetResourceChestItem() const;
  std::vector<ItemDistinc> GetResourceAccessory() const;
  std::vector<ItemDistinc> GetResourceRecipes() const;

  /// idOnInventory of the first entry of that catalogue id, -1 when none.
  int GetIdOnInventoryOfItemStackByIdItem(TypeResources type, int idItem) const;
  /// Entries of an item kind whose catalogue id is in `ids`, in list order, typed `type`.
  std::vector<ItemAccessories> GetItemsByIdItems(TypeResources type,
                                                 const std::vector<int>& ids) const;
  /// The text key of a resource ("gold", "soul", "pu", "recipe", … or kind name + id).
  static std::string GetNameFromType(TypeResources type, int id);
  /// Display stacks of 99 the entries fill.
  static int GetNumberSlot(const std::vector<ItemStack>& items);
  /// Whether the kind is one of the inventory item kinds.
  static bool IsInventoryKind(TypeResources type);

  /// Binds the store to the profile's inventory; a profile that was not stored and has
  /// no amounts gets the starting amounts.
  void InitPlayer(DataCreatePlayer& profile, bool existing, const CSVDataCreateplayer& start);
  /// Binds the per-mode power-up lists of the selected hero.
  void InitCharacter(DataPlayer& hero);
  /// Copies amounts into the profile and sorts its inventory, just before it is written.
  void SavePlayerCreatePlayer(DataCreatePlayer& profile);
  void SaveToPlayerData();
  /// Drops every binding (the profile is about to go away).
  void Unbind();

  void OnDestroy() override;

 private:
  int64_t Amount(TypeResourcesValue id) const;
  void Save();
  template <class T>
  std::vector<T> Display(TypeResources type) const;
};
