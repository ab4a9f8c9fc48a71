/*
 * Fills one SystemInfo from sysfs, SDL, uname and /proc/cpuinfo, asking each source in turn. The
 * file helpers turn a missing file or key into an empty string, which Read replaces with a fixed
 * fallback. Renderer details need an open Display; without one the name stays "none" and the
 * texture size 0.
 */
#include "engine/platform/SystemInfo.hpp"

#include <SDL.h>
#include <sys/utsname.h>

#include <fstream>
#include <string_view>

#include "engine/render/Display.hpp"

namespace engine {

namespace {

std::string Trim(std::string s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  size_t e = s.find_last_not_of(" \t\r\n");
  // Without this test a blank string would make substr throw, as its start would be npos.
  return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  // A file that cannot be opened leaves the line empty.
  std::getline(in, line);
  return Trim(line);
}

// The value of the first "key : value" line of /proc/cpuinfo with that key.
std::string CpuInfo(std::string_view key) {
  std::ifstream in("/proc/cpuinfo");
  std::string line;
  while (std::getline(in, line)) {
    // Searching back from position 0 tests the start of the line only. It is a prefix match, so
    // the key "model" would also accept "model name" lines.
    if (line.rfind(key, 0) != 0) continue;
    size_t colon = line.find(':');
    if (colon != std::string::npos) return Trim(line.substr(colon + 1));
  }
  return {};
}

}  // namespace

SystemInfo SystemInfo::Read() {
  SystemInfo s;
  std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
  std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  // The outer Trim drops the joining space when one part is missing, and leaves nothing when both
  // are.
  s.deviceModel = Trim(vendor + " " + product);
  if (s.deviceModel.empty()) s.deviceModel = "PC";

  SDL_version v;
  SDL_GetVersion(&v);
  s.graphicsDeviceVersion = "SDL " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
                            std::to_string(v.patch);
  s.graphicsDeviceType = "SDL_Renderer";
  s.graphicsDeviceName = "none";
  s.npotSupport = "Full";
  if (Display* d = Display::current(); d && d->renderer()) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(d->renderer(), &info) == 0) {
      s.graphicsDeviceName = info.name ? info.name : "unknown";
      s.maxTextureSize = std::max(info.max_texture_width, info.max_texture_height);
    }
  }

  utsname u{};
  if (uname(&u) == 0)
    s.operatingSystem = std::string(u.sysname) + " " + u.release + " " + u.machine;
  else
    s.operatingSystem = SDL_GetPlatform();
  s.processorType = CpuInfo("model name");
  if (s.processorType.empty()) s.processorType = "unknown";
  std::string mhz = CpuInfo("cpu MHz");
  // The fraction is cut off, not rounded: "2899.998" gives 2899.
  s.processorFrequency = mhz.empty() ? 0 : static_cast<int>(std::strtod(mhz.c_str(), nullptr));
  s.processorCount = SDL_GetCPUCount();
  s.systemMemorySize = SDL_GetSystemRAM();
  return s;
}

}  // namespace engine
