// Start-up cost of the game's sounds (every effect and the three music loops are made in
// code when the sound manager is built: this must stay well under 50 ms), and the heap
// allocations of playing them once warm (there must be none).
#include <benchmark/benchmark.h>

#include "CountingNew.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/Application.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/store/PlayerPrefs.hpp"
#include "services/SoundManager.hpp"
#include "services/SoundManagerClips.hpp"
#include "services/SoundManagerMusic.hpp"

namespace {

void BM_Effects(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundManagerClips::BuildEffects());
}
BENCHMARK(BM_Effects)->Unit(benchmark::kMillisecond);

void BM_Music(benchmark::State& state) {
  auto id = static_cast<TypeSoundSE>(state.range(0));
  float seconds = 0;
  for (auto _ : state) {
    auto clip = SoundManagerMusic::Render(id);
    seconds = clip->length();
    benchmark::DoNotOptimize(clip);
  }
  state.counters["loop_s"] = seconds;
}
BENCHMARK(BM_Music)
    ->Arg(static_cast<int>(TypeSoundSE::MusicMenu))
    ->Arg(static_cast<int>(TypeSoundSE::MusicBattle))
    ->Arg(static_cast<int>(TypeSoundSE::MusicBoss))
    ->Unit(benchmark::kMillisecond);

// Everything, the effects here while the loops render beside them (the game itself only
// waits for the effects: the loops join the table when done).
void BM_WholeTable(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SoundManagerClips::BuildSoundTable());
}
BENCHMARK(BM_WholeTable)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every effect and a music change, played through the manager on the (dummy) device once
// every clip has its device copy. Reports allocations per play.
void BM_PlayAllocations(benchmark::State& state) {
  engine::Audio::Init(true);
  engine::PlayerPrefs::OpenInMemory();
  {
    engine::Application app{engine::AppOptions{.headless = true}};
    engine::Time::Reset();
    SoundManager::RegisterTemplate();
    SoundManager* sound = SoundManager::Instance();
    sound->WaitForMusic();
    sound->Init();
    for (int i = 0; i < 80; ++i) app.Frame(1.0 / 60);  // fade done, every clip warmed
    auto play = [&] {
      for (const SoundInfoSE& info : sound->listAudio)
        if (!IsMusic(info.typeSound)) sound->PlayAudioSE(info.typeSound);
      sound->PlayAudioBGM(TypeSoundSE::MusicBattle);
      app.Frame(1.0 / 60);
    };
    for (int i = 0; i < 4; ++i) play();  // sizes the voice lists
    long plays = 0;
    g_allocs = 0;
    for (auto _ : state) {
      g_counting = true;
      play();
      g_counting = false;
      plays += static_cast<long>(sound->listAudio.size());
    }
    state.counters["allocs_per_play"] =
        static_cast<double>(g_allocs.load()) / static_cast<double>(std::max(plays, 1L));
    engine::Runtime::Get().Clear();
  }
  engine::PlayerPrefs::Close();
  engine::Audio::Quit();
}
BENCHMARK(BM_PlayAllocations)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
