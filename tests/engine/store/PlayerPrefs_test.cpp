/*
 * Checks the key-value store on a real SQLite file: typed reads, exact keys, reopening, and what
 * happens when the file is damaged, cannot be written, or the process is killed. The store is
 * reached through static calls, so tests close it before they inspect or change the file or open
 * it elsewhere. The fixture gives each test its own folder and collects the error lines, which
 * serve as evidence: ordinary use must log none, and a recovery or fallback exactly one. File
 * contents are judged from outside, by comparing bytes or through a second SQLite connection.
 */
#include "engine/store/PlayerPrefs.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/store/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;
using testing_store::ReadFile;
using testing_store::TempDir;
using testing_store::WriteFile;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(tmp_.path().empty());
    // SetSink hands back the previous sink, which TearDown restores. Lines below Error are dropped
    // here.
    oldSink_ = engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors_.push_back(line);
    });
  }
  void TearDown() override {
    // Closing comes first so that the fixture's sink is still in place for it. The sink has to be
    // replaced before the fixture goes away because its lambda holds `this`.
    PlayerPrefs::Close();
    engine::Debug::SetSink(std::move(oldSink_));
  }
  const fs::path& dir() const { return tmp_.path(); }
  fs::path file() const { return dir() / PlayerPrefs::kFileName; }
  std::string AllErrors() const {
    std::string all;
    for (const auto& e : errors_) all += e + "\n";
    return all;
  }

  std::vector<std::string> errors_;

 private:
  TempDir tmp_;
  engine::Debug::Sink oldSink_;
};

// Asks SQLite itself, over a separate connection, whether the file is sound.
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  // The text stays as it is if the open fails. The flags do not include SQLITE_OPEN_CREATE, so a
  // missing file is reported and not created.
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
      result = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    else
      result = sqlite3_errmsg(db);
    // Column text belongs to the statement, so it was copied into `result` before this point.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return result;
}

// Each case is read as all three types. The types that do not match must give the defaults, which
// differ from what the cases store.
struct TypedCase {
  const char* what;
  std::function<void()> store;  // run against key "k"
  std::string text;             // expected reads with defaults "def", -7, -7.5f
  int number;
  float decimal;
  bool has;
};

TEST_F(PlayerPrefsTest, ReadsGiveTheStoredValueOnlyForItsOwnType) {
  // No read converts between types: "42" as text is not an int, and 3.f is not an int either. Zero
  // and empty text count as stored, so HasKey is true for them. The last case passes its length of
  // 7 because it holds a zero byte, along with a byte that is not valid UTF-8.
  const TypedCase cases[] = {
      {"nothing stored", [] {}, "def", -7, -7.5f, false},
      {"text", [] { PlayerPrefs::SetString("k", "hello"); }, "hello", -7, -7.5f, true},
      {"empty text is a value", [] { PlayerPrefs::SetString("k", ""); }, "", -7, -7.5f, true},
      {"digits as text are not an int", [] { PlayerPrefs::SetString("k", "42"); }, "42", -7, -7.5f,
       true},
      {"int", [] { PlayerPrefs::SetInt("k", 42); }, "def", 42, -7.5f, true},
      {"int zero is not missing", [] { PlayerPrefs::SetInt("k", 0); }, "def", 0, -7.5f, true},
      {"int min", [] { PlayerPrefs::SetInt("k", INT_MIN); }, "def", INT_MIN, -7.5f, true},
      {"int max", [] { PlayerPrefs::SetInt("k", INT_MAX); }, "def", INT_MAX, -7.5f, true},
      {"float", [] { PlayerPrefs::SetFloat("k", 0.1f); }, "def", -7, 0.1f, true},
      {"whole float is not an int", [] { PlayerPrefs::SetFloat("k", 3.f); }, "def", -7, 3.f, true},
      {"int overwritten by text",
       [] {
         PlayerPrefs::SetInt("k", 5);
         PlayerPrefs::SetString("k", "now text");
       },
       "now text", -7, -7.5f, true},
      {"text overwritten by float",
       [] {
         PlayerPrefs::SetString("k", "x");
         PlayerPrefs::SetFloat("k", -2.25f);
       },
       "def", -7, -2.25f, true},
      {"deleted",
       [] {
         PlayerPrefs::SetInt("k", 9);
         PlayerPrefs::DeleteKey("k");
       },
       "def", -7, -7.5f, false},
      {"text that looks like SQL", [] { PlayerPrefs::SetString("k", "x'); DROP TABLE prefs; --"); },
       "x'); DROP TABLE prefs; --", -7, -7.5f, true},
      {"bytes kept exactly",
       [] { PlayerPrefs::SetString("k", std::string("a\0b \xC3\xBC\xFF", 7)); },
       std::string("a\0b \xC3\xBC\xFF", 7), -7, -7.5f, true},
  };
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // One store serves all cases, so the key of the previous case has to go first.
    ASSERT_TRUE(PlayerPrefs::DeleteAll());
    c.store();
    EXPECT_EQ(PlayerPrefs::GetString("k", "def"), c.text);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -7), c.number);
    // The comparison is exact: 0.1f must come back as the same float.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -7.5f), c.decimal);
    EXPECT_EQ(PlayerPrefs::HasKey("k"), c.has);
    EXPECT_FALSE(PlayerPrefs::HasKey("other"));
  }
  // Without a default argument, missing keys read as 0, 0.f and empty text.
  EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("missing"), 0.f);
  EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
  EXPECT_TRUE(errors_.empty()) << AllErrors();
}

