// The stored records read from any text: reading never crashes, and what was read writes
// a text that reads back to the same record (so a save of a loaded profile loses nothing)
// and is the same text the value tree gives.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/store/Json.hpp"
#include "profile/DataAccount.hpp"
#include "profile/DataCreatePlayer.hpp"
#include "profile/DataPlayer.hpp"
#include "profile/ProfileLimits.hpp"

namespace {

template <class T>
void RoundTrip(std::string_view text) {
  T first;
  engine::JsonReadIssues issues;
  if (!engine::FromJson(text, first, nullptr, &issues)) return;
  const std::string written = engine::ToJson(first);
  // The text written straight from the fields is the value tree's, byte for byte.
  if (written != engine::DumpJson(engine::ToJsonValue(first))) std::abort();
  T second;
  engine::JsonReadIssues again;
  if (!engine::FromJson(written, second, nullptr, &again) || !again.empty()) std::abort();
  if (engine::ToJson(second) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    return true;
  }();
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  RoundTrip<DataCreatePlayer>(text);
  RoundTrip<DataAccount>(text);
  RoundTrip<DataPlayer>(text);

  // What the game does with a profile it read: pull it into range.
  DataCreatePlayer profile;
  if (engine::FromJson(text, profile)) {
    ProfileLimits limits{.maps = 8, .stagesInMap = 10, .heroLevels = 99, .bowLevels = 25};
    limits.Clamp(profile);
    if (profile.currentMap < 0 || profile.currentMap > 7 || profile.currentMission < 0 ||
        profile.currentMission > 9)
      std::abort();
    profile.InitSlots();
  }
  return 0;
}
