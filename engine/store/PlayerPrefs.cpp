#include "engine/store/PlayerPrefs.hpp"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <map>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The stored type tag: a value read as another type gives the caller's default.
enum ValueType : int { kText = 0, kInt = 1, kFloat = 2 };

enum class OpenResult { Ok, Damaged, ReadOnly, Unusable };

struct Store {
  sqlite3* db = nullptr;
  sqlite3_stmt* get = nullptr;
  sqlite3_stmt* set = nullptr;
  sqlite3_stmt* has = nullptr;
  sqlite3_stmt* del = nullptr;
  sqlite3_stmt* delAll = nullptr;
  sqlite3_stmt* begin = nullptr;
  sqlite3_stmt* commit = nullptr;
  sqlite3_stmt* rollback = nullptr;
  bool memory = false;
  fs::path file;
  fs::path recovered;
};

// One change waiting for the next commit. Once committed, an entry stays (not waiting) so
// the next change of the same key reuses it and its text's room: a frame that saves the
// same records again allocates nothing.
struct Pending {
  bool waiting = true;
  bool erase = false;
  ValueType type = kText;
  std::string text;
  int64_t integer = 0;
  double real = 0;
};

std::mutex g_mutex;
Store g;
bool g_warnedUnopened = false;
bool g_deferred = false;
bool g_pendingDeleteAll = false;  // applied before the waiting changes
std::map<std::string, Pending, std::less<>> g_pending;
bool g_anyWaiting = false;
// Past this many kept entries, the ones not waiting are dropped at a commit.
constexpr size_t kKeptEntries = 64;
int64_t g_transactions = 0;
int g_nextHookId = 1;
std::vector<std::pair<int, std::function<void()>>> g_hooks;
// Only the thread that runs the frame loop commits; hooks must not re-enter a commit.
bool g_inHooks = false;

// Clears a kept statement after use so it holds no lock and no stale binding.
struct StatementUse {
  sqlite3_stmt* s;
  ~StatementUse() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

const char* Data(std::string_view v) {
  return v.data() ? v.data() : "";
}

void BindText(sqlite3_stmt* s, int index, std::string_view v) {
  sqlite3_bind_text64(s, index, Data(v), v.size(), SQLITE_STATIC, SQLITE_UTF8);
}

OpenResult Classify(int rc) {
  switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
      return OpenResult::Damaged;
    case SQLITE_READONLY:
      return OpenResult::ReadOnly;
    default:
      return OpenResult::Unusable;
  }
}

std::string Why(sqlite3* db, int rc) {
  const char* msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return msg ? msg : sqlite3_errstr(rc);
}

void Finalize(Store& s) {
  for (sqlite3_stmt** st :
       {&s.get, &s.set, &s.has, &s.del, &s.delAll, &s.begin, &s.commit, &s.rollback}) {
    sqlite3_finalize(*st);
    *st = nullptr;
  }
}

// Creates the table and the kept statements. A failure here on an existing file means
// it is a database, but not one of ours.
OpenResult Prepare(sqlite3* db, Store& s, std::string* why) {
  const char* schema =
      "CREATE TABLE IF NOT EXISTS prefs ("
      "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
  int rc = sqlite3_exec(db, schema, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    *why = Why(db, rc);
    return Classify(rc);
  }
  struct {
    sqlite3_stmt** out;
    const char* sql;
  } statements[] = {
      {&s.get, "SELECT type, value FROM prefs WHERE key = ?1"},
      {&s.set,
       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&s.has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&s.del, "DELETE FROM prefs WHERE key = ?1"},
      {&s.delAll, "DELETE FROM prefs"},
      {&s.begin, "BEGIN IMMEDIATE"},
      {&s.commit, "COMMIT"},
      {&s.rollback, "ROLLBACK"},
  };
  for (auto& st : statements) {
    rc = sqlite3_prepare_v3(db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.out, nullptr);
    if (rc != SQLITE_OK) {
      *why = "not a preference store (" + Why(db, rc) + ")";
      Finalize(s);
      return rc == SQLITE_ERROR ? OpenResult::Damaged : Classify(rc);
    }
  }
  return OpenResult::Ok;
}

