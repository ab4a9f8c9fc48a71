/*
 * Renders three music loops from notes written in the code. Each piece starts from a chord list
 * with one chord per four-beat bar, derives its accompaniment from those chords, reads its melody
 * with ParseTune and sets its drums as hits on the beat grid. Each note list goes to a Sequencer
 * with an instrument, a function that mixes one note into the sample buffer at a given position.
 * Finish then renders the sequence, levels it and wraps it as a clip. The functions share no
 * mutable state of their own, which matters because the pieces render on separate threads.
 */
#include "services/SoundManagerMusic.hpp"

#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "engine/audio/ClipSynth.hpp"
#include "engine/audio/Sequencer.hpp"
#include "engine/audio/SynthKit.hpp"

namespace {

using namespace engine::synth;

// ---- Instruments ----

Instrument PluckIns(float gain, float damping, float ring) {
  // The settings are captured by value because the instrument is called during rendering, after
  // this function has returned and its parameters are gone.
  return {[=](Samples& out, size_t at, float hz, float seconds) {
    // The string rings `ring` seconds past its written length and so overlaps the next note. The
    // last argument is the pitch cut to a whole number, so a repeated note gets the same value
    // each time.
    AddPluck(out, at, hz, seconds + ring, gain, damping, 0.75f, static_cast<uint32_t>(hz));
  }};
}

Instrument BassIns(Shape shape, float cutoff) {
  return {[=](Samples& out, size_t at, float hz, float seconds) {
    // Asking for 95% of the length leaves a small gap, so repeated notes of one pitch stay
    // separate: a 0.5 s note gets 0.475 s.
    AddTone(out, at,
            {.shape = shape,
             .hz = hz,
             .seconds = seconds * 0.95f,
             .gain = 0.6f,
             .env = {0.004f, 0.18f, 0.55f, 0.03f},
             .lowpassHz = cutoff});
    // A quieter sine an octave below adds weight; it sets no lowpass because a pure sine has no
    // overtones to cut.
    AddTone(out, at,
            {.shape = Shape::Sine,
             .hz = hz * 0.5f,
             .seconds = seconds * 0.95f,
             .gain = 0.35f,
             .env = {0.004f, 0.3f, 0.6f, 0.03f}});
  }};
}

// The extra 0.05 s carries each note slightly into the next. Notes of 0.4 s or less get no
// vibrato, as they would hold only about two of its cycles (5.2 * 0.4 = 2.08).
Instrument LeadIns(Shape shape, float cutoff, float attack) {
  return {[=](Samples& out, size_t at, float hz, float seconds) {
    AddTone(out, at,
            {.shape = shape,
             .hz = hz,
             .seconds = seconds + 0.05f,
             .gain = 0.5f,
             .env = {attack, 0.35f, 0.65f, 0.07f},
             .vibratoHz = 5.2f,
             .vibratoDepth = seconds > 0.4f ? 0.006f : 0.f,
             .lowpassHz = cutoff});
  }};
}

Instrument FluteIns() {
  return {[](Samples& out, size_t at, float hz, float seconds) {
    // A breathy sine with a touch of its octave; only held notes get vibrato.
    AddTone(out, at,
            {.shape = Shape::Sine,
             .hz = hz,
             .seconds = seconds + 0.08f,
             .gain = 0.5f,
             .env = {0.04f, 0.5f, 0.75f, 0.1f},
             .vibratoHz = 4.8f,
             .vibratoDepth = seconds > 0.6f ? 0.007f : 0.f});
    // Capped at 0.25 s, the octave colours only the start of a long note; the noise after it is
    // the breath, with the same length for any note.
    AddTone(out, at,
            {.shape = Shape::Sine,
             .hz = hz * 2,
             .seconds = std::min(seconds, 0.25f),
             .gain = 0.08f,
             .env = {0.03f, 0.08f, 0, 0.05f}});
    AddNoise(out, at,
             {.seconds = 0.06f,
              .gain = 0.04f,
              .env = {0.02f, 0.03f, 0, 0.02f},
              .lowpassHz = 4000,
              .highpassHz = 1500,
              .seed = 5});
  }};
}

Instrument StabIns() {
  return {[](Samples& out, size_t at, float hz, float seconds) {
    // Two saws tuned 0.4% to either side of the pitch beat against each other and sound wider than
    // one: 440 Hz becomes 438.24 and 441.76.
    for (float detune : {0.996f, 1.004f})
      AddTone(out, at,
              {.shape = Shape::Saw,
               .hz = hz * detune,
               .seconds = std::min(seconds, 0.3f),
               .gain = 0.3f,
               .env = {0.005f, 0.12f, 0.2f, 0.05f},
               .lowpassHz = 1800});
  }};
}

enum class Drum { Kick, SoftKick, Snare, Snap, Hat, OpenHat, Shaker, Tom, Crash };

// Drums ignore the pitch and length they are given, so the MIDI 60 and the beat lengths in the
// drum tracks are only placeholders. The fixed noise seeds are part of each sound's recipe.
Instrument DrumIns(Drum d) {
  return {[d](Samples& out, size_t at, float, float) {
    switch (d) {
      case Drum::Kick:
      case Drum::SoftKick: {
        // Both kicks share one recipe, and this gain scales the falling tone and the click
        // together: the click gets 0.27 for Kick and 0.165 for SoftKick.
        float g = d == Drum::Kick ? 0.9f : 0.55f;
        AddTone(out, at,
                {.shape = Shape::Sine,
                 .hz = 150,
                 .toHz = 42,
                 .seconds = 0.32f,
                 .gain = g,
                 .env = {0.001f, 0.12f, 0, 0.03f}});
        AddNoise(out, at,
                 {.seconds = 0.01f,
                  .gain = g * 0.3f,
                  .env = {0.0005f, 0.003f, 0, 0.003f},
                  .lowpassHz = 3000,
                  .seed = 201});
        break;
      }
      case Drum::Snare:
        AddNoise(out, at,
                 {.seconds = 0.22f,
                  .gain = 0.45f,
                  .env = {0.001f, 0.06f, 0, 0.04f},
                  .lowpassHz = 7000,
                  .highpassHz = 900,
                  .seed = 202});
        // The noise is the rattle of the snare, and this short falling tone is the body of the
        // drum.
        AddTone(out, at,
                {.shape = Shape::Triangle,
                 .hz = 200,
                 .toHz = 160,
                 .seconds = 0.12f,
                 .gain = 0.35f,
                 .env = {0.001f, 0.04f, 0, 0.03f}});
        break;
      case Drum::Snap:
        AddNoise(out, at,
                 {.seconds = 0.09f,
                  .gain = 0.3f,
                  .env = {0.001f, 0.02f, 0, 0.02f},
                  .highpassHz = 1800,
                  .seed = 203});
        break;
      case Drum::Hat:
        AddNoise(out, at,
                 {.seconds = 0.05f,
                  .gain = 0.22f,
                  .env = {0.0005f, 0.012f, 0, 0.01f},
                  .highpassHz = 7000,
                  .seed = 204});
        break;
      case Drum::OpenHat:
        AddNoise(out, at,
                 {.seconds = 0.25f,
                  .gain = 0.18f,
                  .env = {0.001f, 0.08f, 0, 0.05f},
                  .highpassHz = 6500,
                  .seed = 205});
        break;
      case Drum::Shaker:
        AddNoise(out, at,
                 {.seconds = 0.07f,
                  .gain = 0.12f,
                  .env = {0.015f, 0.02f, 0, 0.02f},
                  .highpassHz = 5000,
                  .seed = 206});
        break;
      case Drum::Tom:
        AddTone(out, at,
                {.shape = Shape::Sine,
                 .hz = 190,
                 .toHz = 90,
                 .seconds = 0.3f,
                 .gain = 0.6f,
                 .env = {0.001f, 0.1f, 0, 0.04f}});
        break;
      case Drum::Crash:
        AddNoise(out, at,
                 {.seconds = 1.4f,
                  .gain = 0.2f,
                  .env = {0.001f, 0.45f, 0, 0.3f},
                  .highpassHz = 4500,
                  .seed = 207});
        break;
    }
  }};
}

// ---- Harmony ----

struct Chord {
  int root;  // MIDI of the root in the bass octave
  bool minor;
  // Only the third depends on the mode: on root 45 it is 48 for minor and 49 for major, while the
  // fifth is 52 for both.
  int third() const { return root + (minor ? 3 : 4); }
  int fifth() const { return root + 7; }
};

// Turns a chord name into a root from 36 to 47 plus its mode. The name must start with a capital A
// to G, since that letter indexes the table directly.
Chord C(const char* name) {
  // "Am", "F", "C#m": the root within octave 2 (bass).
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int s = kSemis[name[0] - 'A'];
  size_t i = 1;
  // For a one-letter name these tests read the terminating zero, which matches neither sign and
  // leaves the chord major.
  if (name[i] == '#') ++s, ++i;
  if (name[i] == 'b') --s, ++i;
  // Adding 12 before the remainder keeps the root in range when a flat goes below C: Cb gives -1,
  // then 11, so 47. "Bb" gives 46 and "Am" gives 45.
  return {36 + (s + 12) % 12, name[i] == 'm'};
}

std::vector<Chord> Chords(std::initializer_list<const char*> names) {
  std::vector<Chord> out;
  for (const char* n : names) out.push_back(C(n));
  return out;
}

using Notes = std::vector<SeqNote>;

void Add(Notes& n, float beat, float beats, float midi, float vel = 1) {
  n.push_back({beat, beats, midi, vel});
}

// Drum hits from a 16-step pattern per bar ('x' loud, 'o' soft), over `bars` bars.
Notes Pattern(const char* steps, int fromBar, int toBar, float stepBeats = 0.25f) {
  // The bar range is half open, so `toBar` itself gets no hits. A pattern shorter than a bar
  // leaves the rest of that bar silent.
  Notes n;
  std::string_view p(steps);
  for (int bar = fromBar; bar < toBar; ++bar)
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i] != 'x' && p[i] != 'o') continue;
      // Each bar is four beats and each step a quarter beat by default: step 4 of bar 4 lands on
      // beat 4 * 4 + 4 * 0.25 = 17.
      Add(n, static_cast<float>(bar) * 4 + static_cast<float>(i) * stepBeats, stepBeats, 60,
          p[i] == 'x' ? 1.f : 0.55f);
    }
  return n;
}