TEST_F(PlayerPrefsTest, KeysAreExactAndIndependent) {
  // The keys differ by one digit or by case, or hold quotes, nothing at all, non-ASCII letters, a
  // zero byte or 500 characters. A store that folded case or stopped at the zero byte would mix up
  // or lose some of them.
  const std::vector<std::string> keys = {
      "dataPlayerObscured0", "dataPlayerObscured1",   "DataPlayerObscured0",
      "key with spaces",     "quote'\"key",           "",
      "\xC3\xA9t\xC3\xA9",   std::string("n\0ul", 4), std::string(500, 'k')};
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  // The value carries the key's index, so a read that lands on another key's row is noticed.
  for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetString(keys[i], "v" + std::to_string(i));
  PlayerPrefs::DeleteKey("dataPlayerObscured1");
  for (size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(i);
    if (keys[i] == "dataPlayerObscured1") {
      EXPECT_FALSE(PlayerPrefs::HasKey(keys[i]));
    } else {
      EXPECT_EQ(PlayerPrefs::GetString(keys[i]), "v" + std::to_string(i));
    }
  }
}

TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
  const std::string big(20000, 'j');
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  EXPECT_FALSE(PlayerPrefs::inMemory());
  EXPECT_EQ(PlayerPrefs::path(), file());
  PlayerPrefs::SetString("profile", big);
  PlayerPrefs::SetInt("HeroId1", 3);
  PlayerPrefs::SetFloat("soungBgm", 0.35f);
  PlayerPrefs::SetInt("gone", 1);
  PlayerPrefs::DeleteKey("gone");
  PlayerPrefs::Save();
  PlayerPrefs::Close();
  EXPECT_FALSE(PlayerPrefs::IsOpen());

  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  // An ordinary reopen must not be taken for damage, which would move the file aside.
  EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
  EXPECT_EQ(PlayerPrefs::GetString("profile"), big);
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1", -1), 3);
  EXPECT_EQ(PlayerPrefs::GetFloat("soungBgm", 1.f), 0.35f);
  EXPECT_FALSE(PlayerPrefs::HasKey("gone"));

  // Deleting has to last as well: after another reopen the old keys must still be gone.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::Close();
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  EXPECT_FALSE(PlayerPrefs::HasKey("profile"));
  EXPECT_FALSE(PlayerPrefs::HasKey("HeroId1"));
  // The store is closed first, so the integrity check looks at the file as a finished session
  // leaves it.
  PlayerPrefs::Close();
  EXPECT_EQ(IntegrityCheck(file()), "ok");
  EXPECT_TRUE(errors_.empty()) << AllErrors();
}

