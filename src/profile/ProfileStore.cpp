#include "profile/ProfileStore.hpp"

#include <set>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace {

using engine::PlayerPrefs;

// Keys whose unreadable text could not be set aside: writing them would lose it.
std::set<std::string>& Refused() {
  static std::set<std::string> keys;
  return keys;
}

bool Write(const std::string& key, std::string_view text) {
  if (Refused().count(key)) {
    engine::Debug::LogError("not saving " + key + ": its earlier text could not be kept aside");
    return false;
  }
  return PlayerPrefs::SetString(key, text);
}

// Keeps an unreadable text under a free backup key before anything may overwrite it.
void SetAside(const std::string& key, const std::string& text, const std::string& error,
              ProfileStore::LoadReport* report) {
  std::string backup = key + ProfileStore::kCorruptSuffix;
  for (int n = 2; PlayerPrefs::HasKey(backup) && PlayerPrefs::GetString(backup) != text; ++n)
    backup = key + ProfileStore::kCorruptSuffix + std::to_string(n);
  bool kept = PlayerPrefs::SetString(backup, text);
  if (kept) {
    engine::Debug::LogError("saved data under " + key + " could not be read (" + error +
                            "); kept it under " + backup + " and started that record afresh");
  } else {
    Refused().insert(key);
    engine::Debug::LogError("saved data under " + key + " could not be read (" + error +
                            ") nor copied aside; it will not be overwritten");
    backup.clear();
  }
  if (report) {
    report->corrupt = true;
    report->backupKey = backup;
  }
}

// Reads `key` into `record`; false when it is missing, empty or unreadable (set aside).
template <class T>
bool Load(const std::string& key, T& record, ProfileStore::LoadReport* report) {
  std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) return false;
  T parsed;
  std::string error;
  if (!engine::FromJson(text, parsed, &error)) {
    SetAside(key, text, error, report);
    return false;
  }
  record = std::move(parsed);
  if (report) report->found = true;
  return true;
}

}  // namespace

bool ProfileStore::SaveUserData(const DataCreatePlayer& data) {
  return Write(kDataCreatePlayerKey, engine::ToJson(data));
}

bool ProfileStore::SaveDataAccount(const DataAccount& data) {
  return Write(kDataAccountKey, engine::ToJson(data));
}

bool ProfileStore::SaveSlotData(int slotId, std::string_view value) {
  return Write(SlotKey(slotId), value);
}

bool ProfileStore::SaveSlotData(std::string_view key, std::string_view value) {
  return Write(std::string(key), value);
}

bool ProfileStore::SaveSlotData(int slotId, const DataPlayer& data) {
  return Write(SlotKey(slotId), engine::ToJson(data));
}

DataCreatePlayer ProfileStore::LoadDataCreatePlayer(LoadReport* report) {
  DataCreatePlayer data;
  Load(kDataCreatePlayerKey, data, report);
  return data;
}

DataAccount ProfileStore::LoadDataAccount(LoadReport* report) {
  DataAccount data;
  Load(kDataAccountKey, data, report);
  return data;
}

DataPlayer ProfileStore::LoadDataPlayer(int slotId, LoadReport* report) {
  DataPlayer data;
  LoadReport local;
  const std::string key = SlotKey(slotId);
  if (PlayerPrefs::GetString(key).empty()) {
    const std::string oldKey = OldSlotKey(slotId);
    if (Load(oldKey, data, &local)) {
      // The old key goes only once the record is safe under the new one.
      if (SaveSlotData(slotId, data)) PlayerPrefs::DeleteKey(oldKey);
    } else if (local.corrupt && !local.backupKey.empty()) {
      // Its text is kept aside; left in place it would be found broken at every launch.
      PlayerPrefs::DeleteKey(oldKey);
    }
  } else {
    Load(key, data, &local);
  }
  if (report) *report = local;
  return data;
}

void ProfileStore::ResetForTests() {
  Refused().clear();
}
