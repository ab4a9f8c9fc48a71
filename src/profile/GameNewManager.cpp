/*
 * Owns the loaded profile and account and carries them from stored text into play and back.
 * StartUp loads both, limits and repairs what was read, creates a hero and a bow where there is
 * none, then selects the stored hero and hands the campaign progress to the map manager. In the
 * other direction the save methods mark records as changed, and WriteChangedRecords writes the
 * marked ones, either at once or, while the preference store defers, from the commit hook. The
 * resource store is tied to the current profile, so it must be unbound before that profile is
 * replaced or destroyed.
 */
#include "profile/GameNewManager.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/FrameCommit.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/ProfileLimits.hpp"
#include "profile/ProfileStore.hpp"
#include "profile/ResourcesUtil.hpp"
#include "progression/LevelLimits.hpp"

namespace {

using engine::PlayerPrefs;

// The per-slot achievement text of an earlier version: only the claimed flags matter.
struct OldAchievementPref {
  bool isRewarded = false;
  template <class V>
  void Fields(V& v) {
    v("isRewarded", isRewarded);
  }
};
struct OldAchievementData {
  // The position in this list is the achievement's id: flags true, false, true become the claimed
  // ids 0 and 2 in ConvertGameCounter.
  std::vector<OldAchievementPref> achievementPrefs;
  template <class V>
  void Fields(V& v) {
    v("achievementPrefs", achievementPrefs);
  }
};

// Keeps the first record of every stage id; true when something went.
bool RemoveDuplicateStages(std::vector<MapDataState>& list) {
  // One pass with a set: a stored list may be long, and a pass per entry would not end.
  std::set<int> seen;
  const size_t before = list.size();
  // insert().second is false for an id already seen, so ids 3, 5, 3 become 3, 5. The set is
  // captured by reference because the algorithm may copy the predicate, and a copied set would
  // forget ids.
  std::erase_if(list, [&seen](const MapDataState& s) { return !seen.insert(s.stageID).second; });
  return list.size() != before;
}

// May be null, so each caller brings its own fallback for missing tables.
const ObjectDataManager* Tables() {
  return ObjectDataManager::Instance();
}

// Gives 0 when there is no map manager or no such map. SetNewMission reads 0 as "length unknown"
// and uses the general limit instead.
int StagesOfMap(int mapId) {
  MapLevelManager* maps = MapLevelManager::Instance();
  if (!maps || mapId < 0 || mapId >= maps->data.NumberMap()) return 0;
  return static_cast<int>(maps->data.listAllMap[static_cast<size_t>(mapId)].listStage.size());
}

}  // namespace

void GameNewManager::Awake() {
  // The hook captures this object, so OnDestroy has to remove it. It is what writes the marked
  // records while the preference store defers.
  commitHook_ = PlayerPrefs::AddCommitHook([this] { WriteChangedRecords(); });
  // The handler is static and may be called at any time, so it looks the manager up on each call
  // instead of capturing it.
  DataCreatePlayer::onLimitedRatioExpired = [] {
    if (GameNewManager* gm = GameNewManager::Instance()) gm->SaveDataPlayerCreated();
  };
  if (engine::GameObject* d = debug.get(); d && !d->activeSelf()) d->SetActive(isTest);
}

void GameNewManager::Start() {
  // Headless runs step fixed 1/60 s frames whatever the machine, so they stay at 60.
  const engine::Application* app = engine::Application::current();
  bool headless = app && app->options().headless;
  // A machine that does not tell its speed is taken to be a desktop.
  int mhz = headless ? 0 : ProcessorFrequencyMHz();
  // Zero stands both for a headless run and for an unknown speed; either way the highest rate is
  // used.
  SetFrameRate(mhz > 0 ? FrameRateForCpu(mhz) : BaseMaxFrameRate);
}

// The pending write comes first, while the resource store is still bound, because writing the
// profile asks that store to save into it. The base class goes last, after everything that still
// needs this manager.
void GameNewManager::OnDestroy() {
  // What this frame saved is written before the profile goes.
  WriteChangedRecords();
  PlayerPrefs::RemoveCommitHook(commitHook_);
  // The store points into this profile; it must not outlive it.
  if (!ResourcesUtil::IsNull())
    if (ResourcesUtil* r = ResourcesUtil::Instance()) r->Unbind();
  DataCreatePlayer::onLimitedRatioExpired = nullptr;
  SingletonMonoDontDestroy<GameNewManager>::OnDestroy();
}

// ---- loading ----

void GameNewManager::Notice(const std::string& text) {
  notices_.push_back(text);
}

