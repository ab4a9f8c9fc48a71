// The resource store: amounts, items, display stacks, saving and currency events.
#include <gtest/gtest.h>

#include "ProfileFixture.hpp"
#include "foundation/EventDispatcher.hpp"

namespace {

using engine::PlayerPrefs;

// Drives the resource store through the fixture's manager and checks the result in three places:
// the store's getters, the events posted, and the profile text read back through ProfileStore.
// SetUp must start the manager first, because the tests read starting balances of 500 gold and 10
// gems. Currencies are plain amounts that post events, stacked items share one entry per catalogue
// id, and accessories get one entry apiece. The last argument of the four-value calls decides
// whether a change reaches the disk at once.
class ResourcesUtilTest : public ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    Manager().StartUp();
  }
  // Each listener notes its own id in the shared list, so the list shows both which events came
  // and in what order. Registering an id twice would double its entries.
  void Record(std::initializer_list<EventID> ids) {
    for (EventID id : ids)
      EventDispatcher::Instance()->RegisterListener(
          id, [this, id](engine::Component*, const std::any&) { posted.push_back(id); });
  }
  std::vector<EventID> posted;
};

// The hero key is deleted first, so finding it again proves that this one call wrote the hero as
// well as the profile.
TEST_F(ResourcesUtilTest, AddingGoldPostsItsEventAndSavesHeroThenProfile) {
  Record({EventID::GoldChanged, EventID::GemChanged});
  PlayerPrefs::DeleteKey("dataPlayerObscured0");
  int saves = Manager().profileSaves();
  Store().AddResource(TypeResources::Resources, 0, 100, true);
  EXPECT_EQ(Store().GetResourceGold(), 600);
  EXPECT_EQ(posted, std::vector<EventID>{EventID::GoldChanged});
  EXPECT_EQ(Manager().profileSaves(), saves + 1);
  EXPECT_TRUE(PlayerPrefs::HasKey("dataPlayerObscured0"));
  EXPECT_EQ(ProfileStore::LoadDataCreatePlayer()._gold, 600);

  // Unsaved changes stay in memory only.
  Store().AddResource(TypeResources::Resources, 0, 1, false);
  EXPECT_EQ(Manager().profileSaves(), saves + 1);
  EXPECT_EQ(ProfileStore::LoadDataCreatePlayer()._gold, 600);
}

// Listeners for all eight currencies are in place before the first amount changes, so a currency
// that also posted another's event would leave an extra entry. One add and one spend give two
// entries per currency, and 2 - 1 leaves 1.
TEST_F(ResourcesUtilTest, EveryCurrencyPostsItsOwnEvent) {
  const std::pair<TypeResourcesValue, EventID> table[] = {
      {TypeResourcesValue::Gold, EventID::GoldChanged},
      {TypeResourcesValue::Gem, EventID::GemChanged},
      {TypeResourcesValue::Stamina, EventID::StaminaChanged},
      {TypeResourcesValue::SpinTicket, EventID::SpinTicketChanged},
      {TypeResourcesValue::FireArrow_Booster, EventID::FireArrowBoosterChanged},
      {TypeResourcesValue::Shield_Booster, EventID::ShieldBoosterChanged},
      {TypeResourcesValue::Healing_Booster, EventID::HealingBoosterChanged},
      {TypeResourcesValue::Three_Arrow_Booster, EventID::ThreeArrowBoosterChanged}};
  std::vector<EventID> want;
  for (auto [id, e] : table) {
    Record({e});
    want.push_back(e);
    want.push_back(e);
  }
  for (auto [id, e] : table) {
    Store().AddResource(Item(id, 2), false);
    Store().SubResource(Item(id, 1), false);
  }
  EXPECT_EQ(posted, want);
  EXPECT_EQ(Store().GetThreeArrowBooster(), 1);
  EXPECT_EQ(Store().GetResourceSpinTicket(), 1);
}

// The override counts save requests: four rewards of mixed types must cause one, not four. The
// final false does not suppress that save in the list form of the call.
TEST_F(ResourcesUtilTest, AListOfRewardsIsAddedInOrderAndSavedOnce) {
  int saves = 0;
  Store().saveOverride = [&] { ++saves; };
  Store().AddResource({Item(TypeResourcesValue::Gold, 50), Item(TypeResources::Materials, 3, 10),
                       Item(TypeResources::Hero, 2, 1), Item(TypeResourcesValue::Gem, 5)},
                      false);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(Store().GetResourceGold(), 550);
  EXPECT_EQ(Store().GetResourceGem(), 15);
  EXPECT_TRUE(Store().CheckResource(TypeResources::Materials, 3, 10));
  EXPECT_FALSE(Store().CheckResource(TypeResources::Hero, 2, 1));  // no object for heroes
}

