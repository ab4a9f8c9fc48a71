#include "BattleAudio.hpp"

#include <map>
#include <memory>
#include <string>

#include "battle/BattleContext.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/ClipSynth.hpp"
#include "engine/core/GameObject.hpp"

namespace app {

namespace {

using engine::ClipSynth;
using engine::Envelope;
using engine::Note;
using engine::Waveform;
using Samples = ClipSynth::Samples;

// A plucked bowstring: a falling twang over a short breath of noise.
Samples Shot() {
  Samples twang = ClipSynth::Sweep(Waveform::Triangle, 420, 160, 0.18f, 0.6f);
  ClipSynth::ApplyEnvelope(twang, {0.002f, 0.05f, 0.3f, 0.1f});
  Samples whoosh = ClipSynth::Noise(0.22f, 0.25f, 7);
  ClipSynth::ApplyEnvelope(whoosh, {0.02f, 0.08f, 0.2f, 0.1f});
  return ClipSynth::Mix(twang, whoosh);
}

Samples Thud(float pitch, uint32_t seed) {
  Samples body = ClipSynth::Sweep(Waveform::Sine, 180 * pitch, 70 * pitch, 0.16f, 0.8f);
  ClipSynth::ApplyEnvelope(body, {0.001f, 0.04f, 0.4f, 0.1f});
  Samples crack = ClipSynth::Noise(0.05f, 0.5f, seed);
  ClipSynth::ApplyEnvelope(crack, {0.001f, 0.01f, 0.2f, 0.03f});
  return ClipSynth::Mix(body, crack);
}

Samples Fall() {
  Samples groan = ClipSynth::Sweep(Waveform::Saw, 260, 90, 0.5f, 0.35f);
  ClipSynth::ApplyEnvelope(groan, {0.01f, 0.1f, 0.6f, 0.25f});
  Samples hit = Thud(0.7f, 11);
  ClipSynth::Append(groan, hit);
  return groan;
}

Samples Jingle(const std::vector<Note>& notes, float bpm, Waveform w) {
  return ClipSynth::Sequence(notes, bpm, w, {0.01f, 0.08f, 0.6f, 0.12f}, 0.45f);
}

// A light marching loop in A minor: bass on triangle, tune on square, eight bars.
Samples BattleMusic() {
  std::vector<Note> tune = {{69, 0.5f}, {72, 0.5f}, {76, 1},   {74, 0.5f}, {72, 0.5f}, {71, 1},
                            {69, 0.5f}, {71, 0.5f}, {72, 1},   {67, 1},    {69, 0.5f}, {72, 0.5f},
                            {76, 1},    {79, 0.5f}, {77, 0.5f}, {76, 1},   {74, 1},    {72, 1},
                            {71, 0.5f}, {72, 0.5f}, {74, 1},   {76, 2},    {-1, 1},    {64, 1},
                            {69, 2},    {-1, 2}};
  std::vector<Note> bass;
  for (int bar = 0; bar < 8; ++bar) {
    int root = (bar % 4 == 2) ? 53 : (bar % 4 == 3) ? 52 : 45;
    for (int beat = 0; beat < 4; ++beat) bass.push_back({beat % 2 ? root + 7 : root, 1, 0.8f});
  }
  Samples lead = ClipSynth::Sequence(tune, 132, Waveform::Square, {0.01f, 0.1f, 0.5f, 0.08f}, 0.16f);
  Samples low = ClipSynth::Sequence(bass, 132, Waveform::Triangle, {0.01f, 0.15f, 0.6f, 0.1f}, 0.3f);
  return ClipSynth::Mix(lead, low);
}

class BattleAudio final : public engine::Component {
 public:
  engine::AudioSource* music = nullptr;
  engine::AudioSource* effects = nullptr;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> clips;
  std::shared_ptr<engine::AudioClip> battleTrack;
};

engine::Ref<BattleAudio> g_audio;

}  // namespace

void SetUpBattleAudio() {
  if (!g_audio) {
    engine::GameObject* go = engine::GameObject::Create("BattleAudio");
    engine::DontDestroyOnLoad(go);
    auto* a = go->AddComponent<BattleAudio>();
    a->music = go->AddComponent<engine::AudioSource>();
    a->music->loop = true;
    a->music->outputGroup = "Music";
    a->music->set_volume(0.6f);
    a->effects = go->AddComponent<engine::AudioSource>();
    a->effects->outputGroup = "Effects";
    a->clips["shot"] = ClipSynth::MakeClip("shot", Shot());
    a->clips["hit1"] = ClipSynth::MakeClip("hit1", Thud(1, 3));
    a->clips["hit2"] = ClipSynth::MakeClip("hit2", Thud(1.25f, 5));
    a->clips["die"] = ClipSynth::MakeClip("die", Fall());
    a->clips["start"] = ClipSynth::MakeClip(
        "start", Jingle({{67, 0.5f}, {72, 0.5f}, {76, 1}}, 240, Waveform::Triangle));
    a->clips["victory"] = ClipSynth::MakeClip(
        "victory", Jingle({{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 1.5f}}, 200, Waveform::Square));
    a->clips["defeat"] = ClipSynth::MakeClip(
        "defeat", Jingle({{69, 1}, {67, 1}, {64, 1}, {57, 2}}, 150, Waveform::Triangle));
    a->battleTrack = ClipSynth::MakeClip("battle", BattleMusic());
    g_audio = a;
  }
  BattleContext& ctx = BattleContext::Get();
  ctx.playSound = [](const std::string& name) {
    BattleAudio* a = g_audio.get();
    if (!a) return;
    auto it = a->clips.find(name);
    if (it != a->clips.end()) a->effects->PlayOneShot(it->second);
  };
  ctx.playMusic = [](int) {
    BattleAudio* a = g_audio.get();
    if (!a) return;
    a->music->clip = a->battleTrack;
    a->music->Play();
  };
  ctx.stopMusic = [] {
    if (BattleAudio* a = g_audio.get()) a->music->Stop();
  };
}

}  // namespace app
