/*
 * Simulates a fixed pool of particles and draws them as one indexed batch of quads. Live particles
 * fill the slots below alive_: Emit appends there, Simulate ages, moves and removes them, and Draw
 * rewrites their vertices and indices. SetMaxParticles sizes all three buffers together, so the
 * others index them without growing anything. Positions are in world space, so moving the
 * transform affects only later spawns.
 */
#include "engine/render/ParticleSystem.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"

namespace engine {

void ParticleSystem::SetMaxParticles(int n) {
  n = std::max(n, 0);
  particles_.resize(static_cast<size_t>(n));
  alive_ = std::min(alive_, n);
  vertices_.resize(static_cast<size_t>(n) * 4);
  indices_.resize(static_cast<size_t>(n) * 6);
}

void ParticleSystem::Awake() {
  if (particles_.empty()) SetMaxParticles(100);
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Playing again mid-cycle changes nothing; after a stop the cycle restarts at 0, so early bursts
  // fire again.
  if (!playing_) cycleTime_ = 0;
  playing_ = true;
}

void ParticleSystem::Stop() {
  playing_ = false;
}

void ParticleSystem::Clear() {
  alive_ = 0;
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and reproducible with SetSeed.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1 << 24);
}

void ParticleSystem::Emit(int count) {
  Transform::Affine m = transform()->localToWorld();
  Vector2 origin{m.tx, m.ty};
  float base = std::atan2(m.d, m.c);  // world direction of local up
  for (int i = 0; i < count && alive_ < maxParticles(); ++i) {
    Particle& p = particles_[static_cast<size_t>(alive_++)];
    float a = base + Range(-coneAngle, coneAngle) * Mathf::Deg2Rad;
    Vector2 dir{std::cos(a), std::sin(a)};
    p.position = origin + dir * (shapeRadius * Random01());
    p.velocity = dir * Range(startSpeedMin, startSpeedMax);
    p.age = 0;
    // The floor keeps Draw from dividing by a zero lifetime.
    p.lifetime = std::max(Range(startLifetimeMin, startLifetimeMax), 1e-3f);
    p.size = Range(startSizeMin, startSizeMax);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (int i = 0; i < alive_;) {
    Particle& p = particles_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last live particle fills the gap, and i stays put so that it is stepped too.
      p = particles_[static_cast<size_t>(--alive_)];
      continue;
    }
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!playing_) return;
  float before = cycleTime_;
  cycleTime_ += dt;
  // The half-open window fires a burst at time 0, and one on a step boundary just once.
  for (const Burst& b : bursts)
    if (b.time >= before && b.time < cycleTime_) Emit(b.count);
  // Fractions carry over: at 10 per second and dt 0.016 the debt grows by 0.16, so the seventh
  // step emits one and keeps 0.12.
  emitDebt_ += emissionRate * dt;
  int n = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(n);
  Emit(n);
  if (cycleTime_ >= duration) {
    if (looping) {
      // Wrapping 1.05 to 0.05 with duration 1 skips past bursts before 0.05, so they are emitted
      // here.
      cycleTime_ = std::fmod(cycleTime_, std::max(duration, 1e-3f));
      for (const Burst& b : bursts)
        if (b.time < cycleTime_) Emit(b.count);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::Update() {
  Simulate(Time::deltaTime);
}

void ParticleSystem::Draw(const RenderView& view) {
  if (alive_ == 0) return;
  const std::shared_ptr<Sprite>& sp = sprite ? sprite : Sprite::Disc();
  float px = DrawnPixels(view.ppu);
  Rect uv;
  const Texture* tex = sp->TextureFor(px, px, uv);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = particles_[static_cast<size_t>(i)];
    float t = p.age / p.lifetime;
    float half = p.size * Mathf::LerpUnclamped(startSizeFactor, endSizeFactor, t) * 0.5f * view.ppu;
    Color c = Color::Lerp(startColor, endColor, t);
    Vector2 s = view.ToScreen(p.position);
    Vertex* v = &vertices_[static_cast<size_t>(i) * 4];
    v[0] = {{s.x - half, s.y - half}, c, {uv.x, uv.y}};
    v[1] = {{s.x + half, s.y - half}, c, {uv.x + uv.width, uv.y}};
    v[2] = {{s.x + half, s.y + half}, c, {uv.x + uv.width, uv.y + uv.height}};
    v[3] = {{s.x - half, s.y + half}, c, {uv.x, uv.y + uv.height}};
    int* k = &indices_[static_cast<size_t>(i) * 6];
    int b = i * 4;
    k[0] = b, k[1] = b + 1, k[2] = b + 2, k[3] = b, k[4] = b + 2, k[5] = b + 3;
  }
  Painter::Triangles(tex, vertices_.data(), alive_ * 4, indices_.data(), alive_ * 6);
}

}  // namespace engine