// Spending does not refuse a shortfall, so a caller that must not overspend has to ask
// CheckResource first. With 20 gems held and 30 spent, the balance is clamped to 0 while the
// callback still receives 30, the amount asked for rather than the 20 removed.
TEST_F(ResourcesUtilTest, SpendingMoreGemsThanHeldStopsAtZeroAndReportsTheFullAmount) {
  std::vector<std::pair<int, int>> reported;
  Store().onResourceSpent = [&](int id, int value) { reported.emplace_back(id, value); };
  Store().AddResource(Item(TypeResourcesValue::Gem, 10), false);  // 20 held
  EXPECT_FALSE(Store().CheckResource(Item(TypeResourcesValue::Gem, 30)));
  Store().SubResource(TypeResources::Resources, 1, 30, true);
  EXPECT_EQ(Store().GetResourceGem(), 0);
  EXPECT_EQ(reported, (std::vector<std::pair<int, int>>{{1, 30}}));
  EXPECT_EQ(ProfileStore::LoadDataCreatePlayer()._gem, 0);
  // Item spends are not currency spends.
  Store().AddResource(Item(TypeResources::Cards, 2, 5), false);
  Store().SubResource(Item(TypeResources::Cards, 2, 2), false);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(Store().GetResourceCards()[0].count, 3);
}

TEST_F(ResourcesUtilTest, ItemsGetNewInventoryIdsAndSpendByCatalogueId) {
  // A stored inventory with ids 0, 1 and 2: the next entry gets 4.
  Inventory& inv = Manager().dataPlayerCreated->inventoryNew;
  for (int i = 0; i < 3; ++i) {
    ItemDistinc a;
    a.idItem = 9;
    a.idOnInventory = i;
    inv.accessories.push_back(a);
  }
  Manager().SaveDataPlayerCreated();
  // The entries above went straight into the list, bypassing the store. Saving and relaunching
  // makes start-up meet them as loaded data, from which the new ids must continue without
  // colliding.
  Relaunch();
  Manager().StartUp();
  Store().AddResource(Item(TypeResources::Accessory, 5, 3), false);
  auto list = Store().GetResourceAccessory();
  ASSERT_EQ(list.size(), 6u);
  // For accessories the amount held is the number of entries with that catalogue id, so adding 3
  // makes three entries beside the three stored ones.
  EXPECT_EQ(Store().GetResource(TypeResources::Accessory)->Get(5), 3);
  std::vector<int> fresh;
  for (const auto& a : list)
    if (a.idItem == 5) fresh.push_back(a.idOnInventory);
  EXPECT_EQ(fresh, (std::vector<int>{4, 5, 6}));

  // Accessories are not spent by catalogue id; stacked items are, from their first entry.
  Store().SubResource(Item(TypeResources::Accessory, 5, 1), false);
  EXPECT_EQ(Store().GetResource(TypeResources::Accessory)->Get(5), 3);
  Store().AddResource(Item(TypeResources::Materials, 8, 4), false);
  Store().SubResource(Item(TypeResources::Materials, 8, 4), false);
  EXPECT_TRUE(Store().GetResourceMaterials().empty()) << "an empty stack is removed";
  Store().SubResource(Item(TypeResources::Materials, 77, 1), false);  // not held: nothing
  EXPECT_EQ(Store().GetIdOnInventoryOfItemStackByIdItem(TypeResources::Materials, 77), -1);

  // The lookup is by catalogue id but returns one item per matching entry, hence three results for
  // the single id 9. Currencies have no entries to pick, so they give an empty list.
  auto picked = Store().GetItemsByIdItems(TypeResources::Accessory, {9});
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(picked[0].type, TypeResources::Accessory);
  EXPECT_TRUE(Store().GetItemsByIdItems(TypeResources::Resources, {0}).empty());
}

// Splitting happens only when items are read for display: 250 shows as 99, 99 and 52, and exactly
// 99 stays one stack with no empty one after it. The inventory itself keeps one entry per id, two
// here.
TEST_F(ResourcesUtilTest, StackedItemsShowInDisplayStacksAndStoreOneEntry) {
  Store().AddResource(Item(TypeResources::Materials, 4, 250), false);
  Store().AddResource(Item(TypeResources::Materials, 6, 99), false);
  Store().AddResource(Item(TypeResources::FragmentAccessory, 1, 1500), false);
  std::vector<int> counts;
  for (const ItemStack& s : Store().GetResourceMaterials()) counts.push_back(s.count);
  EXPECT_EQ(counts, (std::vector<int>{99, 99, 52, 99}));
  EXPECT_EQ(ResourcesUtil::GetNumberSlot(Store().GetResourceMaterials()), 4);
  ItemStack one;
  one.count = 250;
  // A raw entry is counted by the stacks it would need, 250 / 99 rounded up to 3, so split and
  // unsplit lists can both be passed.
  EXPECT_EQ(ResourcesUtil::GetNumberSlot({one}), 3);
  EXPECT_EQ(Store().GetResourceFragmentAccessory().size(), 2u);  // stacks of 999
  EXPECT_EQ(Manager().dataPlayerCreated->inventoryNew.materials.size(), 2u);

  // A stacked entry is capped, not wrapped.
  Store().AddResource(TypeResources::Materials, 4, std::numeric_limits<int>::max(), false);
  // The entry already held 250, so a plain int addition would overflow here.
  EXPECT_EQ(Store().GetResource(TypeResources::Materials)->Get(4), std::numeric_limits<int>::max());
}