// Reads every page, so garbage, a wrong header or a truncated file is caught now rather
// than at some later write.
OpenResult Check(sqlite3* db, std::string* why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  OpenResult result = OpenResult::Ok;
  if (rc == SQLITE_ROW) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!text || std::strcmp(text, "ok") != 0) {
      *why = std::string("damaged database (") + (text ? text : "no report") + ")";
      result = OpenResult::Damaged;
    }
  } else {
    *why = Why(db, rc);
    result = Classify(rc);
  }
  sqlite3_finalize(st);
  return result;
}

// A database with a "prefs" table of another shape is someone else's file.
OpenResult CheckSchema(sqlite3* db, std::string* why) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(
      db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", -1, &st, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc == SQLITE_DONE) return OpenResult::Ok;  // no table yet: it is made below
  if (rc != SQLITE_ROW) {
    *why = Why(db, rc);
    return Classify(rc);
  }
  st = nullptr;
  rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &st, nullptr);
  sqlite3_finalize(st);
  if (rc == SQLITE_OK) return OpenResult::Ok;
  *why = "not a preference store (" + Why(db, rc) + ")";
  return rc == SQLITE_ERROR ? OpenResult::Damaged : Classify(rc);
}

OpenResult OpenFile(const fs::path& file, Store& s, std::string* why) {
  std::error_code ec;
  bool existed = fs::exists(file, ec);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *why = Why(db, rc);
    sqlite3_close(db);
    return OpenResult::Unusable;
  }
  // Another copy of the game may be writing; wait for it rather than fail.
  sqlite3_busy_timeout(db, 2000);
  // Until the file has passed the checks, closing must not fold a log into it.
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  OpenResult result = OpenResult::Ok;
  if (existed) result = Check(db, why);
  if (existed && result == OpenResult::Ok) result = CheckSchema(db, why);
  if (result == OpenResult::Ok && sqlite3_db_readonly(db, "main") == 1) {
    *why = "the file is read-only";
    result = OpenResult::ReadOnly;
  }
  if (result == OpenResult::Ok) {
    // WAL: a commit appends to the log, and FULL syncs it on every commit, so each write
    // is on disk when the call returns and a torn write never harms earlier ones.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
      const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      if (!mode || std::strcmp(mode, "wal") != 0)
        Debug::LogWarning("PlayerPrefs: " + file.string() + " cannot use WAL; journal mode is " +
                          (mode ? mode : "unknown"));
    } else {
      *why = Why(db, rc);
      result = Classify(rc);
    }
    sqlite3_finalize(st);
  }
  if (result == OpenResult::Ok) {
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      *why = Why(db, rc);
      result = Classify(rc);
    }
  }
  if (result == OpenResult::Ok) {
    result = Prepare(db, s, why);
    if (result == OpenResult::Damaged) {
      // Only blame the file when the same statements work on an empty store.
      sqlite3* probe = nullptr;
      Store scratch;
      std::string ignored;
      if (sqlite3_open(":memory:", &probe) != SQLITE_OK ||
          Prepare(probe, scratch, &ignored) != OpenResult::Ok)
        result = OpenResult::Unusable;
      Finalize(scratch);
      sqlite3_close(probe);
    }
  }
  if (result == OpenResult::ReadOnly) {
    // Keep the player's values readable this session without writing to the file.
    sqlite3* mem = nullptr;
    if (sqlite3_open(":memory:", &mem) == SQLITE_OK) {
      if (sqlite3_backup* b = sqlite3_backup_init(mem, "main", db, "main")) {
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
      }
      Finalize(s);
      sqlite3_close(db);
      std::string ignored;
      if (Prepare(mem, s, &ignored) == OpenResult::Ok) {
        s.db = mem;
        s.memory = true;
        return result;
      }
      Finalize(s);
      sqlite3_close(mem);
      return result;
    }
    sqlite3_close(mem);
  }
  if (result != OpenResult::Ok) {
    Finalize(s);
    sqlite3_close(db);
    return result;
  }
  sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  s.db = db;
  s.file = file;
  s.memory = false;
  return OpenResult::Ok;
}

