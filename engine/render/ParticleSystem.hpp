#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Painter.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Sprite;

/// A small particle emitter: bursts and continuous emission from a cone around the
/// transform's up direction, with gravity, colour over life and size over life. Storage is
/// allocated when maxParticles is set, never per frame.
class ParticleSystem final : public Renderer {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 10;
  };

  float duration = 1;  // length of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  float emissionRate = 10;  // particles per second while playing
  std::vector<Burst> bursts;
  float startLifetimeMin = 1, startLifetimeMax = 1;
  float startSpeedMin = 1, startSpeedMax = 2;
  float startSizeMin = 0.1f, startSizeMax = 0.2f;
  float coneAngle = 30;        // half-angle in degrees around up; 180 emits all round
  float shapeRadius = 0;       // spawn within this distance of the centre
  Vector2 gravity{0, -9.81f};  // world units per second squared
  Color startColor = Color::white();
  Color endColor = Color(1, 1, 1, 0);            // colour at the end of life
  float startSizeFactor = 1, endSizeFactor = 0;  // size over life
  std::shared_ptr<Sprite> sprite;                // null draws soft discs

  void SetMaxParticles(int n);
  int maxParticles() const { return static_cast<int>(particles_.size()); }
  /// The width in pixels its pieces' picture is drawn at, seen at `pixelsPerUnit`.
  float DrawnPixels(float pixelsPerUnit) const {
    return std::max(startSizeMax * std::max(startSizeFactor, endSizeFactor), 0.01f) * pixelsPerUnit;
  }
  void SetSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

  void Play();
  void Stop();  // stops emitting; live particles finish
  void Clear();
  /// Spawns `count` particles now (as many as fit).
  void Emit(int count);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return alive_; }
  /// Advances the simulation; Update calls this with the frame's game time.
  void Simulate(float dt);

  void Awake() override;
  void Update() override;
  void Draw(const RenderView& view) override;

  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, size = 0.1f;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  float Random01();
  float Range(float a, float b) { return a + (b - a) * Random01(); }
  std::vector<Particle> particles_;  // live ones packed at the front
  std::vector<Vertex> vertices_;
  std::vector<int> indices_;
  int alive_ = 0;
  bool playing_ = false;
  float cycleTime_ = 0;
  float emitDebt_ = 0;
  uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