// Logs each unreadable record but queues the player's notice only once, however many records are
// broken. An empty backup key means that the text still lies under its own key.
void GameNewManager::NoteCorrupt(const std::string& backupKey) {
  corruptDataFound_ = true;
  engine::Debug::LogError("profile: unreadable saved data kept under " +
                          (backupKey.empty() ? std::string("its own key") : backupKey));
  if (!corruptNoticeGiven_) {
    corruptNoticeGiven_ = true;
    Notice(kCorruptNotice);
  }
}

// The swap empties the queue, so a notice is handed out once.
std::vector<std::string> GameNewManager::TakeNotices() {
  std::vector<std::string> out;
  out.swap(notices_);
  return out;
}

// Replaces the account and the profile in memory with the stored ones. Pointers taken earlier from
// the old profile or its level trackers are dead afterwards, so the hero has to be selected again.
void GameNewManager::LoadPlayerCreated() {
  // Records saved earlier this frame are read back as saved, not as they were on disk.
  WriteChangedRecords();
  if (!ResourcesUtil::IsNull())
    if (ResourcesUtil* r = ResourcesUtil::Instance()) r->Unbind();
  // This points at a tracker owned by _characterLevel, so it is reset together with the map.
  // Trackers are made anew on the next GetHeroLevel.
  _heroLevel = nullptr;
  _characterLevel.clear();

  ProfileStore::LoadReport accountReport, profileReport;
  dataAccount = std::make_unique<DataAccount>(ProfileStore::LoadDataAccount(&accountReport));
  dataPlayerCreated =
      std::make_unique<DataCreatePlayer>(ProfileStore::LoadDataCreatePlayer(&profileReport));
  if (accountReport.corrupt || accountReport.fieldsReset) NoteCorrupt(accountReport.backupKey);
  if (accountReport.fieldsReset && accountRepair)
    accountRepair(*dataAccount, accountReport.resetFields);
  if (profileReport.corrupt || profileReport.fieldsReset) NoteCorrupt(profileReport.backupKey);
  const ProfileLimits limits = ProfileLimits::Current();
  // Limits are applied before any code below uses the map, stage or slot values.
  limits.Clamp(*dataPlayerCreated, StagesOfMap);
  dataPlayerCreated->InitSlots();

  // An unreadable account is not a missing one: it must not wipe a healthy profile.
  const bool accountNew = !accountReport.found && !accountReport.corrupt;
  bool profileFound = profileReport.found;
  // Each load sets isHasDataAccount, so a profile that carries it was once used with an account.
  // If no account text is found now, the profile is started afresh. If the text is there but
  // unreadable, accountNew is false and the profile stays.
  if (dataPlayerCreated->isHasDataAccount && accountNew) {
    engine::Debug::LogError(kAccountMissingNotice);
    Notice(kAccountMissingNotice);
    dataPlayerCreated = std::make_unique<DataCreatePlayer>();
    // A new profile is a new profile: it starts with the starting amounts.
    profileFound = false;
  } else {
    if (!profileFound) {
      dataAccount->betData.isEnable = false;
      dataAccount->rewardAdsMain.isEnableVipSkip = false;
    } else if (dataPlayerCreated->countVideoMainInDay > 0) {
      // The count is moved, not copied: left in the profile, it would overwrite the account's
      // newer count at the next load.
      dataAccount->rewardAdsMain.countVideoMainInDay = dataPlayerCreated->countVideoMainInDay;
      dataPlayerCreated->countVideoMainInDay = 0;
    }
    // A stored profile that never had an account brings its gift position along into the new
    // account.
    if (profileFound && accountNew && !dataPlayerCreated->isHasDataAccount) {
      dataAccount->playGiftData = UserPlayGiftData{};
      dataAccount->playGiftData.state = StateFeatureAndEvent::VALID;
      dataAccount->playGiftData.currentGift = dataPlayerCreated->currentFistGift;
    }
  }
  // From here on, a missing account counts as lost and no longer as not yet made.
  dataPlayerCreated->isHasDataAccount = true;

  // Needs both records in place, as it uses them without a check.
  ConvertGameCounter();

  // The argument is true when the account holds no quest state yet.
  if (questStart) questStart(dataAccount->questData.allQuestState.empty());

  const ObjectDataManager* tables = Tables();
  CSVDataCreateplayer start = tables ? tables->dataCreatePlayer() : CSVDataCreateplayer{};
  // Called only now because the profile object may have been replaced above, and the store must be
  // tied to the final one. profileFound tells it whether this is an existing profile or one that
  // begins with the starting amounts.
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->InitPlayer(*dataPlayerCreated, profileFound, start);

  for (DataCreatePlayerInfo& slot : dataPlayerCreated->listPlayerCreated) {
    ProfileStore::LoadReport report;
    // Shared ownership lets the list of pending saves hold the record too.
    slot.dataPlayer =
        std::make_shared<DataPlayer>(ProfileStore::LoadDataPlayer(slot.indexCreate, &report));
    limits.Clamp(*slot.dataPlayer, ProfileStore::SlotKey(slot.indexCreate));
    if (report.fieldsReset) NoteCorrupt(report.backupKey);
    if (report.corrupt) {
      NoteCorrupt(report.backupKey);
      // A fresh record now, so the broken text is not met again at the next launch.
      slot.dataPlayer = NewDataPlayerFor(slot);
      ProfileStore::SaveSlotData(slot.indexCreate, *slot.dataPlayer);
    }
  }

  // Whatever led here (first launch, a reset, an unreadable profile), the player has a hero.
  if (dataPlayerCreated->NumberSlotCreated() == 0 || dataPlayerCreated->NumberBowSlotCreated() == 0)
    LoadFirstTime();
  // Also keeps what the load itself changed: limited values, moved counts, converted counters and
  // the account flag.
  SaveDataPlayerCreated();
}