bool OpenMemory(Store& s) {
  sqlite3* db = nullptr;
  if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
    Debug::LogError("PlayerPrefs: cannot create an in-memory store");
    sqlite3_close(db);
    return false;
  }
  std::string why;
  if (Prepare(db, s, &why) != OpenResult::Ok) {
    Debug::LogError("PlayerPrefs: cannot create an in-memory store: " + why);
    sqlite3_close(db);
    return false;
  }
  s.db = db;
  s.memory = true;
  s.file.clear();
  return true;
}

void CloseStore(Store& s) {
  Finalize(s);
  if (s.db) {
    int rc = sqlite3_close(s.db);
    if (rc != SQLITE_OK) Debug::LogError("PlayerPrefs: closing the store failed: " + Why(s.db, rc));
  }
  s.db = nullptr;
  s.memory = false;
  s.file.clear();
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// Renames the damaged file and its side files to a free "<file>.bad-<UTC time>" name.
// Returns the new name of the main file, or empty when anything could not be moved.
fs::path KeepAside(const fs::path& file, std::string* why) {
  std::error_code ec;
  std::string base = file.string() + ".bad-" + UtcStamp();
  fs::path kept = base;
  for (int n = 2; fs::exists(kept, ec) || fs::exists(kept.string() + "-wal", ec); ++n)
    kept = base + "-" + std::to_string(n);
  fs::rename(file, kept, ec);
  if (ec) {
    *why = "cannot rename it: " + ec.message();
    return {};
  }
  for (const char* side : {"-wal", "-shm", "-journal"}) {
    fs::path from = file.string() + side;
    if (!fs::exists(from, ec)) continue;
    fs::rename(from, kept.string() + side, ec);
    // A side file left behind would be replayed into the fresh store.
    if (ec) {
      *why = "cannot rename " + from.string() + ": " + ec.message();
      return {};
    }
  }
  return kept;
}

// Every call works even before Open: values then live in memory for this run.
bool Ensure() {
  if (g.db) return true;
  if (!g_warnedUnopened) {
    g_warnedUnopened = true;
    Debug::LogWarning("PlayerPrefs used before Open; values are kept in memory only");
  }
  return OpenMemory(g);
}

bool Write(std::string_view key, ValueType type, auto bindValue) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return false;
  StatementUse use{g.set};
  BindText(g.set, 1, key);
  sqlite3_bind_int(g.set, 2, type);
  bindValue(g.set, 3);
  int rc = sqlite3_step(g.set);
  if (rc != SQLITE_DONE) {
    Debug::LogError("PlayerPrefs: cannot store key '" + std::string(key) + "': " + Why(g.db, rc));
    return false;
  }
  if (sqlite3_get_autocommit(g.db)) ++g_transactions;
  return true;
}

// The entry that keeps the next change of `key` for the commit; the caller holds the lock
// and fills it in.
Pending& Defer(std::string_view key) {
  auto it = g_pending.find(key);
  if (it == g_pending.end()) it = g_pending.emplace(std::string(key), Pending{}).first;
  g_anyWaiting = true;
  Pending& p = it->second;
  p.waiting = true;
  p.erase = false;
  return p;
}

// The change of `key` waiting for the commit, or null; the caller holds the lock.
const Pending* Waiting(std::string_view key) {
  auto it = g_pending.find(key);
  return it != g_pending.end() && it->second.waiting ? &it->second : nullptr;
}

void ForgetPending() {
  g_pending.clear();
  g_anyWaiting = false;
  g_pendingDeleteAll = false;
}

bool StepPending(const std::string& key, const Pending& p) {
  sqlite3_stmt* st = p.erase ? g.del : g.set;
  StatementUse use{st};
  BindText(st, 1, key);
  if (!p.erase) {
    sqlite3_bind_int(st, 2, p.type);
    if (p.type == kText)
      BindText(st, 3, p.text);
    else if (p.type == kInt)
      sqlite3_bind_int64(st, 3, p.integer);
    else
      sqlite3_bind_double(st, 3, p.real);
  }
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) {
    Debug::LogError("PlayerPrefs: cannot store key '" + key + "': " + Why(g.db, rc));
    return false;
  }
  return true;
}

