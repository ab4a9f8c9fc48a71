#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "profile/DataAccount.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "profile/DataPlayer.hpp"

/// The only code that reads and writes the profile keys of the preference store. Each
/// save is one write, durable when it returns.
///
/// A stored value that is present but cannot be read (not JSON, not an object, empty, or
/// stored as a number) is never overwritten unseen: it is first copied to the key followed
/// by ".corrupt" (".corrupt2", … when that is taken), an error is logged and the record
/// starts from its defaults. A record whose text reads but has fields that do not (a
/// number of the wrong type or beyond its range) keeps every other field; those take
/// their defaults, are logged, and the raw text is copied aside the same way. If a copy
/// cannot be made, later saves to that key are refused for the rest of the run.
class ProfileStore {
 public:
  static constexpr const char* kDataCreatePlayerKey = "dataCreatePlayerObscured";
  static constexpr const char* kDataAccountKey = "dataAccountObscured";
  static constexpr const char* kSlotKeyPrefix = "dataPlayerObscured";
  static constexpr const char* kOldSlotKeyPrefix = "dataPlayer";
  static constexpr const char* kCorruptSuffix = ".corrupt";

  /// How a load went.
  struct LoadReport {
    bool found = false;        // a readable stored text was used
    bool corrupt = false;      // a stored text could not be read and was set aside
    bool fieldsReset = false;  // read, but some fields could not be and took defaults
    std::string backupKey;     // where the unreadable text was kept
    std::vector<std::string> resetFields;  // paths of the fields that took defaults
  };

  static std::string SlotKey(int slotId) { return kSlotKeyPrefix + std::to_string(slotId); }
  static std::string OldSlotKey(int slotId) { return kOldSlotKeyPrefix + std::to_string(slotId); }

  static bool SaveUserData(const DataCreatePlayer& data);
  static bool SaveDataAccount(const DataAccount& data);
  /// Writes `value` under "dataPlayerObscured" + slotId.
  static bool SaveSlotData(int slotId, std::string_view value);
  static bool SaveSlotData(std::string_view key, std::string_view value);
  static bool SaveSlotData(int slotId, const DataPlayer& data);

  /// The stored account-wide record, or a default one (report.found false).
  static DataCreatePlayer LoadDataCreatePlayer(LoadReport* report = nullptr);
  /// The stored account records, or default ones (report.found false).
  static DataAccount LoadDataAccount(LoadReport* report = nullptr);
  /// The record of slot N; an older "dataPlayer" + N text is moved to the current key.
  static DataPlayer LoadDataPlayer(int slotId, LoadReport* report = nullptr);

  /// Forgets the keys refused for writing (tests open a fresh store each time).
  static void ResetForTests();
};