// The order is checked on the text read back, because sorting after the write would leave the
// stored lists unsorted. The second card 2 joins the first one's stack, so four adds give three
// entries in rising id order.
TEST_F(ResourcesUtilTest, TheInventoryIsSortedBeforeEachProfileSave) {
  for (int id : {5, 2, 9, 2}) Store().AddResource(Item(TypeResources::Cards, id, 1), false);
  for (int id : {1, 7, 3}) Store().AddResource(Item(TypeResources::Accessory, id, 1), false);
  for (int id : {8, 4}) Store().AddResource(Item(TypeResources::ChestItem, id, 1), false);
  Manager().SaveDataPlayerCreated();
  Inventory stored = ProfileStore::LoadDataCreatePlayer().inventoryNew;
  auto ids = [](const auto& list) {
    std::vector<int> out;
    for (const auto& e : list) out.push_back(e.idItem);
    return out;
  };
  EXPECT_EQ(ids(stored.cards), (std::vector<int>{2, 5, 9}));
  EXPECT_EQ(ids(stored.accessories), (std::vector<int>{7, 3, 1}));  // equal rarity: id down
  EXPECT_EQ(ids(stored.chestItem), (std::vector<int>{8, 4}));       // not sorted
}

// Names follow three patterns: a word chosen by id for currencies, a fixed word for some types,
// and the type's name followed by the id for others. A currency id past the last known one, 7
// here, gives an empty name instead of failing.
TEST_F(ResourcesUtilTest, NamesOfResources) {
  const std::tuple<TypeResources, int, const char*> table[] = {
      {TypeResources::Resources, 0, "gold"},
      {TypeResources::Resources, 1, "soul"},
      {TypeResources::Resources, 6, "healing_booster"},
      {TypeResources::Resources, 7, ""},
      {TypeResources::PowerUp, 3, "pu"},
      {TypeResources::Cards, 1, "fragment"},
      {TypeResources::Recipes, 1, "recipe"},
      {TypeResources::ChestItem, 2, "ChestItem2"},
      {TypeResources::FragmentAccessory, 4, "FragmentAccessory4"}};
  for (auto [type, id, name] : table) EXPECT_EQ(ResourcesUtil::GetNameFromType(type, id), name);
}

// Creating a hero does not make its data available: GetDataPlayer(1) stays null until the hero is
// selected, so the pointer has to be fetched again afterwards.
TEST_F(ResourcesUtilTest, SelectingAHeroFillsItsPowerUpListsAndClearsStamina) {
  Manager().CreateHero(1, "Wren");
  DataPlayer* before = Manager().GetDataPlayer(1);
  EXPECT_EQ(before, nullptr);
  Manager().SelectPlayerStartGame(1);
  DataPlayer* wren = Manager().GetDataPlayer(1);
  ASSERT_NE(wren, nullptr);
  EXPECT_EQ(wren->namePlayer, "Wren");
  EXPECT_EQ(wren->itemWeapon.id, 1);
  EXPECT_EQ(wren->itemRing.id, 0);
  for (auto* list : {&wren->listDataPowerUpMap, &wren->listDataPowerUpPVPMode,
                     &wren->listDataPowerUpTrickMode, &wren->listDataPowerUpServival})
    EXPECT_EQ(list->size(), 4u);
  EXPECT_TRUE(PlayerPrefs::HasKey("dataPlayerObscured1"));
  // Saving the selected hero in slot 1 leaves slot 0's text alone.
  const std::string slot0 = Text("dataPlayerObscured0");
  // The change is made through the pointer and saved without naming a slot, so the manager must
  // pick the slot of the selected hero. Comparing the whole text of slot 0 catches a write to the
  // wrong one.
  wren->_stamina = 9;
  Manager().SaveDataPlayer();
  EXPECT_EQ(Text("dataPlayerObscured0"), slot0);
  EXPECT_EQ(ProfileStore::LoadDataPlayer(1)._stamina, 9);
}

}  // namespace
