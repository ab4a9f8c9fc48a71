/*
 * Gives an address to the installed handler if there is one, else logs it in a headless run or
 * passes it to SDL.
 */
#include "engine/platform/OpenURL.hpp"

#include <SDL.h>

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
// Built on first use, so a handler can be set even during static initialisation.
std::function<bool(const std::string&)>& Handler() {
  static std::function<bool(const std::string&)> handler;
  return handler;
}
}  // namespace

bool OpenURL(const std::string& url) {
  // The handler comes before the empty check, so it also receives empty addresses.
  if (auto& h = Handler()) return h(url);
  if (url.empty()) return false;
  const Application* app = Application::current();
  if (app && app->options().headless) {
    Debug::Log("would open " + url);
    return true;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Debug::LogWarning(std::string("cannot open ") + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

void SetOpenURLHandler(std::function<bool(const std::string&)> handler) {
  Handler() = std::move(handler);
}

}  // namespace engine