// Hero and bow are checked separately, so a profile that lacks only one of them gets only that
// one. Existing slots are left alone.
void GameNewManager::LoadFirstTime() {
  if (!dataPlayerCreated) return;
  const ObjectDataManager* tables = Tables();
  if (dataPlayerCreated->NumberSlotCreated() == 0) {
    dataPlayerCreated->currentMission = 0;
    const HeroNew* hero = tables ? tables->GetHero(0) : nullptr;
    CreateHero(0, hero ? hero->Name() : std::string());
  }
  if (dataPlayerCreated->NumberBowSlotCreated() == 0) {
    // Without tables, or without a bow for hero 0, the new slot gets bow id 0.
    int bowId = tables ? tables->GetBowIDFromBowHeroData(0) : -1;
    CreateHeroBow(bowId < 0 ? 0 : bowId);
    // This 0 is a position in the bow list, not a bow id.
    SetCurrentBowId(0);
    SaveDataPlayerCreated();
  }
}

// Takes a slot position, not a hero id. The hero's record comes first because LoadDataMap may have
// to save it after a repair.
void GameNewManager::SelectPlayerStartGame(int slotIndex) {
  LoadDataPlayer(slotIndex);
  LoadDataMap();
  LoadDataBaseOfMap();
}

// Loading ensures at least one hero slot and one bow slot, which the selection then relies on for
// its fallbacks to position 0.
void GameNewManager::StartUp() {
  // The profile, its account, the first hero's record and the choices belong together:
  // one transaction, so a first launch cut short leaves all of them or none.
  engine::PrefsBatch batch;
  LoadPlayerCreated();
  SelectStoredHero();
}

void GameNewManager::SelectStoredHero() {
  if (!dataPlayerCreated) return;
  const int bows = dataPlayerCreated->NumberBowSlotCreated();
  // With two bow slots, a stored 2 or a stored -1 is replaced by 0.
  if (const int bow = CurrentBowId(); bow < 0 || bow >= bows) {
    engine::Debug::LogWarning("saved " + std::string(kCurrentBowKey) + " " + std::to_string(bow) +
                              " names no bow slot; wearing the first");
    SetCurrentBowId(0);
  }
  // The choice is stored as a hero id, while the slots are found by position. If the slots hold
  // heroes 0 and 4, a stored 4 gives position 1, and a stored 7 gives -1 and falls back to the
  // first slot.
  int index = GetHeroIndex(heroId1());
  if (index < 0) {
    // The stored choice names a hero without a slot: fall back to the first one.
    index = 0;
    SetHeroId1(GetHeroId(0));
  }
  SelectPlayerStartGame(index);
}

// Only builds the record; the callers attach it to the slot. Setting the name here reaches no
// listener, since a new record starts with an empty handler.
std::shared_ptr<DataPlayer> GameNewManager::NewDataPlayerFor(
    const DataCreatePlayerInfo& slot) const {
  auto d = std::make_shared<DataPlayer>();
  d->SetName(slot.namePlayer);
  d->_lvPlayer = d->_evolutionLevel = d->_gloryLevel = 0;
  d->_expPlayer = d->_stamina = 0;
  d->itemWeapon.SetInfoItem(EquipmentType::Weapon, slot.idPlayer, 0);
  d->itemArmor.SetInfoItem(EquipmentType::Weapon, slot.idPlayer, 0);
  d->itemRing.SetInfoItem(EquipmentType::Weapon, 0, 0);
  d->itemVong.SetInfoItem(EquipmentType::Weapon, 0, 0);
  return d;
}

void GameNewManager::LoadDataPlayer(int heroIndex) {
  if (!dataPlayerCreated) return;
  DataCreatePlayerInfo* slot = dataPlayerCreated->GetSlot(heroIndex);
  if (!slot) {
    engine::Debug::LogWarning("no hero slot at position " + std::to_string(heroIndex));
    return;
  }
  ResourcesUtil* store = ResourcesUtil::Instance();
  // The usual case, as LoadPlayerCreated has filled the slots it found. A slot added after that
  // loop may still need the fresh record made below.
  if (slot->dataPlayer) {
    if (store) store->InitCharacter(*slot->dataPlayer);
    return;
  }
  slot->dataPlayer = NewDataPlayerFor(*slot);
  // The store gets the new record before the save, because SaveDataPlayer has the store write back
  // into player data.
  if (store) store->InitCharacter(*slot->dataPlayer);
  SaveDataPlayer();
}

