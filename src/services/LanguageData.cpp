/*
 * Keeps a table as two parallel lists plus a hash index from key to position, and fills it from
 * text. LoadFile reads a file and hands it to Parse, which cuts it into lines and passes each pair
 * to Add. Malformed lines are logged and skipped, while a repeated key ends the import.
 */
#include "services/LanguageData.hpp"

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

const std::string* LanguageData::Find(std::string_view key) const {
  // Only a difference in count triggers a rebuild, so Add and Clear keep indexed_ in step with the
  // list.
  if (indexed_ != keys.size()) {
    // Filled through the public lists: index them now.
    index_.clear();
    // emplace keeps the first position when the lists hold a key twice.
    for (size_t i = 0; i < keys.size(); ++i) index_.emplace(keys[i], i);
    indexed_ = keys.size();
  }
  auto it = index_.find(key);
  // A key without a partner in a shorter values list counts as missing.
  return it == index_.end() || it->second >= values.size() ? nullptr : &values[it->second];
}

bool LanguageData::Add(std::string key, std::string value) {
  // Contains also brings the index up to date, so the position stored next is right.
  if (Contains(key)) return false;
  index_.emplace(key, keys.size());
  keys.push_back(std::move(key));
  values.push_back(std::move(value));
  indexed_ = keys.size();
  return true;
}

void LanguageData::Clear() {
  keys.clear();
  values.clear();
  index_.clear();
  indexed_ = 0;
}

namespace {

std::string_view Trim(std::string_view s) {
  auto space = [](char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
  };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // A byte-order mark at the start of a file is not part of the first key.
  if (s.substr(0, 3) == "\xEF\xBB\xBF") s = Trim(s.substr(3));
  return s;
}

// The lead byte's high bits give the sequence length, and each following byte must start with bits
// 10. For E1 BA BF, E1 >> 4 is 0xE, so three bytes are taken.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    i += n;
  }
  return true;
}

}  // namespace

LanguageImportResult LanguageTableImport::Parse(std::string_view text, std::string_view sourceName,
                                                LanguageData& out) {
  LanguageImportResult result;
  int lineNo = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    // Lines end at "\r\n", "\n\r" or "\n".
    size_t nl = text.find('\n', pos);
    size_t end = nl == std::string_view::npos ? text.size() : nl;
    std::string_view line = text.substr(pos, end - pos);
    pos = nl == std::string_view::npos ? text.size() : nl + 1;
    // Takes the '\r' of "\n\r"; the one in "\r\n" stays on the line and is trimmed.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    ++lineNo;
    if (Trim(line).empty()) continue;
    // Only the first separator cuts: "a=b=c" gives key "a" and text "b=c".
    size_t cut = line.find_first_of("\t=");
    if (cut == std::string_view::npos) {
      engine::Debug::LogWarning(std::string(sourceName) + ":" + std::to_string(lineNo) +
                                ": no tab or '=' between key and text, line skipped");
      continue;
    }
    std::string_view key = Trim(line.substr(0, cut));
    std::string_view value = Trim(line.substr(cut + 1));
    if (key.empty()) {
      engine::Debug::LogWarning(std::string(sourceName) + ":" + std::to_string(lineNo) +
                                ": empty key, line skipped");
      continue;
    }
    if (!ValidUtf8(line)) {
      engine::Debug::LogWarning(std::string(sourceName) + ":" + std::to_string(lineNo) +
                                ": not UTF-8 text, line skipped");
      continue;
    }
    if (!out.Add(std::string(key), std::string(value))) {
      result.ok = false;
      result.line = lineNo;
      result.message = "Error Key: " + std::string(key);
      engine::Debug::LogError(std::string(sourceName) + ":" + std::to_string(lineNo) + ": " +
                              result.message);
      return result;
    }
  }
  return result;
}

LanguageImportResult LanguageTableImport::LoadFile(const std::string& path, LanguageData& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Debug::LogError("cannot read language table '" + path + "'");
    return {false, 0, "cannot read file"};
  }
  std::ostringstream buf;
  buf << in.rdbuf();
  return Parse(buf.str(), path, out);
}