bool Exec(sqlite3_stmt* st) {
  StatementUse use{st};
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) {
    Debug::LogError(std::string("PlayerPrefs: ") + sqlite3_sql(st) + " failed: " + Why(g.db, rc));
    return false;
  }
  return true;
}

// Writes every waiting change in one transaction; the caller holds the lock.
bool CommitPending() {
  if (!g_anyWaiting && !g_pendingDeleteAll) return true;
  if (!Ensure()) return false;
  if (!Exec(g.begin)) return false;
  bool ok = true;
  if (g_pendingDeleteAll) {
    StatementUse use{g.delAll};
    ok = sqlite3_step(g.delAll) == SQLITE_DONE;
    if (!ok) Debug::LogError("PlayerPrefs: cannot delete all keys: " + Why(g.db, SQLITE_ERROR));
  }
  for (auto it = g_pending.begin(); ok && it != g_pending.end(); ++it)
    if (it->second.waiting) ok = StepPending(it->first, it->second);
  if (ok) ok = Exec(g.commit);
  if (!ok) {
    // Kept waiting: the next commit tries again, and reads still see the changes.
    if (!sqlite3_get_autocommit(g.db)) {
      StatementUse use{g.rollback};
      sqlite3_step(g.rollback);
    }
    return false;
  }
  for (auto& [key, p] : g_pending) p.waiting = false;
  if (g_pending.size() > kKeptEntries) g_pending.clear();
  g_anyWaiting = false;
  g_pendingDeleteAll = false;
  ++g_transactions;
  return true;
}

// Runs the hooks without the lock: they write through the public calls.
void RunHooks() {
  if (g_inHooks) return;
  // Copied so a hook may add or remove hooks; the list keeps its room between frames.
  static std::vector<std::function<void()>> hooks;
  hooks.clear();
  {
    std::lock_guard lock(g_mutex);
    for (auto& [id, h] : g_hooks) hooks.push_back(h);
  }
  g_inHooks = true;
  for (auto& h : hooks) h();
  g_inHooks = false;
}

// Runs `read` on the stored value when `key` holds one of `type`; false otherwise. Changes
// waiting for a commit are seen first.
bool Read(std::string_view key, ValueType type, auto read, auto readPending) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return false;
  if (const Pending* p = Waiting(key)) {
    if (p->erase || p->type != type) return false;
    readPending(*p);
    return true;
  }
  if (g_pendingDeleteAll) return false;
  StatementUse use{g.get};
  BindText(g.get, 1, key);
  int rc = sqlite3_step(g.get);
  if (rc == SQLITE_ROW) {
    if (sqlite3_column_int(g.get, 0) != type) return false;
    read(g.get, 1);
    return true;
  }
  if (rc != SQLITE_DONE)
    Debug::LogError("PlayerPrefs: cannot read key '" + std::string(key) + "': " + Why(g.db, rc));
  return false;
}

bool RunKeyStatement(sqlite3_stmt* st, std::string_view key, const char* what) {
  StatementUse use{st};
  BindText(st, 1, key);
  int rc = sqlite3_step(st);
  if (rc != SQLITE_DONE) {
    Debug::LogError(std::string("PlayerPrefs: cannot ") + what + " key '" + std::string(key) +
                    "': " + Why(g.db, rc));
    return false;
  }
  return true;
}

}  // namespace

