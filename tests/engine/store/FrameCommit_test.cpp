// Writes batched by frame: one transaction at the frame's end, reads that see the frame's
// own changes at once, and nothing lost by closing.
#include "engine/store/FrameCommit.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "engine/store/TempDir.hpp"

namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

// What another process would find in the file right now.
std::optional<std::string> OnDisk(const fs::path& dir, const std::string& key) {
  sqlite3* db = nullptr;
  std::optional<std::string> out;
  // This connection is separate from the store's own, so it sees committed data and none of the
  // changes that still wait in the process.
  if (sqlite3_open_v2((dir / PlayerPrefs::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
      SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    // No row leaves `out` empty, which keeps a missing key apart from a stored empty text. SQLite
    // converts numbers here, so a value set with SetInt("a", 1) is compared as "1".
    if (sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    // The statement has to go before the connection: sqlite3_close refuses to close while a
    // statement is still open.
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return out;
}

class FrameCommitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(tmp.path())); }
  void TearDown() override {
    // The store is reached through static calls, so a deferred mode left on by one test would
    // carry over into the next. Closing here also comes before the `tmp` member is destroyed.
    PlayerPrefs::SetDeferred(false);
    PlayerPrefs::Close();
  }
  testing_store::TempDir tmp;
};

TEST_F(FrameCommitTest, AFramesWritesAreOneTransactionAtItsEnd) {
  engine::Application app{engine::AppOptions{.headless = true}};
  engine::FrameCommit commit;
  // The commit subsystem is added before the writer, yet the writer's AfterUpdate changes must
  // still land in the same frame's transaction.
  app.AddSubsystem(&commit);
  const int64_t before = PlayerPrefs::transactions();
  struct Writer : engine::Subsystem {
    void AfterUpdate() override {
      // Eleven calls follow in one frame: eight coins, two writes of "gold" and one delete.
      // Together they may raise the transaction count by one.
      for (int i = 0; i < 8; ++i) PlayerPrefs::SetString("coin" + std::to_string(i), "x");
      PlayerPrefs::SetInt("gold", 8);
      PlayerPrefs::SetString("gold", "eight");  // the last write of a key wins
      PlayerPrefs::DeleteKey("coin7");
      seen = PlayerPrefs::GetString("gold");
      stillThere = PlayerPrefs::HasKey("coin7");
      // This holds the transaction counter as seen inside the frame, not file contents; it must
      // still equal `before`.
      onDiskInFrame = PlayerPrefs::transactions();
    }
    std::string seen;
    // The starting values are the failing ones, so the expectations also catch an AfterUpdate that
    // never ran.
    bool stillThere = true;
    int64_t onDiskInFrame = -1;
  } writer;
  app.AddSubsystem(&writer);
  app.Frame(1.0 / 60);
  EXPECT_EQ(writer.seen, "eight") << "reads see the frame's own writes";
  EXPECT_FALSE(writer.stillThere);
  EXPECT_EQ(writer.onDiskInFrame, before) << "nothing written inside the frame";
  EXPECT_EQ(PlayerPrefs::transactions(), before + 1);
  EXPECT_EQ(OnDisk(tmp.path(), "gold"), "eight");
  EXPECT_EQ(OnDisk(tmp.path(), "coin0"), "x");
  EXPECT_FALSE(OnDisk(tmp.path(), "coin7"));
  // With the writer gone, the next frame changes nothing, and the counter must stay at before + 1.
  app.RemoveSubsystem(&writer);
  app.Frame(1.0 / 60);
  EXPECT_EQ(PlayerPrefs::transactions(), before + 1) << "a frame without changes writes nothing";
}

TEST_F(FrameCommitTest, OutsideTheFrameLoopWritesAreDurableAtOnce) {
  const int64_t before = PlayerPrefs::transactions();
  PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(OnDisk(tmp.path(), "a"), "1");
  {
    // The batch holds back "b" and "c" until its scope ends, so "b" is not on disk inside the
    // block. The total is two transactions: one for "a" at once, one for the pair.
    engine::PrefsBatch batch;
    PlayerPrefs::SetInt("b", 2);
    PlayerPrefs::SetInt("c", 3);
    EXPECT_FALSE(OnDisk(tmp.path(), "b"));
  }
  EXPECT_EQ(OnDisk(tmp.path(), "c"), "3");
  EXPECT_EQ(PlayerPrefs::transactions(), before + 2);
}

TEST_F(FrameCommitTest, ClosingAndSavingWriteWhatWaits) {
  // Deferral is switched on by hand and no frame runs here, so Save and Close are what must bring
  // the changes to disk.
  PlayerPrefs::SetDeferred(true);
  PlayerPrefs::SetString("k", "v");
  PlayerPrefs::Save();
  EXPECT_EQ(OnDisk(tmp.path(), "k"), "v");
  PlayerPrefs::SetString("k", "w");
  // Order matters among waiting changes: the delete must cover both the stored "v" and the waiting
  // "w", but not "after", which is set later.
  PlayerPrefs::DeleteAll();
  PlayerPrefs::SetString("after", "1");
  EXPECT_EQ(PlayerPrefs::GetString("k", "gone"), "gone");
  PlayerPrefs::Close();
  EXPECT_FALSE(OnDisk(tmp.path(), "k"));
  EXPECT_EQ(OnDisk(tmp.path(), "after"), "1");
}

TEST_F(FrameCommitTest, CommitHooksTurnChangedRecordsIntoTextOncePerCommit) {
  int calls = 0;
  // The hook writes during Commit and nothing else waits, so the single new transaction shows that
  // its change joins the commit that called it. It captures the local `calls` by reference and is
  // removed before the test ends.
  int id = PlayerPrefs::AddCommitHook([&] {
    ++calls;
    PlayerPrefs::SetString("record", "v" + std::to_string(calls));
  });
  PlayerPrefs::SetDeferred(true);
  const int64_t before = PlayerPrefs::transactions();
  ASSERT_TRUE(PlayerPrefs::Commit());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(OnDisk(tmp.path(), "record"), "v1");
  EXPECT_EQ(PlayerPrefs::transactions(), before + 1);
  PlayerPrefs::RemoveCommitHook(id);
  ASSERT_TRUE(PlayerPrefs::Commit());
  EXPECT_EQ(calls, 1);
}

TEST_F(FrameCommitTest, KindsAndRawTextOfStoredValues) {
  PlayerPrefs::SetInt("i", 42);
  PlayerPrefs::SetString("s", "");
  // "i" and "s" are already stored while "f" will wait, so the kind lookups below have to cover
  // both places.
  PlayerPrefs::SetDeferred(true);
  PlayerPrefs::SetFloat("f", 1.5f);
  EXPECT_EQ(PlayerPrefs::KindOf("i"), PlayerPrefs::Kind::Int);
  EXPECT_EQ(PlayerPrefs::KindOf("s"), PlayerPrefs::Kind::Text);
  EXPECT_EQ(PlayerPrefs::KindOf("f"), PlayerPrefs::Kind::Float);
  EXPECT_EQ(PlayerPrefs::KindOf("none"), PlayerPrefs::Kind::None);
  EXPECT_EQ(PlayerPrefs::GetAsText("i"), "42");
  // An empty text is a value, whereas the missing key on the next line yields no text.
  EXPECT_EQ(PlayerPrefs::GetAsText("s"), "");
  EXPECT_FALSE(PlayerPrefs::GetAsText("none"));
}

// A committed change is kept for reuse, not as a value: reads, writes that do not wait and
// deletes made after it must all see the store, never the old frame's text.
TEST_F(FrameCommitTest, AKeyCommittedEarlierReadsWhatTheStoreHoldsNow) {
  PlayerPrefs::SetDeferred(true);
  PlayerPrefs::SetString("record", "frame 1");
  PlayerPrefs::SetInt("count", 1);
  ASSERT_TRUE(PlayerPrefs::Commit());
  // From here writes go straight to the store, past the entries the commit above may have kept for
  // "record" and "count".
  PlayerPrefs::SetDeferred(false);
  PlayerPrefs::SetString("record", "at once");
  PlayerPrefs::DeleteKey("count");
  EXPECT_EQ(PlayerPrefs::GetString("record"), "at once");
  EXPECT_FALSE(PlayerPrefs::HasKey("count"));
  EXPECT_EQ(PlayerPrefs::KindOf("count"), PlayerPrefs::Kind::None);
  EXPECT_EQ(PlayerPrefs::GetInt("count", -1), -1);

  PlayerPrefs::SetDeferred(true);
  const int64_t before = PlayerPrefs::transactions();
  ASSERT_TRUE(PlayerPrefs::Commit());
  EXPECT_EQ(PlayerPrefs::transactions(), before) << "nothing waits, nothing is written again";
  EXPECT_EQ(OnDisk(tmp.path(), "record"), "at once");
  // The kept entry takes the next change, of any kind, and a longer or shorter text.
  PlayerPrefs::SetInt("record", 7);
  EXPECT_EQ(PlayerPrefs::GetInt("record"), 7);
  // The waiting int hides the stored text "at once": a string read must give the default, not fall
  // through to the older value.
  EXPECT_EQ(PlayerPrefs::GetString("record", "not text"), "not text");
  ASSERT_TRUE(PlayerPrefs::Commit());
  EXPECT_EQ(OnDisk(tmp.path(), "record"), "7");
  // Long, then empty, then one character: leftovers of a longer text in a reused entry would show
  // up in the file.
  for (const char* text : {"a much longer text than any before it", "", "x"}) {
    PlayerPrefs::SetString("record", text);
    ASSERT_TRUE(PlayerPrefs::Commit());
    EXPECT_EQ(OnDisk(tmp.path(), "record"), text);
  }
  // Many keys in one frame: past what is kept, every change is still written.
  for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("k" + std::to_string(i), i);
  ASSERT_TRUE(PlayerPrefs::Commit());
  // A step of 37 samples keys 0, 37, 74, 111, 148 and 185, since each OnDisk call opens its own
  // connection.
  for (int i = 0; i < 200; i += 37)
    EXPECT_EQ(OnDisk(tmp.path(), "k" + std::to_string(i)), std::to_string(i));
  EXPECT_EQ(PlayerPrefs::GetInt("k199"), 199);
}

}  // namespace