void GameNewManager::LoadDataMap() {
  if (!dataPlayerCreated) return;
  bool removed = false;
  for (MapDataLevel& map : dataPlayerCreated->listDataMap) {
    // Pointers are used so that the lists are changed in place. The call stands to the left of ||,
    // because on the right it would be skipped for the remaining lists once one had been repaired.
    for (auto* list :
         {&map.listDataEasy, &map.listDataState, &map.listDataStateHard, &map.listDataStateExtems,
          &map.listDataStateNightMate, &map.listDataStateHell})
      removed = RemoveDuplicateStages(*list) || removed;
  }
  if (removed) {
    SaveDataPlayer();
    // The list lives in the profile: without this the repair is lost at the next launch.
    SaveDataPlayerCreated();
  }
  if (MapLevelManager* maps = MapLevelManager::Instance()) {
    maps->data.processingMapId = dataPlayerCreated->currentMap;
    maps->data.processingStageId = dataPlayerCreated->currentMission;
    // The list is passed by address and stays the profile's own, so this must be repeated when the
    // profile is replaced.
    maps->data.SetProgress(&dataPlayerCreated->listDataMap);
  }
}

void GameNewManager::LoadDataBaseOfMap() {
  // Only an empty list is filled: three maps give the ids 0, 1 and 2, all Normal. Without a map
  // manager it stays empty, and a later call tries again.
  if (!dataPlayerCreated || !dataPlayerCreated->mapDiffToSaveList.empty()) return;
  MapLevelManager* maps = MapLevelManager::Instance();
  int count = maps ? maps->data.NumberMap() : 0;
  for (int id = 0; id < count; ++id)
    dataPlayerCreated->mapDiffToSaveList.push_back({id, TypeLevelMap::Normal});
}

// ---- heroes and bows ----

int GameNewManager::heroId1() {
  // -1 means no id is known yet, so the stored value is read until there is one. Hero 0 is chosen
  // and stored only if neither hero id is set; with just the second one set, the result stays -1.
  if (_heroId1 == -1) {
    _heroId1 = PlayerPrefs::GetInt(kHeroId1Key, -1);
    if (_heroId1 == -1 && heroId2() == -1) SetHeroId1(0);
  }
  return _heroId1;
}

// The remembered and the stored value change together, since heroId1 stops reading the store once
// it has an id.
void GameNewManager::SetHeroId1(int heroId) {
  _heroId1 = heroId;
  PlayerPrefs::SetInt(kHeroId1Key, heroId);
}

// Read once and remembered like heroId1, but with no default: -1 is a normal answer here.
int GameNewManager::heroId2() {
  if (_heroId2 == -1) _heroId2 = PlayerPrefs::GetInt(kHeroId2Key, -1);
  return _heroId2;
}

// A position in the bow list, read from the store on each call. It is not checked here;
// GetBowHeroCreateInfo turns a bad position into null.
int GameNewManager::CurrentBowId() const {
  return PlayerPrefs::GetInt(kCurrentBowKey, 0);
}

void GameNewManager::SetCurrentBowId(int bowSlot) {
  PlayerPrefs::SetInt(kCurrentBowKey, bowSlot);
}

BowHeroCreateInfo* GameNewManager::currentBowWearing() {
  return GetBowHeroCreateInfo(CurrentBowId());
}

// Null when there is no profile, the chosen hero has no slot, or the slot has no record yet.
DataPlayer* GameNewManager::currentDataPlayer() {
  return GetDataPlayer(GetHeroIndex(heroId1()));
}

DataPlayer* GameNewManager::GetDataPlayer(int index) {
  if (!dataPlayerCreated) return nullptr;
  DataCreatePlayerInfo* slot = dataPlayerCreated->GetSlot(index);
  return slot ? slot->dataPlayer.get() : nullptr;
}

// A hero without a slot yields a placeholder instead of null; null is returned only without a
// profile. The one placeholder is reset on every miss, so anything written into it is lost. Use
// FindSlotByHeroId where a real slot is required.
DataCreatePlayerInfo* GameNewManager::GetDataCreatePlayerInfo(int heroId) {
  if (!dataPlayerCreated) return nullptr;
  if (DataCreatePlayerInfo* slot = dataPlayerCreated->FindSlotByHeroId(heroId)) return slot;
  placeholderSlot_ = DataCreatePlayerInfo(99, 99, "");
  return &placeholderSlot_;
}

