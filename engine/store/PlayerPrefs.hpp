#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The key-value preference store: text, int and float values under text keys, kept in
/// one SQLite file. Every write is its own transaction and is on disk before the call
/// returns, so a crash loses at most the write in flight. A damaged store file is never
/// overwritten: it is renamed beside the fresh one and reported.
///
/// While writes are deferred (the game's frame loop defers them, see FrameCommit), they
/// wait in memory, reads see them at once, and Commit writes all of them in one
/// transaction. Close and Save commit what waits.
class PlayerPrefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  /// Opens (or creates) `dir`/prefs.sqlite, closing any store already open. When the
  /// folder cannot be written the store keeps working in memory. Returns false only
  /// when it fell back to memory.
  static bool Open(const std::filesystem::path& dir);
  /// A store that lives only as long as the process (tests, or no usable folder).
  static void OpenInMemory();
  static void Close();
  static bool IsOpen();
  /// True when values are not backed by a file (no folder, or the file was read-only).
  static bool inMemory();
  /// The store file, empty when in memory.
  static std::filesystem::path path();
  /// Where the last Open kept a damaged store file; empty when none was found.
  static std::filesystem::path recoveredFrom();

  // A missing key, or one stored with another type, reads as the default.
  static std::string GetString(std::string_view key, std::string_view defaultValue = "");
  static int GetInt(std::string_view key, int defaultValue = 0);
  static float GetFloat(std::string_view key, float defaultValue = 0.f);
  // Each returns false (and logs) when the value could not be stored.
  static bool SetString(std::string_view key, std::string_view value);
  static bool SetInt(std::string_view key, int value);
  static bool SetFloat(std::string_view key, float value);
  static bool HasKey(std::string_view key);
  static bool DeleteKey(std::string_view key);
  static bool DeleteAll();
  /// Commits what waits; writes that are not deferred are already durable.
  static void Save() { Commit(); }

  /// The stored kind of a key: none when it is missing.
  enum class Kind { None, Text, Int, Float };
  static Kind KindOf(std::string_view key);
  /// The value in its stored kind, as text (ints and floats in decimal); none when missing.
  static std::optional<std::string> GetAsText(std::string_view key);

  /// Turns deferred writes on or off; turning them off commits what waits.
  static void SetDeferred(bool on);
  static bool deferred();
  /// Runs the commit hooks, then writes every waiting change in one transaction. Returns
  /// false (and keeps the changes waiting) when the store refused them.
  static bool Commit();
  /// A hook runs at the start of every Commit, so records changed many times in a frame
  /// are turned into text once. Returns an id for RemoveCommitHook.
  static int AddCommitHook(std::function<void()> hook);
  static void RemoveCommitHook(int id);
  /// Transactions written to the store since start (each immediate write is one).
  static int64_t transactions();
};

}  // namespace engine
