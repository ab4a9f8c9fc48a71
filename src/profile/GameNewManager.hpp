#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "foundation/SingletonMonoDontDestroy.hpp"
#include "profile/DataAccount.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "progression/HeroLevel.hpp"

/// The data manager: owns the live profile, loads and converts it at start, keeps the
/// selected hero and bow, tracks hero levels, advances the campaign after a win and saves.
/// Every other part of the game reaches the profile through it.
class GameNewManager : public SingletonMonoDontDestroy<GameNewManager> {
 public:
  static constexpr const char* kTypeName = "GameNewManager";
  static constexpr const char* kHeroId1Key = "HeroId1";
  static constexpr const char* kHeroId2Key = "HeroId2";
  static constexpr const char* kCurrentBowKey = "CurrentBowID";
  /// 1 once the first launch has passed the loading screen (written by that screen).
  static constexpr const char* kFirstTimeKey = "FirstTime";
  static constexpr const char* kOldAchievementKey = "player_0_AchievementData";
  static constexpr const char* kAccountMissingNotice = "Not found data account!";
  static constexpr const char* kCorruptNotice =
      "Some saved progress could not be read. A copy was kept and that part starts afresh.";

  static constexpr int BaseMinFrameRate = 30;
  static constexpr int BaseMaxFrameRate = 60;
  static constexpr int MinCpuSpeed = 1100;
  static inline float SpeedMultiflier = 1;
  static inline float DoubleSpeedMultiflier = 2;

  /// The live profile; null until LoadPlayerCreated.
  std::unique_ptr<DataCreatePlayer> dataPlayerCreated;
  std::unique_ptr<DataAccount> dataAccount;

  bool isTryingHero = false;
  bool isFirstGame = false;
  bool isTest = false;
  engine::Ref<engine::GameObject> debug;
  /// The daily quests at load: told whether new quests must be made first, then start.
  std::function<void(bool createNewQuests)> questStart;
  /// Told of the account's fields that could not be read (they took defaults), right
  /// after the account loads, so their owners can mend what depends on them.
  std::function<void(DataAccount&, const std::vector<std::string>& resetFields)> accountRepair;

  // Loading and set-up.
  /// Loads, converts and saves the whole profile. A profile without any hero (first
  /// launch, a reset or an unreadable record) gets the first hero and bow at once.
  void LoadPlayerCreated();
  /// Hero 0 and the first bow, each only when the profile has no hero / bow yet.
  void LoadFirstTime();
  /// Selects the hero slot at that position and prepares the map progress.
  void SelectPlayerStartGame(int slotIndex);
  /// LoadPlayerCreated, then SelectStoredHero, in one transaction.
  void StartUp();
  /// Selects the stored hero (the first slot when the stored one has none).
  void SelectStoredHero();
  /// Makes sure the slot at that position has a progress record, then selects it.
  void LoadDataPlayer(int heroIndex);
  /// Removes duplicate stage records and hands the progress to the map manager.
  void LoadDataMap();
  /// One difficulty record per defined map when there are none.
  void LoadDataBaseOfMap();
  bool IsLoaded() const { return dataPlayerCreated != nullptr; }

  // Heroes and bows.
  int heroId1();
  void SetHeroId1(int heroId);
  int heroId2();
  int CurrentBowId() const;
  void SetCurrentBowId(int bowSlot);
  BowHeroCreateInfo* currentBowWearing();
  DataPlayer* currentDataPlayer();
  /// The record of the slot at that position, or null.
  DataPlayer* GetDataPlayer(int index);
  /// The slot of that hero; a detached placeholder (hero 99) when it has none; null
  /// without a profile.
  DataCreatePlayerInfo* GetDataCreatePlayerInfo(int heroId);
  DataCreatePlayerInfo* GetCurrentDataCreatePlayerInfo() {
    return GetDataCreatePlayerInfo(heroId1());
  }
  void CreateHero(int heroId, const std::string& heroName);
  /// Appends a bow slot; callers save.
  void CreateHeroBow(int bowID);
  BowHeroCreateInfo* GetBowHeroCreateInfo(int bowCreateIndex);
  BowHeroCreateInfo* GetBowWithID(int bowID);
  int GetMaxLevelAllCharater();
  int GetMaxLevelAllBow() const;
  int GetRatioGold();
  int GetRatioExp();
  /// Position of the first slot of that hero id, -1 for -1 or none.
  int GetHeroIndex(int heroId) const;
  /// Hero id of the slot at that position, -1 for -1 or past the end.
  int GetHeroId(int index) const;