// The new hero also becomes the selected one.
void GameNewManager::CreateHero(int heroId, const std::string& heroName) {
  if (!dataPlayerCreated) return;
  SetHeroId1(heroId);
  dataPlayerCreated->AddCharSlot(heroId, heroName);
  SaveDataPlayerCreated();
}

void GameNewManager::CreateHeroBow(int bowID) {
  if (!dataPlayerCreated) return;
  // The count before adding is the new bow's position: with two bows present it gets 2. Nothing is
  // saved here, so the caller must do it.
  dataPlayerCreated->AddBowSlot({dataPlayerCreated->NumberBowSlotCreated(), bowID, 0});
}

BowHeroCreateInfo* GameNewManager::GetBowHeroCreateInfo(int bowCreateIndex) {
  if (!dataPlayerCreated || bowCreateIndex < 0 ||
      bowCreateIndex >= dataPlayerCreated->NumberBowSlotCreated())
    return nullptr;
  return &dataPlayerCreated->bowHeroCreateList[bowCreateIndex];
}

// Searches by bow id and returns the first match, unlike GetBowHeroCreateInfo, which takes a
// position.
BowHeroCreateInfo* GameNewManager::GetBowWithID(int bowID) {
  if (!dataPlayerCreated) return nullptr;
  for (BowHeroCreateInfo& b : dataPlayerCreated->bowHeroCreateList)
    if (b.bowId == bowID) return &b;
  return nullptr;
}

int GameNewManager::GetMaxLevelAllCharater() {
  if (!dataPlayerCreated) return 0;
  int best = 0;
  // Counted by hero id over the slot count: a hero id without a slot counts 0.
  for (int k = 0; k < dataPlayerCreated->NumberSlotCreated(); ++k)
    best = std::max(best, GetDataCreatePlayerInfo(k)->LvPlayer());
  return best;
}

int GameNewManager::GetMaxLevelAllBow() const {
  if (!dataPlayerCreated) return 0;
  int best = 0;
  for (const BowHeroCreateInfo& b : dataPlayerCreated->bowHeroCreateList)
    best = std::max(best, b.bowLevel);
  return best;
}

// Without a profile the ratio is 1, which leaves a multiplied amount unchanged.
int GameNewManager::GetRatioGold() {
  return dataPlayerCreated ? dataPlayerCreated->RatioGold() : 1;
}
int GameNewManager::GetRatioExp() {
  return dataPlayerCreated ? dataPlayerCreated->RatioExp() : 1;
}

int GameNewManager::GetHeroIndex(int heroId) const {
  if (heroId == -1 || !dataPlayerCreated) return -1;
  const auto& list = dataPlayerCreated->listPlayerCreated;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].idPlayer == heroId) return static_cast<int>(i);
  return -1;
}

// The reverse of GetHeroIndex; a position outside the list gives -1.
int GameNewManager::GetHeroId(int index) const {
  if (index < 0 || !dataPlayerCreated || index >= dataPlayerCreated->NumberSlotCreated()) return -1;
  return dataPlayerCreated->listPlayerCreated[index].idPlayer;
}

// ---- level trackers ----

HeroLevel& GameNewManager::GetHeroLevel(int heroId) {
  // Trackers are made on first use and kept behind unique_ptr, so a returned reference holds while
  // the map grows. It ends when LoadPlayerCreated clears the map.
  auto it = _characterLevel.find(heroId);
  if (it != _characterLevel.end()) return *it->second;
  const ObjectDataManager* tables = Tables();
  const HeroNew* hero = tables ? tables->GetHero(heroId) : nullptr;
  auto level =
      std::make_unique<HeroLevel>(heroId, hero ? hero->ListDataLevel() : std::vector<DataLevel>{});
  level->AddLevelChangeListener([this](LevelBase& sender, const LevelChangeEventArgs& args) {
    // The cast holds because this listener is attached only to the HeroLevel made above.
    LevelChange(static_cast<HeroLevel&>(sender), args);
  });
  level->postEvent = [this](EventID id, HeroLevel& sender) { PostEvent(this, id, &sender); };
  // Taken before the move, after which the local pointer is empty.
  HeroLevel& ref = *level;
  _characterLevel[heroId] = std::move(level);
  return ref;
}

HeroLevel& GameNewManager::HeroLv() {
  int id = heroId1();
  // The remembered tracker is used only while its hero is still the selected one, so changing the
  // hero needs no reset here.
  if (_heroLevel && _heroLevel->HeroId() == id) return *_heroLevel;
  _heroLevel = &GetHeroLevel(id == -1 ? heroId2() : id);
  return *_heroLevel;
}