bool PlayerPrefs::Open(const fs::path& dir) {
  RunHooks();
  std::lock_guard lock(g_mutex);
  CommitPending();
  ForgetPending();
  CloseStore(g);
  g.recovered.clear();
  if (dir.empty()) {
    Debug::LogError("PlayerPrefs: no data folder; progress is kept in memory only");
    OpenMemory(g);
    return false;
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    Debug::LogError("PlayerPrefs: cannot create data folder " + dir.string() + " (" + ec.message() +
                    "); progress is kept in memory only");
    OpenMemory(g);
    return false;
  }
  const fs::path file = dir / kFileName;
  std::string why;
  OpenResult r = OpenFile(file, g, &why);
  if (r == OpenResult::Ok) return true;

  if (r == OpenResult::Damaged) {
    std::string moveWhy;
    fs::path kept = KeepAside(file, &moveWhy);
    if (!kept.empty()) {
      g.recovered = kept;
      Debug::LogError("PlayerPrefs: store " + file.string() + " is unreadable (" + why +
                      "); kept it as " + kept.string() + " and started a fresh store");
      std::string freshWhy;
      if (OpenFile(file, g, &freshWhy) == OpenResult::Ok) return true;
      Debug::LogError("PlayerPrefs: cannot create a fresh store " + file.string() + ": " +
                      freshWhy + "; progress is kept in memory only");
    } else {
      Debug::LogError("PlayerPrefs: store " + file.string() + " is unreadable (" + why +
                      ") and could not be kept aside (" + moveWhy +
                      "); it is left untouched and progress is kept in memory only");
    }
  } else if (r == OpenResult::ReadOnly) {
    Debug::LogError("PlayerPrefs: store " + file.string() + " cannot be written (" + why +
                    "); changes this session are kept in memory only");
    if (g.db) return false;  // holds a copy of the file's values
  } else {
    Debug::LogError("PlayerPrefs: cannot open store " + file.string() + " (" + why +
                    "); progress is kept in memory only");
  }
  OpenMemory(g);
  return false;
}

void PlayerPrefs::OpenInMemory() {
  RunHooks();
  std::lock_guard lock(g_mutex);
  CommitPending();
  ForgetPending();
  CloseStore(g);
  g.recovered.clear();
  OpenMemory(g);
}

void PlayerPrefs::Close() {
  RunHooks();
  std::lock_guard lock(g_mutex);
  // Nothing that waits is lost by closing; what the store refuses goes with it.
  CommitPending();
  ForgetPending();
  CloseStore(g);
}

bool PlayerPrefs::IsOpen() {
  std::lock_guard lock(g_mutex);
  return g.db != nullptr;
}

bool PlayerPrefs::inMemory() {
  std::lock_guard lock(g_mutex);
  return g.db != nullptr && g.memory;
}

fs::path PlayerPrefs::path() {
  std::lock_guard lock(g_mutex);
  return g.file;
}

fs::path PlayerPrefs::recoveredFrom() {
  std::lock_guard lock(g_mutex);
  return g.recovered;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  std::string out(defaultValue);
  Read(
      key, kText,
      [&](sqlite3_stmt* st, int col) {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
        out.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
      },
      [&](const Pending& p) { out = p.text; });
  return out;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  int out = defaultValue;
  Read(
      key, kInt, [&](sqlite3_stmt* st, int col) { out = sqlite3_column_int(st, col); },
      [&](const Pending& p) { out = static_cast<int>(p.integer); });
  return out;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
  float out = defaultValue;
  Read(
      key, kFloat,
      [&](sqlite3_stmt* st, int col) { out = static_cast<float>(sqlite3_column_double(st, col)); },
      [&](const Pending& p) { out = static_cast<float>(p.real); });
  return out;
}

PlayerPrefs::Kind PlayerPrefs::KindOf(std::string_view key) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return Kind::None;
  auto kind = [](int type) {
    switch (type) {
      case kText:
        return Kind::Text;
      case kInt:
        return Kind::Int;
      case kFloat:
        return Kind::Float;
      default:
        return Kind::None;
    }
  };
  if (const Pending* p = Waiting(key)) return p->erase ? Kind::None : kind(p->type);
  if (g_pendingDeleteAll) return Kind::None;
  StatementUse use{g.get};
  BindText(g.get, 1, key);
  if (sqlite3_step(g.get) != SQLITE_ROW) return Kind::None;
  return kind(sqlite3_column_int(g.get, 0));
}

