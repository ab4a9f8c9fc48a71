/*
 * Turns the program's arguments into options, or into an error message. ParseCommandLine reads the
 * words from left to right and stops at the first bad one, while VersionLine and Usage only build
 * text for the caller to print. CheckSceneName is a separate step because it asks SceneManager
 * which names exist, so the scenes must be registered before it is called.
 */
#include "CommandLine.hpp"

#include <charconv>

#include "engine/core/SceneManager.hpp"
#include "foundation/Clock.hpp"

namespace app {

namespace {

// Beyond these a run would not end in any sensible time.
constexpr int64_t kMaxStages = 1'000'000;
constexpr int64_t kMaxFrames = 1'000'000'000;

// Accepts a string only if all of it is one number. "12x" fails because parsing stops before the
// end; an empty string, a leading space or plus sign, and a value too large for 64 bits fail as
// well.
bool ToInt(const std::string& s, int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string VersionLine() {
  return std::string("stairshot ") + engine::Application::version + "\n";
}

std::string Usage() {
  return "usage: stairshot [flags]\n"
         "  --headless            no window, no audio device; fixed 1/60 s frames\n"
         "  --frames N            stop after N frames\n"
         "  --screenshot FILE     save the last frame as PNG\n"
         "  --size WxH            window / render size (default 540x960)\n"
         "  --data-dir DIR        where the save store lives\n"
         "  --seed N              seed every random source\n"
         "  --scene NAME          start in a named scene or view\n"
         "  --autoplay            a bot plays the stages\n"
         "  --stages K            with --autoplay: stop after K stage results\n"
         "  --timings             print the milliseconds of each start-up step\n"
         "  --test-mode           rewarded videos pay at once, debug overlay shown\n"
         "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles)\n"
         "  --windowed            start in a window\n"
         "  --mute                no sound (the stored volumes stay)\n"
         "  --language en|vi      play in English or Vietnamese (kept, as in the settings)\n"
         "  --now YYYY-MM-DDTHH:MM:SS  run as if the local clock showed that time\n"
         "  --version             print the version and exit\n"
         "  --help                this text\n";
}

// args must not contain the program's own name, which would be refused as an unknown flag. When a
// flag is repeated, the later value replaces the earlier one.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  auto& o = r.options;
  // Returns a copy of the result, so the options read before the bad word are still filled in;
  // callers have to look at ok first.
  auto fail = [&](std::string msg) {
    r.ok = false;
    r.error = std::move(msg);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i past the value, so the loop does not read it again as a flag. The next word is taken
    // whatever it looks like, and false means there was none.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--timings") {
      o.timings = true;
    } else if (a == "--test-mode") {
      o.testMode = true;
    } else if (a == "--language") {
      if (!value(v) || (v != "en" && v != "vi")) return fail("--language needs en or vi");
      o.language = v;
    } else if (a == "--now") {
      std::optional<std::time_t> t;
      // The order matters: v is filled first, then parsed, and an empty result from ParseLocal
      // fails the test, so t can be dereferenced below.
      if (!value(v) || !(t = Clock::ParseLocal(v)))
        return fail("--now needs a local date and time YYYY-MM-DDTHH:MM:SS");
      o.now = static_cast<int64_t>(*t);
    } else if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad flag later in the line still gives an error.
      r.help = true;
    } else if (a == "--version") {
      r.version = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--windowed") {
      // Shares one option with --fullscreen, so whichever of the two comes last wins.
      o.fullscreen = false;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--frames") {
      int64_t n;
      // n has no initial value; the short circuit keeps it from being compared unless ToInt has
      // set it.
      if (!value(v) || !ToInt(v, n) || n < 0 || n > kMaxFrames)
        return fail("--frames needs a whole number from 0 to " + std::to_string(kMaxFrames));
      o.frames = n;
    } else if (a == "--stages") {
      int64_t n;
      if (!value(v) || !ToInt(v, n) || n < 1 || n > kMaxStages)
        return fail("--stages needs a whole number from 1 to " + std::to_string(kMaxStages));
      // The upper limit checked above keeps this cast to int from losing anything.
      o.stages = static_cast<int>(n);
    } else if (a == "--seed") {
      int64_t n;
      // Negative seeds are refused before the cast, which would turn -1 into the largest unsigned
      // value.
      if (!value(v) || !ToInt(v, n) || n < 0) return fail("--seed needs a whole number >= 0");
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--screenshot") {
      if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
      o.screenshot = v;
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return fail("--data-dir needs a folder");
      o.dataDir = v;
    } else if (a == "--scene") {
      if (!value(v) || v.empty()) return fail("--scene needs a name");
      o.scene = v;
    } else if (a == "--size") {
      if (!value(v)) return fail("--size needs WxH");
      // Splits at the first lowercase x: "540x960" gives 540 and 960, while "540x960x2" fails
      // because "960x2" is not a whole number. Both limits, 16 and 8192, are themselves allowed.
      auto x = v.find('x');
      int64_t w, h;
      if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h) ||
          w < 16 || h < 16 || w > 8192 || h > 8192)
        return fail("--size needs WxH, each between 16 and 8192");
      o.width = static_cast<int>(w);
      o.height = static_cast<int>(h);
    } else {
      return fail("unknown flag '" + a + "'");
    }
  }
  return r;
}

bool CheckSceneName(ParseResult& r) {
  const std::string& name = r.options.scene;
  // An earlier parse error passes through with its own message, and an empty name means that no
  // scene was asked for, so neither is looked up.
  if (!r.ok || name.empty() || engine::SceneManager::Exists(name)) return r.ok;
  std::string list;
  for (const std::string& n : engine::SceneManager::Names()) {
    // Scenes the game opens on its own are no choice for the flag.
    if (n == "data-error") continue;
    list += "\n  " + n;
  }
  // A parse that had succeeded becomes a failure here, with the known names in the message so the
  // user can pick one.
  r.ok = false;
  r.error = "no scene named '" + name + "'; the scenes are:" + list;
  return false;
}

}  // namespace app
