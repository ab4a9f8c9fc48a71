// Stored form of the profile records: member order, round trips, older texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileFixture.hpp"
#include "engine/store/Json.hpp"
#include "profile/DataAccount.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "profile/DataPlayer.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/TimeInGame.hpp"

namespace {

// Lists the top-level names in the order of the text, without going into nested objects. Text that
// does not parse, or is not an object, gives an empty list, which then fails the comparison.
std::vector<std::string> MemberNames(const std::string& text) {
  engine::JsonParseResult r = engine::ParseJson(text);
  std::vector<std::string> names;
  if (r.ok && r.value.isObject())
    for (const auto& [k, v] : r.value.members()) names.push_back(k);
  return names;
}

// A profile with something other than a default in every kind of member.
DataCreatePlayer FilledProfile() {
  DataCreatePlayer p;
  p._gold = 5'000'000'000LL;  // past 32 bits
  p._gem = 42;
  p.ratioGold = 3;
  p.characterUnlocks = {0, 2};
  p.inventory.materials.push_back({7, 8, 9, 10});
  p.isConvertInventory = true;
  p.inventoryNew.resources = {{0, 500}, {1, 10}};
  ItemStack stack;
  // The three numbers differ, so two members swapped in reading or writing would show.
  stack.idItem = 4;
  stack.idOnInventory = 2;
  stack.count = 250;
  p.inventoryNew.materials = {stack};
  ItemDistinc piece;
  piece.idItem = 11;
  piece.level = 3;
  p.inventoryNew.accessories = {piece};
  p.limitedRatioGold = 2;
  // The slots have to exist before listPlayerCreated[1] is filled below. Hero 2 lands at index 1,
  // which keeps id and position apart, and the quotes in the name need escaping in JSON.
  p.AddCharSlot(0, "Pip");
  p.AddCharSlot(2, "Wren \"the quick\"");
  // 0.1 has no exact binary form, so it comes back unchanged only if enough digits are written.
  p.listPlayerCreated[1]._expPlayer = 0.1f;
  p.listPlayerCreated[1].MainMenuButtonsIsNew = {true, false, true};
  p.listPlayerCreated[1]._idAccessory = {5, -1};
  // The arguments run year, month, day, hour, minute, second.
  p.timeGift = TimeInGame(2019, 11, 5, 13, 4, 59);
  p.idGoogle = "g-17";
  p.isHasDataAccount = true;
  p.winLadder = {1, 1, 0};
  MapDataLevel map;
  MapDataState s;
  s.stageID = 3;
  s.star = 2;
  s.clearTime = {2, 5};
  s.bestTime = {1.5f, 0.25f};
  s.gold = 40;
  s.complete = true;
  map.listDataState = {s};
  map.listDataEasy = {s};  // a list no query reads is still carried
  // The second map is left at its defaults, so empty lists inside a list element are covered as
  // well.
  p.listDataMap = {map, MapDataLevel{}};
  StarRewardDataSave star;
  star.mapID = 1;
  star.typeDiff = TypeLevelMap::Hard;
  star.listStarRewardInfoByIndex = {{0, true, false}, {1, false, false}};
  p.starRewardDataList = {star};
  QuestStageDataSave quest;
  quest.questType = QuestStageType::WinStage;
  // None has to survive as a value of its own and not turn into the first difficulty on loading.
  quest.diffType = TypeLevelMap::None;
  p.questStageDataList = {quest};
  p.mapDiffToSaveList = {{0, TypeLevelMap::Nightmare}, {1, TypeLevelMap::Normal}};
  p.bowHeroCreateList = {{0, 3, 4}, {1, 5, 0}};
  p.currentMission = 9;
  p.currentMap = 7;
  return p;
}

// An account with a changed value in many of its sections. isEnable is set to false because a new
// account has true, so a member lost on the way would show as the default.
DataAccount FilledAccount() {
  DataAccount a;
  a.betData.isEnable = false;
  a.questData.allQuestState = {{1, 2, 3, true}};
  a.achievementData.achievementClaimed = {0, 4};
  a.achievementData.allTimeCounterData.killedEnemies = {{"12", 3}};
  a.achievementData.allTimeCounterData.spenedSoul = 99;
  // A leap day, which exists in 2020.
  a.achievementData.allTimeCounterData.createTime = TimeInGame(2020, 2, 29, 0, 0, 0);
  a.rewardAdsMain.countVideoMainInDay = 2;
  a.playGiftData.state = StateFeatureAndEvent::VALID;
  a.dataEventWheel.listIdReward = {3};
  a.dataEventExchange.rewardedEvent = {{1, 2}};
  a.dataEventLevelChallenges.historyChallenges.push_back({true, 1, 0, 12, {1}, {}});
  a.dataEventLogin.timeEvent = {"20240101000000", "20240108000000"};
  return a;
}

// A hero record whose values differ from the defaults, including experience of 2 to the power of
// 40, which needs more than 32 bits, and a vector with a fraction and a negative part.
DataPlayer FilledHero() {
  DataPlayer d;
  d.SetName("Pip");
  d._lvPlayer = 12;
  d._expPlayer = 1LL << 40;
  d.itemWeapon.SetInfoItem(EquipmentType::Wing, 3, 2);
  d.timeBestSurvival = {1.25f, -2};
  d.listDataPowerUpMap = {DataPowerUp(1), DataPowerUp(0), DataPowerUp(0), DataPowerUp(7)};
  d.listDataMap = {MapDataLevel{}};
  d.ownedSkinsId = {2};
  d.activeSkinId = 2;
  return d;
}

// Uses the fixture for its open, empty store. No test in this group calls StartUp, so the records
// they check are the ones they saved themselves.
class ProfileRecords : public ProfileFixture {};

// Comparing whole vectors checks names and positions together, so adding, renaming or moving a
// member fails here. Whoever changes a record on purpose has to update the list, knowing that the
// stored text changes with it.
TEST_F(ProfileRecords, RootRecordsKeepTheirStoredMemberOrder) {
  EXPECT_EQ(MemberNames(engine::ToJson(DataCreatePlayer{})),
            (std::vector<std::string>{"_gold",
                                      "_gem",
                                      "_stamina",
                                      "_spinTicket",
                                      "_fireArrowBooster",
                                      "_shieldBooster",
                                      "_healingBooster",
                                      "ratioExp",
                                      "ratioGold",
                                      "characterUnlocks",
                                      "inventory",
                                      "isConvertInventory",
                                      "inventoryNew",
                                      "limitedRatioExp",
                                      "limitedRatioGold",
                                      "listPlayerCreated",
                                      "dayCollectR",
                                      "timeCollect",
                                      "timeBackupData",
                                      "timeGift",
                                      "firstTimeEnterGame",
                                      "lastTimeClaimPlayGift",
                                      "lastTimeLogin",
                                      "lastWeekLogin",
                                      "isLoggedGoogle",
                                      "idGoogle",
                                      "nameGoogle",
                                      "emailGoogle",
                                      "urlAvatar",
                                      "isLoggedFacebook",
                                      "ratioBetLimit",
                                      "ratioBetLose",
                                      "_multiRewardVideo",
                                      "listHaloweenPumkinShopItemBuyTimes",
                                      "listNoelShopItemBuyTimes",
                                      "slotInventoryUnlockFree",
                                      "isHasDataAccount",
                                      "countVideoMainInDay",
                                      "timeSaveStamina",
                                      "chestFreeOnday",
                                      "timeAutoTotal",
                                      "isConvertDataPVE",
                                      "currentFistGift",
                                      "winLadder",
                                      "currentLadderSeason",
                                      "allRewardLadderReceived",
                                      "listDataMap",
                                      "_bonusLevelUp",
                                      "_listBestTimeGold",
                                      "_listBestTimeExp",
                                      "_listBestTimeItem",
                                      "starRewardDataList",
                                      "questStageDataList",
                                      "mapDiffToSaveList",
                                      "bowHeroCreateList",
                                      "currentMission",
                                      "currentMap"}));
  // Slots are stored inside the profile's listPlayerCreated, so their member order is part of the
  // profile text too.
  EXPECT_EQ(
      MemberNames(engine::ToJson(DataCreatePlayerInfo(0, 0, "Pip"))),
      (std::vector<std::string>{
          "indexCreate", "idPlayer", "_lvPlayer", "namePlayer", "_evolutionLevel", "_gloryLevel",
          "_expPlayer", "_lvWeapon", "_lvArmor", "_lvRing", "_lvVong", "MainMenuButtonsIsNew",
          "_idAccessory", "_idAccessoryNew", "activeSkinId", "isActiveSkin"}));
  EXPECT_EQ(
      MemberNames(engine::ToJson(DataAccount{})),
      (std::vector<std::string>{"betData", "questData", "dataOnlineGift", "achievementData",
                                "rewardAdsMain", "playGiftData", "dataEventViral", "dataEventLogin",
                                "dataEventStage", "dataEventLadder", "dataEventWheel",
                                "dataEventExchange", "dataEventLevelChallenges"}));
  std::vector<std::string> hero = MemberNames(engine::ToJson(DataPlayer{}));
  // The hero record is too long to spell out, so its count and four positions stand for the order.
  // The count must hold first, as the lines below index up to 34.
  ASSERT_EQ(hero.size(), 62u);
  EXPECT_EQ(hero.front(), "namePlayer");
  EXPECT_EQ(hero[21], "itemWeapon");
  EXPECT_EQ(hero[34], "timePlayServival");
  EXPECT_EQ(hero.back(), "_bonusLevelUp");
}

TEST_F(ProfileRecords, NewRecordsCarryTheirStoredDefaults) {
  const std::string slot = engine::ToJson(DataCreatePlayerInfo(1, 4, "Wren"));
  // Both accessory entries start at -1, because 0 could be a real id.
  EXPECT_NE(slot.find(R"("_idAccessory":[-1,-1])"), std::string::npos) << slot;
  // The parts are searched as text, so they also fix the spelling: the date has Minutes before
  // Hours, and whole floats keep their ".0".
  const std::string hero = engine::ToJson(DataPlayer{});
  for (const char* part :
       {R"("eloWeek":1000)", R"("numTurnBattleLadder":50)", R"("stageIdLose":-1)",
        R"("activeSkinId":-1)", R"("dataPersonalRecord":{})",
        R"("timePlayServival":{"Day":0,"Month":0,"Year":0,"Minutes":0,"Hours":0,"Second":0})",
        R"("timeBestSurvival":{"x":0.0,"y":0.0})"})
    EXPECT_NE(hero.find(part), std::string::npos) << part;
  // Several account defaults are neither 0 nor false. A member filled with a plain zero value
  // would change how a new account behaves.
  const std::string account = engine::ToJson(DataAccount{});
  for (const char* part : {R"("betData":{"isEnable":true)", R"("bestPVPRank":1000000)",
                           R"("winBetTimes":360)", R"("isEnableVipSkip":true)"})
    EXPECT_NE(account.find(part), std::string::npos) << part;
}

// Saves the three root records under their own keys, loads them back and compares text with text,
// which covers every stored member without naming each one.
TEST_F(ProfileRecords, EveryRootRecordRoundTripsThroughTheStoreUnchanged) {
  const DataCreatePlayer profile = FilledProfile();
  const DataAccount account = FilledAccount();
  const DataPlayer hero = FilledHero();
  ASSERT_TRUE(ProfileStore::SaveUserData(profile));
  ASSERT_TRUE(ProfileStore::SaveDataAccount(account));
  ASSERT_TRUE(ProfileStore::SaveSlotData(1, hero));

  // A load that finds nothing still returns a default record. The reports tell that case from a
  // real load.
  ProfileStore::LoadReport r1, r2, r3;
  DataCreatePlayer p = ProfileStore::LoadDataCreatePlayer(&r1);
  DataAccount a = ProfileStore::LoadDataAccount(&r2);
  DataPlayer d = ProfileStore::LoadDataPlayer(1, &r3);
  EXPECT_TRUE(r1.found && r2.found && r3.found);
  // Loading and writing again must give exactly the stored text. The next line then compares it
  // with the record the test started from.
  EXPECT_EQ(engine::ToJson(p), Text(ProfileStore::kDataCreatePlayerKey));
  EXPECT_EQ(engine::ToJson(p), engine::ToJson(profile));
  EXPECT_EQ(engine::ToJson(a), engine::ToJson(account));
  EXPECT_EQ(engine::ToJson(d), engine::ToJson(hero));
  // Values are checked directly as well. If writing cut a number short, both texts would be cut
  // alike and still be equal.
  EXPECT_EQ(p._gold, 5'000'000'000LL);
  EXPECT_FLOAT_EQ(p.listPlayerCreated[1]._expPlayer, 0.1f);
  EXPECT_EQ(p.listPlayerCreated[1].namePlayer, "Wren \"the quick\"");
  // No query reads this list, but it must not be dropped when a profile is loaded and saved.
  EXPECT_EQ(p.listDataMap[0].listDataEasy.size(), 1u);
  EXPECT_EQ(p.starRewardDataList[0].listStarRewardInfoByIndex[0]._isComplete, true);
  EXPECT_EQ(p.questStageDataList[0].diffType, TypeLevelMap::None);
  EXPECT_EQ(d._expPlayer, 1LL << 40);
  // The slot index is not stored; it is rebuilt after loading.
  EXPECT_TRUE(p.dictDataPlayerCreated.empty());
  // FindSlotByHeroId relies on the index that InitSlots builds from listPlayerCreated, so a
  // freshly loaded profile needs this call first.
  p.InitSlots();
  // Compares addresses: the lookup must return the element in the list itself and not a copy, so
  // that changes through the pointer reach the next save. Hero 2 sits at position 1.
  EXPECT_EQ(p.FindSlotByHeroId(2), &p.listPlayerCreated[1]);
}

// A save writes the text straight from the fields; it must be the text the value tree gave
// (earlier saves compare and load byte for byte), and read back to the same record.
TEST_F(ProfileRecords, SavedTextsAreTheBytesOfTheValueTreeAndReadBackIdentically) {
  // Works for any of the three record types; key is only a label for failure messages. The value
  // tree gives the expected text, the direct writer must match it, and a new record read from it
  // must write the same text again.
  const auto check = [](const auto& record, const char* key) {
    using Record = std::decay_t<decltype(record)>;
    const std::string tree = engine::DumpJson(engine::ToJsonValue(record));
    EXPECT_EQ(engine::ToJson(record), tree) << key;
    Record back;
    // Stops here on failure, since comparing a half-filled record would only add noise.
    ASSERT_TRUE(engine::FromJson(tree, back)) << key;
    EXPECT_EQ(engine::ToJson(back), tree) << key;
  };
  // Each type is checked new and filled: the new record covers empty lists and defaults, the
  // filled one covers list elements, escapes and large numbers.
  check(DataCreatePlayer{}, "new profile");
  check(FilledProfile(), "profile");
  check(DataAccount{}, "new account");
  check(FilledAccount(), "account");
  check(DataPlayer{}, "new hero");
  check(FilledHero(), "hero");

  // Through the store, the saved texts are those same bytes.
  ASSERT_TRUE(ProfileStore::SaveUserData(FilledProfile()));
  // Each save goes through its own function and key, so each is compared with the tree's text
  // separately below.
  ASSERT_TRUE(ProfileStore::SaveDataAccount(FilledAccount()));
  ASSERT_TRUE(ProfileStore::SaveSlotData(3, FilledHero()));
  EXPECT_EQ(Text(ProfileStore::kDataCreatePlayerKey),
            engine::DumpJson(engine::ToJsonValue(FilledProfile())));
  EXPECT_EQ(Text(ProfileStore::kDataAccountKey),
            engine::DumpJson(engine::ToJsonValue(FilledAccount())));
  EXPECT_EQ(Text(ProfileStore::SlotKey(3)), engine::DumpJson(engine::ToJsonValue(FilledHero())));
}

TEST_F(ProfileRecords, AnOlderTextLoadsWithDefaultsAndDropsUnknownMembers) {
  // As an earlier version wrote it: no difficulty list yet, and a member since removed.
  engine::JsonValue old = engine::ToJsonValue(FilledProfile());
  // A reference into the tree, so the edits below change old itself.
  engine::JsonValue::Object& members = old.members();
  // Removes the member by name and leaves the others in their order.
  std::erase_if(members, [](const auto& m) { return m.first == "mapDiffToSaveList"; });
  // Index 3 puts the unknown member between _stamina and _spinTicket. Skipping it must not disturb
  // the members that follow.
  members.insert(members.begin() + 3, {"isVip", engine::JsonValue(true)});
  // Uses the overload that takes a key and ready text. Saving a DataCreatePlayer could not produce
  // this text, because the record has no isVip to write.
  ASSERT_TRUE(
      ProfileStore::SaveSlotData(ProfileStore::kDataCreatePlayerKey, engine::DumpJson(old)));

  DataCreatePlayer loaded = ProfileStore::LoadDataCreatePlayer();
  // The member absent from the text keeps its default, an empty list.
  EXPECT_TRUE(loaded.mapDiffToSaveList.empty());
  // Saving writes the current form: isVip is gone and mapDiffToSaveList is back as an empty list.
  ASSERT_TRUE(ProfileStore::SaveUserData(loaded));
  // The whole text is compared, so any other member lost or changed by loading the older form
  // would show.
  DataCreatePlayer expected = FilledProfile();
  expected.mapDiffToSaveList.clear();
  EXPECT_EQ(Text(ProfileStore::kDataCreatePlayerKey), engine::ToJson(expected));
}

TEST_F(ProfileRecords, ListsOfListsAndAbsentDatesAreStoredAsSpecified) {
  AllTimeCounterData counters;
  // A list of lists is left out when writing, even when it holds data.
  counters.allGroupDroppedItemMap = {{1, 2}, {3}};
  const std::string written = engine::ToJson(counters);
  EXPECT_EQ(written.find("allGroupDroppedItemMap"), std::string::npos);
  AllTimeCounterData back;
  // When the text does contain one, it is skipped and reading goes on: score comes after it and
  // must still arrive.
  ASSERT_TRUE(engine::FromJson(R"({"allGroupDroppedItemMap":[[1,2]],"score":7})", back));
  EXPECT_TRUE(back.allGroupDroppedItemMap.empty());
  EXPECT_EQ(back.score, 7);

  // A hero text from before survival mode: the date comes back as the zero date.
  DataPlayer hero;
  // Reading fills only the members that the text names. The others keep what the constructor gave
  // them, so eloWeek stays 1000 and does not become 0.
  ASSERT_TRUE(engine::FromJson(R"({"namePlayer":"Pip","_lvPlayer":4})", hero));
  EXPECT_TRUE(hero.timePlayServival.IsZero());
  EXPECT_EQ(hero.eloWeek, 1000);
  EXPECT_EQ(hero._lvPlayer, 4);
}

TEST(TimeInGameRules, DateArithmeticAndTheZeroDate) {
  const TimeInGame jan31(2021, 1, 31, 0, 0, 0), mar1(2021, 3, 1, 0, 0, 0);
  // Two months of 30 days, less the 30 days from the 31st back to the 1st, give 60 - 30 = 30. The
  // calendar would give 29.
  EXPECT_EQ(TimeInGame::GetDay(jan31, mar1), 30);  // months count 30 days
  // The span crosses midnight, so the day has to count too: 10 minutes before it and 10 after.
  EXPECT_EQ(
      TimeInGame::GetMinutes(TimeInGame(2021, 1, 1, 23, 50, 0), TimeInGame(2021, 1, 2, 0, 10, 0)),
      20);
  // Only the sign of CompareTo matters for order; equal dates give exactly 0.
  EXPECT_LT(jan31.CompareTo(mar1), 0);
  EXPECT_EQ(mar1.CompareTo(TimeInGame(2021, 3, 1, 0, 0, 0)), 0);
  // Written as day/month/year without leading zeros, and the time of day is left out.
  EXPECT_EQ(TimeInGame(2019, 11, 5, 1, 2, 3).ToString(), "5/11/2019");

  const TimeInGame zero;
  EXPECT_EQ(zero.ToString(), "0/0/0");
  // The zero date prints as zeros but converts to the current date. Only year, month and day are
  // compared, since the clock moves on between the two calls.
  std::tm now = TimeInGame::Now().DateTime();
  std::tm fromZero = zero.DateTime();
  EXPECT_EQ(fromZero.tm_year, now.tm_year);
  EXPECT_EQ(fromZero.tm_mon, now.tm_mon);
  EXPECT_EQ(fromZero.tm_mday, now.tm_mday);
  // The constructor accepts a date that does not exist, so IsValid has to be asked; 2021 has no 29
  // February.
  EXPECT_FALSE(TimeInGame(2021, 2, 29, 0, 0, 0).IsValid());
  // A real date that sorts after the present, unlike the zero date, which stands for no date.
  EXPECT_EQ(TimeInGame::Latest().ToString(), "31/12/9999");
  EXPECT_GT(TimeInGame::Latest().CompareTo(TimeInGame::Now()), 0);
}

}  // namespace