// Parsed notes carry no loudness, so the melody plays at the default velocity of 1.
Notes ToSeq(const std::vector<SoundManagerMusic::Note>& tune) {
  Notes n;
  for (const auto& t : tune) Add(n, t.beat, t.beats, t.midi);
  return n;
}

// Levelling comes after the mix is complete, so the gains given to AddTrack serve to balance the
// tracks against each other.
std::shared_ptr<engine::AudioClip> Finish(const char* name, const Sequencer& seq) {
  Samples s = seq.Render();
  Normalize(s, 0.85f);
  return engine::ClipSynth::MakeClip(name, std::move(s), kRate);
}

// ---- The pieces ----

std::shared_ptr<engine::AudioClip> Menu() {
  // A bright morning on the hill: F major, flute over a plucked arpeggio.
  std::vector<Chord> ch = Chords(
      {"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C", "Bb", "C", "F", "F"});
  // The chord count sets the loop length, so the melody has to be kept to the same number of bars:
  // 16 chords make 64 beats, and the 16 bars of tune add up to 64.
  const int bars = static_cast<int>(ch.size());
  Sequencer seq(104, static_cast<float>(bars) * 4);
  seq.SetEcho(0.75f, 0.3f, 0.35f);
  seq.AddTrack(ToSeq(SoundManagerMusic::ParseTune(
                   "A4:1 C5:1 F5:1.5 E5:.5 | D5:1 C5:1 G4:2 | A4:1 D5:1 F5:1 E5:.5 D5:.5 | "
                   "D5:2 C5:1 r:1 | A4:.5 C5:.5 F5:1 A5:1 G5:.5 F5:.5 | E5:1 G5:1 C5:2 | "
                   "D5:.5 F5:.5 Bb5:1 A5:1 G5:1 | G5:1.5 E5:.5 C5:2 | F5:1 E5:.5 D5:.5 A4:2 | "
                   "Bb4:1 D5:1 F5:1 D5:1 | C5:1 A4:1 F5:1 A5:1 | G5:3 r:1 | F5:1 D5:1 Bb4:1 D5:1 | "
                   "E5:1 G5:1 C6:1 Bb5:1 | A5:2 G5:1 E5:1 | F5:3 r:1")),
               FluteIns(), 0.32f);
  Notes arp, bass;
  for (int b = 0; b < bars; ++b) {
    const Chord& c = ch[static_cast<size_t>(b)];
    float at = static_cast<float>(b) * 4;
    // Eight half-beat notes climb the chord to the upper root and come back. For F (root 41) they
    // are 65, 69, 72, 77, 72, 69, 65, 72.
    const int tones[8] = {c.root + 24,    c.third() + 24, c.fifth() + 24, c.root + 36,
                          c.fifth() + 24, c.third() + 24, c.root + 24,    c.fifth() + 24};
    for (int i = 0; i < 8; ++i)
      Add(arp, at + 0.5f * static_cast<float>(i), 0.5f, static_cast<float>(tones[i]),
          i % 2 ? 0.7f : 1.f);
    Add(bass, at, 1.5f, static_cast<float>(c.root + 12));
    Add(bass, at + 1.5f, 0.5f, static_cast<float>(c.root + 12), 0.7f);
    // The fifth drops an octave when it would pass 55, which keeps the bass low: C gives 43 + 12 =
    // 55 and stays, while F gives 60 and becomes 48.
    Add(bass, at + 2, 1.5f, static_cast<float>(c.fifth() + 12 - (c.fifth() + 12 > 55 ? 12 : 0)));
    Add(bass, at + 3.5f, 0.5f, static_cast<float>(c.root + 12), 0.7f);
  }
  seq.AddTrack(std::move(arp), PluckIns(0.5f, 0.5f, 0.25f), 0.22f);
  seq.AddTrack(std::move(bass), BassIns(Shape::Triangle, 900), 0.38f);
  seq.AddTrack(Pattern("x.......o.......", 0, bars), DrumIns(Drum::SoftKick), 0.5f);
  // The snap enters at bar 4, leaving the first four bars of each pass lighter.
  seq.AddTrack(Pattern("....x.......x...", 4, bars), DrumIns(Drum::Snap), 0.5f);
  seq.AddTrack(Pattern("..o...o...o...o.", 0, bars), DrumIns(Drum::Shaker), 0.6f);
  return Finish("MusicMenu", seq);
}

