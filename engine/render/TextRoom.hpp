#pragma once
#include <algorithm>
#include <string>
#include <string_view>

namespace engine {

// Text buffers that take turns holding different texts (a label's kept layouts, the font's
// cache slots) grow with room to spare, so they stop allocating after a few texts.
inline constexpr size_t kTextRoom = 48;

inline void GrowText(std::string& s, size_t size) {
  if (size > s.capacity()) s.reserve(std::max({size, kTextRoom, 2 * s.capacity()}));
}

inline void AssignText(std::string& s, std::string_view text) {
  GrowText(s, text.size());
  s.assign(text);
}

inline void AppendText(std::string& s, std::string_view text) {
  GrowText(s, s.size() + text.size());
  s.append(text);
}

}  // namespace engine
