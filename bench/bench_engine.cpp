// Engine hot paths: the cost of an empty frame, and of one durable preference write the
// size of a saved profile.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/PlayerPrefs.hpp"

namespace {

void BM_EmptyFrame(benchmark::State& state) {
  engine::Time::Reset();
  engine::AppOptions options;
  options.headless = true;
  engine::Application app(options);
  for (auto _ : state) app.Frame(1.0 / 60.0);
  engine::Runtime::Get().Clear();
}
BENCHMARK(BM_EmptyFrame)->Repetitions(9)->ReportAggregatesOnly(true);

// One SetString of a 20 KB text, committed and synced before it returns.
void BM_PrefsSetString20KB(benchmark::State& state) {
  std::string tmpl = (std::filesystem::temp_directory_path() / "stairshot-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("no temp folder");
    return;
  }
  const std::filesystem::path dir = tmpl;
  engine::PlayerPrefs::Open(dir);
  std::string text(20 * 1024, ' ');
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>('a' + i * 7 % 26);
  size_t n = 0;
  for (auto _ : state) {
    text[n++ % text.size()] ^= 1;  // a changed record each time, as a real save is
    if (!engine::PlayerPrefs::SetString("dataCreatePlayerObscured", text)) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  engine::PlayerPrefs::Close();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_PrefsSetString20KB)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