std::shared_ptr<engine::AudioClip> Battle() {
  // The climb: A minor, a driving bass and a pulse lead.
  std::vector<Chord> ch =
      Chords({"Am", "F", "C", "G", "Am", "F", "G", "E", "F", "G", "Em", "Am", "F", "G", "E", "E"});
  // As in Menu, tune and chords must cover the same bars, here 16 of each.
  const int bars = static_cast<int>(ch.size());
  Sequencer seq(126, static_cast<float>(bars) * 4);
  seq.SetEcho(0.75f, 0.25f, 0.3f);
  seq.AddTrack(
      ToSeq(SoundManagerMusic::ParseTune(
          "A4:.5 C5 E5 A5 G5 E5 C5 E5 | F5:1 E5:.5 D5 C5:1 A4 | G4:.5 C5 E5 G5 F5 E5 D5 C5 | "
          "D5:1.5 B4:.5 G4:2 | A4:.5 C5 E5 A5 B5 A5 G5 E5 | F5:.5 A5 C6:1 A5 F5 | "
          "G5:.5 F5 E5 D5 B4:1 D5 | E5:1 G#5 B5:1.5 r:.5 | C6:1 A5:.5 F5 C5:1 F5 | "
          "D6:1 B5:.5 G5 D5:1 G5 | E5:.5 G5 B5 E6 D6 B5 G5 E5 | A5:2 r:1 E5:1 | "
          "F5:.5 G5 A5:1 C6 A5 | B5:.5 A5 G5:1 D5 G5 | G#5:1 B5 E6 D6 | B5:2 G#5:1 E5")),
      LeadIns(Shape::Pulse25, 3200, 0.008f), 0.2f);
  Notes bass, strum;
  for (int b = 0; b < bars; ++b) {
    const Chord& c = ch[static_cast<size_t>(b)];
    float at = static_cast<float>(b) * 4;
    for (int i = 0; i < 8; ++i) {
      // Six repeated roots, then the fifth and the upper root, lead into the next bar: Am gives 45
      // six times, then 52 and 57.
      int midi = c.root + (i == 7 ? 12 : 0) + (i == 6 ? 7 : 0);
      Add(bass, at + 0.5f * static_cast<float>(i), 0.5f, static_cast<float>(midi),
          i % 2 ? 0.75f : 1.f);
    }
    const int tones[4] = {c.root + 24, c.third() + 24, c.fifth() + 24, c.third() + 24};
    // The four-note figure plays twice per bar, the second time an octave higher: Am gives 69, 72,
    // 76, 72, then 81, 84, 88, 84.
    for (int i = 0; i < 8; ++i)
      Add(strum, at + 0.5f * static_cast<float>(i), 0.5f,
          static_cast<float>(tones[i % 4] + (i >= 4 ? 12 : 0)), i % 2 ? 0.6f : 0.9f);
  }
  seq.AddTrack(std::move(bass), BassIns(Shape::Saw, 700), 0.34f);
  seq.AddTrack(std::move(strum), PluckIns(0.45f, 0.7f, 0.1f), 0.13f);
  seq.AddTrack(Pattern("x.....x.x.......", 0, bars), DrumIns(Drum::Kick), 0.55f);
  seq.AddTrack(Pattern("....x.......x...", 0, bars), DrumIns(Drum::Snare), 0.5f);
  seq.AddTrack(Pattern("x.o.x.o.x.o.x.o.", 0, bars), DrumIns(Drum::Hat), 0.45f);
  // One crash opens the loop and one marks its middle, at beats 0 and 32; the one-step pattern
  // hits only the first beat of its bar.
  Notes crash = Pattern("x", 0, 1);
  for (Notes more : {Pattern("x", 8, 9)}) crash.insert(crash.end(), more.begin(), more.end());
  seq.AddTrack(std::move(crash), DrumIns(Drum::Crash), 0.5f);
  return Finish("MusicBattle", seq);
}