  // Level trackers.
  HeroLevel& GetHeroLevel(int heroId);
  HeroLevel& HeroLv();
  void LevelChange(HeroLevel& sender, const LevelChangeEventArgs& args);

  // Campaign progress.
  int GetCurrentMission() const;
  int GetCurrentMap() const;
  int GetFloorLevelOnUI() const { return GetCurrentMap() * 10 + GetCurrentMission() + 1; }
  /// After a win: the next stage (the first of the next map after stage 9, the map index
  /// stopping at 7), recorded as reached, then saved. A value not past the current stage
  /// does nothing.
  void SetNewMission(int missionValue);
  void SetTestLevel(int newLevel);

  // For the battle.
  int SelectedHeroId() { return heroId1(); }
  int SelectedHeroLevel();
  int SelectedEvolutionLevel();
  /// The bow id of the worn bow slot; -1 when there is none.
  int SelectedBowId();
  int SelectedBowLevel();
  /// Gold the current stage pays: the gold of its Normal entry; 0 when it is not defined.
  int GetStageGoldReward() const;
  /// The win: advances one stage and saves, saves the hero, and pays the won stage's gold
  /// through the resource store. Returns the gold paid.
  int OnStageWon();

  // Saving.
  void SaveDataPlayerCreated();
  void SaveDataAccount();
  void SaveDataPlayer();
  void SaveDataPlayer(int heroId);
  void SaveDataToLocal(int heroId);
  /// How many times the account-wide record has been saved this run.
  int profileSaves() const { return profileSaves_; }
  /// Turns the records saved since the last commit into text, once each (the store's
  /// commit hook; a save while the store defers writes only marks its record).
  void WriteChangedRecords();

  // Notices for the player.
  /// True once a stored text could not be read during this run (it was kept aside).
  bool corruptDataFound() const { return corruptDataFound_; }
  /// Messages to show the player, each once: taking them empties the list.
  std::vector<std::string> TakeNotices();

  // Timers and device policies.
  void StartTimeSlotPlay();
  void StopTimeSlotPlay();
  /// Processor MHz × 30 / 1100, kept within 30 … 60.
  static int FrameRateForCpu(int mhz);
  /// Applies a frame rate: target rate, speed multipliers and the fixed physics step.
  static void SetFrameRate(int rate);
  /// The processor's highest frequency in MHz; 0 when it cannot be read.
  static int ProcessorFrequencyMHz();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ConvertGameCounter();
  std::shared_ptr<DataPlayer> NewDataPlayerFor(const DataCreatePlayerInfo& slot) const;
  void Notice(const std::string& text);
  void NoteCorrupt(const std::string& backupKey);
  engine::Routine MinuteTicks();

  int _heroId1 = -1;
  int _heroId2 = -1;
  HeroLevel* _heroLevel = nullptr;
  std::map<int, std::unique_ptr<HeroLevel>> _characterLevel;
  DataCreatePlayerInfo placeholderSlot_;
  engine::RoutineId minuteTimer_{};
  bool minuteTimerRunning_ = false;
  int profileSaves_ = 0;
  int commitHook_ = 0;
  bool profileChanged_ = false;
  bool accountChanged_ = false;
  // By stored slot number, ascending; a list that keeps its room, so marking a hero changed
  // every frame allocates nothing.
  std::vector<std::pair<int, std::shared_ptr<DataPlayer>>> changedSlots_;
  void MarkSlotChanged(int index, std::shared_ptr<DataPlayer> record);
  bool corruptDataFound_ = false;
  bool corruptNoticeGiven_ = false;
  std::vector<std::string> notices_;
};