// Each maker leaves a damaged prefs.sqlite in the folder.
struct DamageCase {
  const char* what;
  std::function<void(const fs::path& file)> make;
};

// 300 values of 1000 bytes make a file of many pages, so cutting it in half loses real data. It
// closes the store at the end so that the caller can edit the file.
void MakeStoreWithData(const fs::path& file) {
  PlayerPrefs::Open(file.parent_path());
  for (int i = 0; i < 300; ++i)
    PlayerPrefs::SetString("key" + std::to_string(i), std::string(1000, char('a' + i % 26)));
  PlayerPrefs::Close();
}

TEST_F(PlayerPrefsTest, DamagedStoreIsKeptAsideUnchangedAndAFreshOneWorks) {
  const DamageCase cases[] = {
      {"garbage bytes with a log beside",
       [](const fs::path& file) {
         // The fixed seed gives the same garbage on each run.
         std::mt19937 rng(7);
         std::string bytes(9000, '\0');
         for (char& c : bytes) c = static_cast<char>(rng());
         WriteFile(file, bytes);
         // SQLite looks for its log under the database's name plus "-wal", so a log left behind
         // would sit beside the fresh store.
         WriteFile(file.string() + "-wal", "stale log that must not be replayed");
       }},
      {"wrong header",
       [](const fs::path& file) {
         MakeStoreWithData(file);
         std::string bytes = ReadFile(file);
         // Fifteen characters and the closing zero overwrite exactly the 16 bytes of SQLite's file
         // header; the pages after it stay intact.
         std::memcpy(bytes.data(), "Stairshot save!", 16);
         WriteFile(file, bytes);
       }},
      {"truncated database",
       [](const fs::path& file) {
         MakeStoreWithData(file);
         // The header survives the cut, so the damage cannot be told from the first bytes alone.
         fs::resize_file(file, fs::file_size(file) / 2);
       }},
      {"a database that is not a store",
       [](const fs::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // This file is sound SQLite, but its prefs table has no key and value columns. A check of
         // the file's integrity alone would accept it.
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT); INSERT INTO prefs VALUES ('x')", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A folder of its own keeps the set-aside files of one case out of the next.
    TempDir caseDir;
    const fs::path file = caseDir.path() / PlayerPrefs::kFileName;
    c.make(file);
    const std::string before = ReadFile(file);
    const bool hadLog = fs::exists(file.string() + "-wal");
    const std::string logBefore = hadLog ? ReadFile(file.string() + "-wal") : "";
    // Making the damage may itself open and close the store, so the count of errors starts here.
    errors_.clear();

    // Recovery counts as success, since the fresh store is on disk; recoveredFrom tells the caller
    // that old data was set aside.
    EXPECT_TRUE(PlayerPrefs::Open(caseDir.path()));
    EXPECT_TRUE(PlayerPrefs::IsOpen());
    EXPECT_FALSE(PlayerPrefs::inMemory());
    const fs::path kept = PlayerPrefs::recoveredFrom();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.parent_path(), caseDir.path());
    EXPECT_EQ(kept.filename().string().rfind("prefs.sqlite.bad-", 0), 0u) << kept;
    EXPECT_EQ(ReadFile(kept), before);
    if (hadLog) {
      // The log moves along under the matching name, so the kept database and its log still belong
      // together.
      EXPECT_EQ(ReadFile(kept.string() + "-wal"), logBefore);
    }
    ASSERT_EQ(errors_.size(), 1u) << AllErrors();
    EXPECT_NE(errors_[0].find(file.string()), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find(kept.string()), std::string::npos) << errors_[0];

    // The fresh store starts empty, takes writes and keeps them.
    EXPECT_FALSE(PlayerPrefs::HasKey("key1"));
    EXPECT_TRUE(PlayerPrefs::SetInt("FirstTime", 1));
    PlayerPrefs::Close();
    // The second open must be silent: the recovery is reported once, and recoveredFrom is empty
    // again.
    errors_.clear();
    EXPECT_TRUE(PlayerPrefs::Open(caseDir.path()));
    EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTime"), 1);
    PlayerPrefs::Close();
    EXPECT_TRUE(errors_.empty()) << AllErrors();
    EXPECT_EQ(ReadFile(kept), before);
  }
}

