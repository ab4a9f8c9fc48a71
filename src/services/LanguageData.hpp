#pragma once
// One language's table of texts, and the import of its text form:
//   key<TAB>value   or   key = value      (split at the first tab or '=')
// one entry a line; empty lines and lines without a separator or key are skipped; key and
// value are trimmed; "\n" (backslash, n) in a value is a line break when looked up. A
// repeated key stops the import of that table.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "services/LanguageType.hpp"

struct LanguageData {
  LanguageType language = LanguageType::English;
  // Parallel lists, in the order the table was written.
  std::vector<std::string> keys;
  std::vector<std::string> values;

  /// The stored value of `key` (backslash-n left as written), or null.
  const std::string* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  size_t size() const { return keys.size(); }
  /// Adds an entry; false (and nothing added) when the key is already there.
  bool Add(std::string key, std::string value);
  void Clear();

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Built on first look-up when the lists were filled directly.
  mutable std::unordered_map<std::string, size_t, Hash, std::equal_to<>> index_;
  mutable size_t indexed_ = 0;
};

struct LanguageImportResult {
  bool ok = true;
  int line = 0;         // 1-based line of the fault
  std::string message;  // "Error Key: <key>" or the reason
};

struct LanguageTableImport {
  /// Fills `out` (entries are appended) from `text`. On a fault the lines before it are kept,
  /// the rest is dropped, and the fault is logged as "<sourceName>:<line>: <message>".
  static LanguageImportResult Parse(std::string_view text, std::string_view sourceName,
                                    LanguageData& out);
  /// Reads and parses a file; a missing file is logged and leaves `out` empty.
  static LanguageImportResult LoadFile(const std::string& path, LanguageData& out);
};