std::shared_ptr<engine::AudioClip> Boss() {
  // The top of the tower: D harmonic minor, faster, with stabs and toms.
  std::vector<Chord> ch = Chords({"Dm", "Dm", "Bb", "A", "Dm", "Dm", "Gm", "A", "Bb", "C",
                                  "Dm", "Dm", "Gm", "A", "Dm", "A",  "Bb", "C", "A",  "A"});
  // Twenty chords make 80 beats, matched by twenty bars of tune. The tom and crash bars further
  // down are fixed numbers, so they must be revised if the length changes.
  const int bars = static_cast<int>(ch.size());
  Sequencer seq(140, static_cast<float>(bars) * 4);
  seq.SetEcho(0.5f, 0.25f, 0.3f);
  seq.AddTrack(ToSeq(SoundManagerMusic::ParseTune(
                   "D5:1.5 A4:.5 D5 E5 F5:1 | E5:.5 D5 C#5 D5 A4:2 | F5:1.5 D5:.5 Bb4:1 D5 | "
                   "E5:1.5 C#5:.5 A4:2 | D5:.5 F5 A5:1 G5:.5 F5 E5:1 | F5:.5 E5 D5:1 A5:2 | "
                   "Bb5:1 A5:.5 G5 D5:1 G5 | A5:1 G5:.5 F5 E5:1 C#5 | D6:1.5 Bb5:.5 F5:1 Bb5 | "
                   "C6:1.5 G5:.5 E5:1 G5 | A5:.5 F5 D5 F5 A5:1 D6 | C6:.5 A5 F5:1 D5:2 | "
                   "G5:1 Bb5 D6 Bb5 | C#6:1 A5 E5 C#5 | D5:.5 E5 F5 G5 A5:1 F5 | E5:2 r:2 | "
                   "F5:2 D5 | G5:2 E5 | A5:1 C#6 E6 C#6 | A5:3 r:1")),
               LeadIns(Shape::Saw, 2600, 0.01f), 0.2f);
  Notes bass, stabs;
  for (int b = 0; b < bars; ++b) {
    const Chord& c = ch[static_cast<size_t>(b)];
    float at = static_cast<float>(b) * 4;
    for (int i = 0; i < 8; ++i) {
      // Roots above 40 drop an octave, which holds the roots between 29 and 40: Dm stays at 38,
      // while Bb goes from 46 to 34. The last two notes of the bar move up to the fifth.
      int midi = c.root + (i >= 6 ? 7 : 0) - (c.root > 40 ? 12 : 0);
      Add(bass, at + 0.5f * static_cast<float>(i), 0.5f, static_cast<float>(midi),
          i % 2 ? 0.7f : 1.f);
    }
    // Three hits per bar, each a full triad, accent the same beats throughout; the first is the
    // loudest.
    for (float beat : {0.f, 1.5f, 3.f})
      for (int t : {c.root + 24, c.third() + 24, c.fifth() + 24})
        Add(stabs, at + beat, 0.5f, static_cast<float>(t), beat == 0 ? 1.f : 0.7f);
  }
  seq.AddTrack(std::move(bass), BassIns(Shape::Saw, 600), 0.36f);
  seq.AddTrack(std::move(stabs), StabIns(), 0.1f);
  seq.AddTrack(Pattern("x...x...x...x...", 0, bars), DrumIns(Drum::Kick), 0.55f);
  seq.AddTrack(Pattern("....x.......x...", 0, bars), DrumIns(Drum::Snare), 0.5f);
  seq.AddTrack(Pattern("o.x.o.x.o.x.o.x.", 0, bars), DrumIns(Drum::Hat), 0.4f);
  // Step 14 is beat 3.5, where the open hat rings over the closed one towards the next bar.
  seq.AddTrack(Pattern("..............x.", 0, bars), DrumIns(Drum::OpenHat), 0.4f);
  Notes toms;
  // Four quarter-beat tom hits fill the last beat of every fourth bar.
  for (int bar : {3, 7, 11, 15, 19})
    for (float beat : {3.f, 3.25f, 3.5f, 3.75f})
      Add(toms, static_cast<float>(bar) * 4 + beat, 0.25f, 60);
  seq.AddTrack(std::move(toms), DrumIns(Drum::Tom), 0.45f);
  Notes crash;
  for (int bar : {0, 8, 16}) Add(crash, static_cast<float>(bar) * 4, 1, 60);
  seq.AddTrack(std::move(crash), DrumIns(Drum::Crash), 0.5f);
  return Finish("MusicBoss", seq);
}

