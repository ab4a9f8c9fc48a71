#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// The key-value preference store: text, int and float values under text keys, kept in
/// one SQLite file. Every write is its own transaction and is on disk before the call
/// returns, so a crash loses at most the write in flight. A damaged store file is never
/// overwritten: it is renamed beside the fresh one and reported.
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
  /// Nothing to do: every write is already durable. Kept for callers that expect it.
  static void Save() {}
};

}  // namespace engine
