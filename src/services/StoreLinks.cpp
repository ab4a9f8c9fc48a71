/*
 * Both requests go through Open, which logs a warning and returns false when the base address is
 * empty, and otherwise passes on the platform call's result.
 */
#include "services/StoreLinks.hpp"

#include <string>

#include "engine/platform/OpenURL.hpp"
#include "services/Log.hpp"
#include "services/ServiceSettings.hpp"

namespace {
bool Open(const std::string& base, const char* setting) {
  if (base.empty()) {
    Log::Warning(std::string("no store address is set (") + setting + ")");
    return false;
  }
  // Plain concatenation: the setting must already contain any separator needed before the
  // identifier.
  return engine::OpenURL(base + ServiceSettings::Current().appId);
}
}  // namespace

bool StoreLinks::RequestStoreLink() {
  return Open(ServiceSettings::Current().storeAppUrl, "store_app_url");
}
bool StoreLinks::OpenUpdatePage() {
  return Open(ServiceSettings::Current().storePageUrl, "store_page_url");
}