// Reads a whole note name: letter, optional sign, octave. Success is reported through `ok` because
// the result cannot show it: failure returns 0, and "C-1" is also 0.
int NoteNumber(std::string_view name, bool& ok) {
  ok = false;
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};
  if (name.empty() || name[0] < 'A' || name[0] > 'G') return 0;
  int s = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (i < name.size() && name[i] == '#') ++s, ++i;
  if (i < name.size() && name[i] == 'b') --s, ++i;
  int octave = 0;
  auto [p, ec] = std::from_chars(name.data() + i, name.data() + name.size(), octave);
  // The octave must be present and must end the name, so "A" and "A4x" both fail.
  if (ec != std::errc() || p != name.data() + name.size()) return 0;
  ok = true;
  // Octaves change at C, so B4 is 71 and C5 is 72. "A4" gives 12 * 5 + 9 = 69, and "Bb4" gives 60
  // + 10 = 70.
  return 12 * (octave + 1) + s;
}

}  // namespace

std::vector<SoundManagerMusic::Note> SoundManagerMusic::ParseTune(std::string_view text,
                                                                  float startBeat) {
  std::vector<Note> out;
  // `beat` is where the next token starts and `last` is the length it inherits; a first token
  // without a length lasts one beat.
  float beat = startBeat, last = 1;
  size_t i = 0;
  while (i < text.size()) {
    // Bar signs only separate tokens, like spaces. They neither move the beat nor reset the
    // inherited length.
    while (i < text.size() && (std::isspace(static_cast<unsigned char>(text[i])) || text[i] == '|'))
      ++i;
    size_t start = i;
    while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '|')
      ++i;
    // An empty token means that only separators were left, so the text is finished.
    if (start == i) break;
    std::string_view token = text.substr(start, i - start);
    std::string_view name = token.substr(0, token.find(':'));
    float beats = last;
    if (size_t colon = token.find(':'); colon != std::string_view::npos) {
      std::string_view len = token.substr(colon + 1);
      float v = 0;
      auto [p, ec] = std::from_chars(len.data(), len.data() + len.size(), v);
      // The length must be a positive number that fills the rest of the token; otherwise the
      // inherited length stays. A positive length also keeps the notes moving forward in time.
      if (ec == std::errc() && p == len.data() + len.size() && v > 0) beats = v;
    }
    // Stored before the correction for unreadable names below, so that one-beat rest does not
    // become the inherited length. In "A4:2 H4 C5" the notes start at beats 0 and 3, and both last
    // 2.
    last = beats;
    bool ok = false;
    int midi = name == "r" ? -1 : NoteNumber(name, ok);
    if (name != "r" && !ok) beats = 1;
    // Rests leave `ok` false, so they add no note and only advance the beat; their -1 is not
    // stored.
    if (ok) out.push_back({beat, beats, static_cast<float>(midi)});
    beat += beats;
  }
  return out;
}

// Each call synthesises the piece afresh, so a caller that needs it again should keep the clip.
std::shared_ptr<engine::AudioClip> SoundManagerMusic::Render(TypeSoundSE id) {
  switch (id) {
    case TypeSoundSE::MusicMenu:
      return Menu();
    case TypeSoundSE::MusicBattle:
      return Battle();
    case TypeSoundSE::MusicBoss:
      return Boss();
    default:
      return nullptr;
  }
}