// Brings a tracker's new level into both the slot and the hero's record, marks them for saving,
// and posts LevelUp last, so that listeners find the new level in place.
void GameNewManager::LevelChange(HeroLevel& sender, const LevelChangeEventArgs& args) {
  if (!dataPlayerCreated) return;
  DataCreatePlayerInfo* slot = GetDataCreatePlayerInfo(sender.HeroId());
  slot->_lvPlayer = sender.Lv();
  if (DataPlayer* d = slot->dataPlayer.get()) {
    d->_lvPlayer = sender.Lv();
    if (d->_bonusLevelUp <= 0) d->_bonusLevelUp = d->_lvPlayer + 1;
  }
  // Set once, from the highest hero: with records at levels 3 and 7 it becomes 8. The hero's
  // record was updated above, so its new level takes part.
  if (dataPlayerCreated->_bonusLevelUp <= 0) {
    for (const DataCreatePlayerInfo& s : dataPlayerCreated->listPlayerCreated)
      if (s.dataPlayer)
        dataPlayerCreated->_bonusLevelUp =
            std::max(dataPlayerCreated->_bonusLevelUp, s.dataPlayer->_lvPlayer + 1);
  }
  SaveDataPlayerCreated();
  SaveDataPlayer(sender.HeroId());
  PostEvent(this, EventID::LevelUp, args);
}

// ---- campaign progress ----

int GameNewManager::GetCurrentMission() const {
  return dataPlayerCreated ? dataPlayerCreated->currentMission : 0;
}

int GameNewManager::GetCurrentMap() const {
  return dataPlayerCreated ? dataPlayerCreated->currentMap : 0;
}

void GameNewManager::SetNewMission(int missionValue) {
  if (!dataPlayerCreated) return;
  DataCreatePlayer& p = *dataPlayerCreated;
  // Progress only moves forward within a map: a stage at or below the current one changes nothing,
  // so winning an old stage again cannot set the player back.
  if (p.currentMission >= missionValue) return;
  MapLevelManager* maps = MapLevelManager::Instance();
  // A campaign with shorter maps moves on after its own last stage: a stage that is not
  // there would be won without a round.
  const int stages = StagesOfMap(p.currentMap);
  // For a map of 7 stages, if the general limit is not lower, the stages are 0 to 6, and mission 7
  // leads to stage 0 of the next map.
  const int perMap = stages > 0 ? std::min(stages, CampaignLimits::MAX_STAGE_IN_MAP)
                                : CampaignLimits::MAX_STAGE_IN_MAP;
  int lastMap = CampaignLimits::MAX_MAP_VALUE;
  // Maps count from 0, so with five maps the last is 4, or less if the general limit is lower.
  if (maps && maps->data.NumberMap() > 0) lastMap = std::min(lastMap, maps->data.NumberMap() - 1);
  if (missionValue < perMap) {
    p.currentMission = missionValue;
  } else {
    p.currentMission = 0;
    // On the last map the number stays the same while the stage returns to 0, so that map begins
    // again. Stages beyond the end of a map are not carried over.
    p.currentMap = std::min(p.currentMap + 1, lastMap);
    if (maps) maps->data.processingMapId = p.currentMap;
  }
  // The level is checked first so that the line is not formatted for nothing.
  if (engine::Debug::minLevel <= engine::LogLevel::Info) {
    char line[48];
    std::snprintf(line, sizeof line, "Map: %d, stage: %d", p.currentMap, p.currentMission);
    engine::Debug::Log(line);
  }
  if (maps) {
    // The map manager gets the list and the stage before the call to DoneLevelStateGame, which
    // receives the new position and not the stage just won.
    maps->data.SetProgress(&p.listDataMap);
    maps->data.processingStageId = p.currentMission;
    maps->data.DoneLevelStateGame(TypeLevelMap::Normal, p.currentMap, p.currentMission, 0, 0, 0, 0);
  }
  SaveDataPlayerCreated();
  PostEvent(this, EventID::UpdateMission);
}

// Counts ten stages to a map: 37 gives map 3, stage 7. The position is neither limited nor saved
// here.
void GameNewManager::SetTestLevel(int newLevel) {
  if (!dataPlayerCreated) return;
  dataPlayerCreated->currentMap = newLevel / 10;
  dataPlayerCreated->currentMission = newLevel % 10;
}

// ---- for the battle ----

int GameNewManager::SelectedHeroLevel() {
  DataCreatePlayerInfo* slot = GetCurrentDataCreatePlayerInfo();
  return slot ? slot->LvPlayer() : 0;
}

int GameNewManager::SelectedEvolutionLevel() {
  DataCreatePlayerInfo* slot = GetCurrentDataCreatePlayerInfo();
  return slot ? slot->EvolutionLevel() : 0;
}

int GameNewManager::SelectedBowId() {
  BowHeroCreateInfo* bow = currentBowWearing();
  // -1 marks "no bow", because 0 is a usable bow id.
  return bow ? bow->bowId : -1;
}

