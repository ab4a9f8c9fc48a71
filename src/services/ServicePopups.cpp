#include "services/ServicePopups.hpp"

#include "services/Log.hpp"

void ServicePopups::Toast(const std::string& text, float seconds) {
  if (toastHook) {
    toastHook(text, seconds);
    return;
  }
  Log::Info("toast: " + text);
}

void ServicePopups::YesNo(const std::string& text, std::function<void()> onYes) {
  if (yesNoHook) {
    yesNoHook(text, std::move(onYes));
    return;
  }
  Log::Info("question: " + text);
}

namespace {
// Until the language tables carry these texts.
const std::pair<const char*, const char*> kFallback[] = {
    {"unavailable_video", "No video is available right now. Please try again later."},
    {"update_version", "A new version of the game is available. Update now?"},
    {"house_ad_sponsored", "Advertisement"},
    {"house_ad_body", "Climb the stairs, outshoot every archer and beat the bosses!"},
    {"house_ad_reward_in", "Reward in {0} s"},
    {"house_ad_close_in", "Close in {0} s"},
    {"house_ad_close", "Close"},
};
}  // namespace

std::string ServicePopups::Text(const std::string& key) {
  for (const auto& [k, v] : kFallback)
    if (key == k) return v;
  return key;
}
