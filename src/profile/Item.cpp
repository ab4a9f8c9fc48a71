/*
 * Converts rewards and prices between "Type:id:amount" text and Item. Parsing splits at the
 * colons, resolves the type first because it decides how the id may be written, and yields nothing
 * unless all three parts are valid. Writing prefers names and falls back to numbers.
 */
#include "profile/Item.hpp"

#include <charconv>

namespace {

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<int> ParseInteger(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check rejects trailing characters, as in "5x"; a number too big for int fails through
  // ec.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

}  // namespace

std::vector<std::string_view> Item::SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t colon = text.find(':', start);
    // For the last part colon is npos, and substr cuts the length at the end of the text. The
    // views point into the caller's text, which must outlive them.
    parts.push_back(TrimSpaces(text.substr(start, colon - start)));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  return parts;
}

std::optional<int> Item::ParseId(TypeResources type, std::string_view text) {
  if (auto n = ParseInteger(text)) return n;
  if (type != TypeResources::Resources) return std::nullopt;
  if (auto v = ParseTypeResourcesValue(text)) return static_cast<int>(*v);
  return std::nullopt;
}

std::optional<Item> Item::Parse(std::string_view text) {
  const auto parts = SplitParts(text);
  if (parts.size() != 3) return std::nullopt;
  const auto type = ParseTypeResources(parts[0]);
  if (!type) return std::nullopt;
  const auto id = ParseId(*type, parts[1]);
  const auto value = ParseInteger(parts[2]);
  if (!id || !value) return std::nullopt;
  return Item(*type, *id, *value);
}

std::string Item::ToString() const {
  std::string out(TypeResourcesName(type));
  if (out.empty()) out = std::to_string(static_cast<int>(type));
  out += ':';
  std::string_view idName;
  // A negative id, such as the default -1, skips the name lookup and is written as a number.
  if (type == TypeResources::Resources && id >= 0)
    idName = TypeResourcesValueName(static_cast<TypeResourcesValue>(id));
  out += idName.empty() ? std::to_string(id) : std::string(idName);
  out += ':';
  out += std::to_string(value);
  return out;
}