TEST_F(PlayerPrefsTest, UnwritableFolderKeepsWorkingInMemory) {
  WriteFile(dir() / "plain-file", "x");
  // The parent is a plain file, so the folder cannot be created whatever rights the test runs
  // with, even as root.
  const fs::path bad = dir() / "plain-file" / "saves";
  // False means that nothing will be kept on disk, not that the store is unusable: it is open, and
  // writes below still report success.
  EXPECT_FALSE(PlayerPrefs::Open(bad));
  EXPECT_TRUE(PlayerPrefs::IsOpen());
  EXPECT_TRUE(PlayerPrefs::inMemory());
  EXPECT_TRUE(PlayerPrefs::path().empty());
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_NE(errors_[0].find(bad.string()), std::string::npos) << errors_[0];
  EXPECT_NE(errors_[0].find("memory"), std::string::npos) << errors_[0];
  EXPECT_TRUE(PlayerPrefs::SetString("a", "b"));
  EXPECT_EQ(PlayerPrefs::GetString("a"), "b");
}

// Marks a file immutable, which even root cannot write through; undone at scope end.
class Immutable {
 public:
  // The descriptor stays open for the object's lifetime because the destructor needs it to clear
  // the flag. Reading access is enough for these calls.
  explicit Immutable(const fs::path& file) : fd_(open(file.c_str(), O_RDONLY)) {
    int flags = 0;
    if (fd_ < 0 || ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0) return;
    // The present flags are read first and one bit is added, so the file's other attributes are
    // kept.
    flags |= FS_IMMUTABLE_FL;
    ok_ = ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ~Immutable() {
    int flags = 0;
    // The flag is cleared only if this object managed to set it.
    if (ok_ && ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
      flags &= ~FS_IMMUTABLE_FL;
      ioctl(fd_, FS_IOC_SETFLAGS, &flags);
    }
    if (fd_ >= 0) close(fd_);
  }
  bool ok() const { return ok_; }

 private:
  int fd_;
  bool ok_ = false;
};

TEST_F(PlayerPrefsTest, ReadOnlyStoreIsReadButNeverWritten) {
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  PlayerPrefs::SetInt("HeroId1", 2);
  PlayerPrefs::SetString("dataAccountObscured", "{}");
  PlayerPrefs::Close();
  const std::string before = ReadFile(file());
  // The lock is a local, so it is undone before the fixture removes the folder; an immutable file
  // cannot be deleted. This also holds when the test is skipped or an assertion leaves early.
  Immutable lock(file());
  if (!lock.ok()) GTEST_SKIP() << "cannot mark files immutable here";

  EXPECT_FALSE(PlayerPrefs::Open(dir()));
  EXPECT_TRUE(PlayerPrefs::inMemory());
  // A file that cannot be written is not a damaged one, so it must not be set aside.
  EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
  ASSERT_EQ(errors_.size(), 1u) << AllErrors();
  EXPECT_NE(errors_[0].find(file().string()), std::string::npos) << errors_[0];
  // The player's values stay readable; changes live for this run only.
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1"), 2);
  EXPECT_EQ(PlayerPrefs::GetString("dataAccountObscured"), "{}");
  EXPECT_TRUE(PlayerPrefs::SetInt("HeroId1", 5));
  EXPECT_EQ(PlayerPrefs::GetInt("HeroId1"), 5);
  // The bytes are compared after closing, so a write made while closing would be caught too.
  PlayerPrefs::Close();
  EXPECT_EQ(ReadFile(file()), before);
}

TEST_F(PlayerPrefsTest, UseBeforeOpenFallsBackToMemory) {
  // With no store open, the next write has to set up the one in memory by itself.
  PlayerPrefs::Close();
  EXPECT_TRUE(PlayerPrefs::SetInt("x", 4));
  EXPECT_EQ(PlayerPrefs::GetInt("x"), 4);
  EXPECT_TRUE(PlayerPrefs::inMemory());
  // Opening a real store replaces the scratch one.
  ASSERT_TRUE(PlayerPrefs::Open(dir()));
  // Values from the scratch store are not carried over into the file.
  EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

// A child writes in a loop and reports each write once the call returned; it is killed
// mid-loop. Every reported write must be there, and the store must open cleanly.
TEST_F(PlayerPrefsTest, EveryReturnedWriteSurvivesSigkill) {
  const std::string pad(3000, 'p');
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    // The store has to be closed before the fork, because an SQLite connection must not be carried
    // into a child process.
    PlayerPrefs::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The rounds share one file, so the prefix keeps this round's keys apart from those of earlier
    // ones.
    const std::string prefix = "r" + std::to_string(round) + "-";
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      // The child leaves through _exit, which skips the destructors and test cleanup it inherited.
      // The codes 3, 4 and 5 tell which step failed.
      if (!PlayerPrefs::Open(dir())) _exit(3);
      for (int32_t i = 0;; ++i) {
        std::string key = prefix + std::to_string(i);
        // The padded text goes first and "last" second, and the number is reported after both have
        // returned. The checks after the kill rely on this order.
        if (!PlayerPrefs::SetString(key, key + pad) || !PlayerPrefs::SetInt("last", i)) _exit(4);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(5);
      }
    }
    // The parent must drop its copy of the write end, or the draining loop after the kill would
    // never see the end of the pipe.
    close(fds[1]);
    int32_t last = -1, v = 0;
    // Sixty reports, numbered 0 to 59, make sure the child is well into its loop before it is
    // killed; hence the lower bound of 59 below.
    for (int got = 0; got < 60 && read(fds[0], &v, sizeof v) == sizeof v; ++got) last = v;
    kill(pid, SIGKILL);
    while (read(fds[0], &v, sizeof v) == sizeof v) last = v;  // sent before it died
    close(fds[0]);
    int status = 0;
    // Waiting makes sure the child is gone, with its file locks, before the store is opened again.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "child ended by itself, status " << status;
    ASSERT_GE(last, 59);

    // This is the first connection after the kill. It is opened for writing, so SQLite can recover
    // an interrupted write.
    EXPECT_EQ(IntegrityCheck(file()), "ok");
    ASSERT_TRUE(PlayerPrefs::Open(dir()));
    EXPECT_TRUE(PlayerPrefs::recoveredFrom().empty());
    for (int32_t i = 0; i <= last; ++i) {
      std::string key = prefix + std::to_string(i);
      ASSERT_EQ(PlayerPrefs::GetString(key), key + pad) << key;
    }
    // The write in flight may or may not have landed, but never half of it.
    const int stored = PlayerPrefs::GetInt("last", -1);
    // If 80 was the last report, the child may have stored 81 without reporting it, but it cannot
    // have begun 82. So "last" is 80 or 81.
    EXPECT_TRUE(stored == last || stored == last + 1) << stored << " vs " << last;
    const std::string next = prefix + std::to_string(last + 1);
    // This key may exist even if "last" was not raised, because it is written first. If it is
    // there, its text must be complete.
    if (PlayerPrefs::HasKey(next)) {
      EXPECT_EQ(PlayerPrefs::GetString(next), next + pad);
    }
  }
  EXPECT_TRUE(errors_.empty()) << AllErrors();
}

}  // namespace