std::optional<std::string> PlayerPrefs::GetAsText(std::string_view key) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return std::nullopt;
  if (const Pending* waiting = Waiting(key)) {
    const Pending& p = *waiting;
    if (p.erase) return std::nullopt;
    if (p.type == kText) return p.text;
    if (p.type == kInt) return std::to_string(p.integer);
    return std::to_string(p.real);
  }
  if (g_pendingDeleteAll) return std::nullopt;
  StatementUse use{g.get};
  BindText(g.get, 1, key);
  if (sqlite3_step(g.get) != SQLITE_ROW) return std::nullopt;
  // SQLite turns any stored value into text on request.
  const char* p = reinterpret_cast<const char*>(sqlite3_column_text(g.get, 1));
  return std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(g.get, 1)));
}

bool PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  {
    std::lock_guard lock(g_mutex);
    if (g_deferred) {
      Pending& p = Defer(key);
      p.type = kText;
      p.text.assign(value);
      return true;
    }
  }
  return Write(key, kText, [&](sqlite3_stmt* st, int col) { BindText(st, col, value); });
}

bool PlayerPrefs::SetInt(std::string_view key, int value) {
  {
    std::lock_guard lock(g_mutex);
    if (g_deferred) {
      Pending& p = Defer(key);
      p.type = kInt;
      p.integer = value;
      return true;
    }
  }
  return Write(key, kInt, [&](sqlite3_stmt* st, int col) { sqlite3_bind_int(st, col, value); });
}

bool PlayerPrefs::SetFloat(std::string_view key, float value) {
  {
    std::lock_guard lock(g_mutex);
    if (g_deferred) {
      Pending& p = Defer(key);
      p.type = kFloat;
      p.real = value;
      return true;
    }
  }
  return Write(key, kFloat,
               [&](sqlite3_stmt* st, int col) { sqlite3_bind_double(st, col, value); });
}

bool PlayerPrefs::HasKey(std::string_view key) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return false;
  if (const Pending* p = Waiting(key)) return !p->erase;
  if (g_pendingDeleteAll) return false;
  StatementUse use{g.has};
  BindText(g.has, 1, key);
  return sqlite3_step(g.has) == SQLITE_ROW;
}

bool PlayerPrefs::DeleteKey(std::string_view key) {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return false;
  if (g_deferred) {
    Defer(key).erase = true;
    return true;
  }
  bool ok = RunKeyStatement(g.del, key, "delete");
  if (ok) ++g_transactions;
  return ok;
}

bool PlayerPrefs::DeleteAll() {
  std::lock_guard lock(g_mutex);
  if (!Ensure()) return false;
  if (g_deferred) {
    ForgetPending();
    g_pendingDeleteAll = true;
    return true;
  }
  StatementUse use{g.delAll};
  int rc = sqlite3_step(g.delAll);
  if (rc != SQLITE_DONE) {
    Debug::LogError("PlayerPrefs: cannot delete all keys: " + Why(g.db, rc));
    return false;
  }
  ++g_transactions;
  return true;
}

void PlayerPrefs::SetDeferred(bool on) {
  if (!on) Commit();
  std::lock_guard lock(g_mutex);
  g_deferred = on;
}

bool PlayerPrefs::deferred() {
  std::lock_guard lock(g_mutex);
  return g_deferred;
}

bool PlayerPrefs::Commit() {
  RunHooks();
  std::lock_guard lock(g_mutex);
  return CommitPending();
}

int PlayerPrefs::AddCommitHook(std::function<void()> hook) {
  std::lock_guard lock(g_mutex);
  int id = g_nextHookId++;
  g_hooks.emplace_back(id, std::move(hook));
  return id;
}

void PlayerPrefs::RemoveCommitHook(int id) {
  std::lock_guard lock(g_mutex);
  std::erase_if(g_hooks, [id](const auto& h) { return h.first == id; });
}

int64_t PlayerPrefs::transactions() {
  std::lock_guard lock(g_mutex);
  return g_transactions;
}

}  // namespace engine