int GameNewManager::SelectedBowLevel() {
  BowHeroCreateInfo* bow = currentBowWearing();
  return bow ? bow->bowLevel : 0;
}

int GameNewManager::GetStageGoldReward() const {
  MapLevelManager* maps = MapLevelManager::Instance();
  if (!maps) return 0;
  return maps->data.GetStageGoldReward(GetCurrentMap(), GetCurrentMission());
}

int GameNewManager::OnStageWon() {
  if (!dataPlayerCreated) return 0;
  // The gold of the stage just won, read before the campaign moves on.
  int gold = GetStageGoldReward();
  SetNewMission(GetCurrentMission() + 1);
  SaveDataPlayer();
  if (ResourcesUtil* store = ResourcesUtil::Instance())
    store->AddResource(TypeResources::Resources, static_cast<int>(TypeResourcesValue::Gold), gold,
                       true);
  return gold;
}

// ---- saving ----

void GameNewManager::SaveDataPlayerCreated() {
  if (dataPlayerCreated) {
    // Counts requests, not writes: three saves in one deferred frame add 3 but lead to a single
    // write.
    ++profileSaves_;
    profileChanged_ = true;
  }
  // The account is marked along with the profile, and this call also does the writing when nothing
  // is deferred.
  SaveDataAccount();
}

void GameNewManager::SaveDataAccount() {
  if (dataAccount) accountChanged_ = true;
  // While the store defers, the mark is enough, because the hook set in Awake writes the records
  // at the commit.
  if (!PlayerPrefs::deferred()) WriteChangedRecords();
}

void GameNewManager::SaveDataPlayer() {
  DataPlayer* d = currentDataPlayer();
  if (!d) return;
  // The resource store saves into the player data first, so that the record written holds its
  // current values.
  if (!ResourcesUtil::IsNull())
    if (ResourcesUtil* store = ResourcesUtil::Instance()) store->SaveToPlayerData();
  const int index = GetHeroIndex(heroId1());
  // The slot needs no check: currentDataPlayer found a record through the same position.
  MarkSlotChanged(index, dataPlayerCreated->GetSlot(index)->dataPlayer);
  if (!PlayerPrefs::deferred()) WriteChangedRecords();
}

void GameNewManager::SaveDataPlayer(int heroId) {
  // A negative id means the selected hero. For a given id, the resource store is not asked to
  // write back first.
  if (heroId < 0) {
    SaveDataPlayer();
    return;
  }
  if (!dataPlayerCreated) return;
  DataCreatePlayerInfo* slot = dataPlayerCreated->FindSlotByHeroId(heroId);
  if (!slot || !slot->dataPlayer) return;
  MarkSlotChanged(slot->indexCreate, slot->dataPlayer);
  if (!PlayerPrefs::deferred()) WriteChangedRecords();
}

void GameNewManager::MarkSlotChanged(int index, std::shared_ptr<DataPlayer> record) {
  // The list stays sorted by slot, and a slot marked twice keeps one entry with the latest record.
  // With 0 and 2 marked, 1 goes between them. The shared pointer keeps the record alive until it
  // is written.
  auto it = std::lower_bound(changedSlots_.begin(), changedSlots_.end(), index,
                             [](const auto& entry, int i) { return entry.first < i; });
  if (it != changedSlots_.end() && it->first == index)
    it->second = std::move(record);
  else
    changedSlots_.emplace(it, index, std::move(record));
}

// Does nothing when nothing is marked, so it can be called at any point as a flush.
void GameNewManager::WriteChangedRecords() {
  // The hero first, then the profile and the account, as a save always wrote them.
  for (const auto& [index, record] : changedSlots_) ProfileStore::SaveSlotData(index, *record);
  changedSlots_.clear();
  if (profileChanged_ && dataPlayerCreated) {
    // The resource store saves into the profile before the profile is turned into text; the other
    // way round, the text would hold older amounts.
    if (!ResourcesUtil::IsNull())
      if (ResourcesUtil* store = ResourcesUtil::Instance())
        store->SavePlayerCreatePlayer(*dataPlayerCreated);
    ProfileStore::SaveUserData(*dataPlayerCreated);
  }
  profileChanged_ = false;
  if (accountChanged_ && dataAccount) ProfileStore::SaveDataAccount(*dataAccount);
  accountChanged_ = false;
}

void GameNewManager::SaveDataToLocal(int heroId) {
  SaveDataPlayerCreated();
  SaveDataPlayer(heroId);
}

// ---- counters of an earlier version ----

