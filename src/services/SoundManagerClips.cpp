#include "services/SoundManagerClips.hpp"

#include <string>

#include "engine/audio/ClipSynth.hpp"

namespace {
using engine::ClipSynth;
using engine::Waveform;
}  // namespace

std::vector<SoundInfoSE> SoundManagerClips::BuildSoundTable() {
  std::vector<SoundInfoSE> table;
  for (TypeSoundSE id : AllTypeSoundSE()) {
    int i = static_cast<int>(id);
    float seconds = IsMusic(id) ? 2.f : 0.15f;
    ClipSynth::Samples s =
        ClipSynth::Sweep(Waveform::Triangle, 300.f + 40.f * static_cast<float>(i),
                         200.f + 30.f * static_cast<float>(i), seconds, 0.4f);
    ClipSynth::ApplyEnvelope(s, {0.005f, 0.05f, 0.5f, 0.05f});
    table.push_back({id, {ClipSynth::MakeClip(std::string(TypeSoundSEName(id)), std::move(s))}});
  }
  return table;
}
