#include "profile/ProfileStore.hpp"

#include <algorithm>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace {

using engine::PlayerPrefs;

// Keys whose unreadable text could not be set aside: writing them would lose it.
std::set<std::string, std::less<>>& Refused() {
  static std::set<std::string, std::less<>> keys;
  return keys;
}

bool Write(std::string_view key, std::string_view text) {
  if (Refused().count(key)) {
    engine::Debug::LogError("not saving " + std::string(key) +
                            ": its earlier text could not be kept aside");
    return false;
  }
  return PlayerPrefs::SetString(key, text);
}

// A record's text, written into a buffer every save reuses: saving the same records frame
// after frame allocates nothing once the buffer has grown to their size.
template <class T>
bool WriteRecord(std::string_view key, const T& record) {
  thread_local std::string text;
  engine::ToJson(record, text);
  return Write(key, text);
}

// "dataPlayerObscured" + slot, in a reused buffer.
std::string_view SlotKeyView(int slotId) {
  thread_local std::string key;
  key.assign(ProfileStore::kSlotKeyPrefix);
  engine::json_detail::AppendInteger(key, slotId);
  return key;
}

// Copies a text under a free backup key before anything may overwrite it; the key
// written, or empty when it could not be kept (then `key` is refused for writing).
std::string KeepCopy(const std::string& key, const std::string& text) {
  std::string backup = key + ProfileStore::kCorruptSuffix;
  for (int n = 2; PlayerPrefs::HasKey(backup) && PlayerPrefs::GetAsText(backup) != text; ++n)
    backup = key + ProfileStore::kCorruptSuffix + std::to_string(n);
  if (PlayerPrefs::SetString(backup, text)) return backup;
  Refused().insert(key);
  return {};
}

// Keeps an unreadable text aside; the record then starts from its defaults.
void SetAside(const std::string& key, const std::string& text, const std::string& error,
              ProfileStore::LoadReport* report) {
  std::string backup = KeepCopy(key, text);
  if (!backup.empty()) {
    engine::Debug::LogError("saved data under " + key + " could not be read (" +
                            engine::ShortText(error) + "); kept it under " + backup +
                            " and started that record afresh");
  } else {
    engine::Debug::LogError("saved data under " + key + " could not be read (" +
                            engine::ShortText(error) +
                            ") nor copied aside; it will not be overwritten");
  }
  if (report) {
    report->corrupt = true;
    report->backupKey = backup;
  }
}

// Reads `key` into `record`; false when it is missing or unreadable (set aside). A value
// of another kind or an empty text is damage, not absence: it must not pass for a new
// player.
template <class T>
bool Load(const std::string& key, T& record, ProfileStore::LoadReport* report) {
  const PlayerPrefs::Kind kind = PlayerPrefs::KindOf(key);
  if (kind == PlayerPrefs::Kind::None) return false;
  if (kind != PlayerPrefs::Kind::Text) {
    SetAside(key, PlayerPrefs::GetAsText(key).value_or(""), "stored as a number, not a text",
             report);
    return false;
  }
  std::string text = PlayerPrefs::GetString(key);
  if (text.empty()) {
    SetAside(key, text, "the stored text is empty", report);
    return false;
  }
  T parsed;
  std::string error;
  engine::JsonReadIssues issues;
  if (!engine::FromJson(text, parsed, &error, &issues)) {
    SetAside(key, text, error, report);
    return false;
  }
  if (!issues.empty()) {
    // One bad field costs that field only; the raw text stays for whoever looks into it.
    std::string backup = KeepCopy(key, text);
    std::string list;
    const size_t shown = std::min<size_t>(issues.fields.size(), 8);
    for (size_t i = 0; i < shown; ++i)
      list += (i ? ", " : "") + engine::ShortText(issues.fields[i], 80);
    if (issues.fields.size() > shown)
      list += " and " + std::to_string(issues.fields.size() - shown) + " more";
    engine::Debug::LogError(
        "saved data under " + key + ": unreadable field(s) " + list +
        " took their defaults; the rest was kept" +
        (backup.empty() ? std::string() : "; the text is kept under " + backup));
    if (report) {
      report->fieldsReset = true;
      report->backupKey = backup;
      report->resetFields = issues.fields;
    }
  }
  record = std::move(parsed);
  if (report) report->found = true;
  return true;
}

}  // namespace

bool ProfileStore::SaveUserData(const DataCreatePlayer& data) {
  return WriteRecord(kDataCreatePlayerKey, data);
}

bool ProfileStore::SaveDataAccount(const DataAccount& data) {
  return WriteRecord(kDataAccountKey, data);
}

bool ProfileStore::SaveSlotData(int slotId, std::string_view value) {
  return Write(SlotKeyView(slotId), value);
}

bool ProfileStore::SaveSlotData(std::string_view key, std::string_view value) {
  return Write(key, value);
}

bool ProfileStore::SaveSlotData(int slotId, const DataPlayer& data) {
  return WriteRecord(SlotKeyView(slotId), data);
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
  // Only a missing record (or an empty one left beside an older key) is migrated.
  const PlayerPrefs::Kind kind = PlayerPrefs::KindOf(key);
  const bool empty = kind == PlayerPrefs::Kind::Text && PlayerPrefs::GetString(key).empty();
  if (kind == PlayerPrefs::Kind::None ||
      (empty && PlayerPrefs::KindOf(OldSlotKey(slotId)) != PlayerPrefs::Kind::None)) {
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