void GameNewManager::ConvertGameCounter() {
  UserAchievementData& ach = dataAccount->achievementData;
  // The conversion runs once per account. A second run would replace newer counters with the old
  // ones.
  if (ach.allTimeCounterData.isConvert) return;
  if (PlayerPrefs::HasKey(kOldAchievementKey)) {
    OldAchievementData old;
    if (engine::FromJson(PlayerPrefs::GetString(kOldAchievementKey), old)) {
      // The converted ids replace the list and are not merged with it. This happens only after the
      // old text was read, so an unreadable one leaves the list as it is.
      ach.achievementClaimed.clear();
      for (size_t i = 0; i < old.achievementPrefs.size(); ++i)
        if (old.achievementPrefs[i].isRewarded)
          ach.achievementClaimed.push_back(static_cast<int>(i));
    } else {
      engine::Debug::LogError(std::string("unreadable ") + kOldAchievementKey + "; not converted");
    }
  }
  const auto& slots = dataPlayerCreated->listPlayerCreated;
  if (slots.empty()) {
    ach.allTimeCounterData = AllTimeCounterData{};
  } else {
    bool first = true;
    // Bounded by the slots there are, whatever number the last one claims.
    const int last = std::min(slots.back().indexCreate, static_cast<int>(slots.size()));
    for (int i = 0; i < last; ++i) {
      std::string key = "player_" + std::to_string(i) + "_AllTimeCounterData";
      if (!PlayerPrefs::HasKey(key)) continue;
      // Read into a local first, so a broken text cannot spoil the totals; the loop goes on with
      // the next one.
      AllTimeCounterData counter;
      if (!engine::FromJson(PlayerPrefs::GetString(key), counter)) {
        engine::Debug::LogError("unreadable " + key + "; not converted");
        continue;
      }
      // The first counter found replaces what the account held, and the later ones are added to
      // it.
      if (first)
        ach.allTimeCounterData = counter;
      else
        ach.AddCounter(counter);
      first = false;
    }
  }
  // Must come last, since the assignments above replace the whole counter record, this flag
  // included.
  ach.allTimeCounterData.isConvert = true;
}

// ---- timers and device policies ----

engine::Routine GameNewManager::MinuteTicks() {
  for (;;) {
    // The wait comes first, so a minute counts only once it has fully passed. The continue below
    // returns to this wait, so a skipped minute does not make the loop spin.
    co_await engine::WaitForSeconds{60};
    // Minutes spent trying out a hero are not counted.
    if (!dataAccount || isTryingHero) continue;
    ++dataAccount->achievementData.allTimeCounterData.totalPlayedTimeMinutes;
    SaveDataAccount();
  }
}

void GameNewManager::StartTimeSlotPlay() {
  // Stops a running timer first; two at once would count each minute twice.
  StopTimeSlotPlay();
  minuteTimer_ = StartCoroutine(MinuteTicks());
  minuteTimerRunning_ = true;
}

void GameNewManager::StopTimeSlotPlay() {
  // The flag tells whether the handle belongs to a started timer, so stopping twice, or before any
  // start, does nothing.
  if (minuteTimerRunning_) StopCoroutine(minuteTimer_);
  minuteTimerRunning_ = false;
}

int GameNewManager::FrameRateForCpu(int mhz) {
  // The product is formed in 64 bits so that a large value cannot overflow. A processor at exactly
  // MinCpuSpeed gets BaseMinFrameRate, and faster ones get proportionally more up to the maximum.
  int f = static_cast<int>(static_cast<long long>(mhz) * BaseMinFrameRate / MinCpuSpeed);
  return std::clamp(f, BaseMinFrameRate, BaseMaxFrameRate);
}

// Keeps speed per second the same at any frame rate, relative to 30 frames. A rate of 60 gives the
// multipliers 0.5 and 1 and a fixed step of 0.02 s; 30 gives 1, 2 and 0.04 s. The rate must not be
// 0, as it is a divisor.
void GameNewManager::SetFrameRate(int rate) {
  engine::Application::targetFrameRate = rate;
  SpeedMultiflier = 30.f / static_cast<float>(rate);
  DoubleSpeedMultiflier = 2 * SpeedMultiflier;
  engine::Time::fixedDeltaTime = SpeedMultiflier * 0.04f;
}

int GameNewManager::ProcessorFrequencyMHz() {
  {
    std::ifstream in("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq");
    long long khz = 0;
    // The kernel gives this value in kHz, so 2400000 becomes 2400. If the file is missing or holds
    // no positive number, the search goes on below.
    if (in >> khz && khz > 0) return static_cast<int>(khz / 1000);
  }
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  double best = 0;
  while (std::getline(in, line)) {
    // rfind with position 0 tests only the start of the line.
    if (line.rfind("cpu MHz", 0) != 0) continue;
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::istringstream value(line.substr(colon + 1));
    double mhz = 0;
    // Cores may report different speeds, so the highest one counts; a value that cannot be read is
    // passed over.
    if (value >> mhz) best = std::max(best, mhz);
  }
  // Stays 0 when neither source tells a speed, which Start takes as unknown.
  return static_cast<int>(best);
}
