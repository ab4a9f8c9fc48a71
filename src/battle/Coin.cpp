/*
 * Runs a coin from launch to payout: onFire throws it with physics, the first collision starts a
 * pause, and Update then carries it to coinTarget, where Finish pays and switches it off. A coin
 * that falls too long ends in the same Finish, unpaid. flying_ gates both callbacks, so a finished
 * coin stays idle until the next onFire.
 */
#include "battle/Coin.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleTypes.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"

using engine::RigidbodyType2D;
using engine::Vector3;

namespace {

constexpr float kArrive = 0.1f;

float RandInt(int lo, int hiInclusive) {
  return static_cast<float>(engine::Random::Range(lo, hiInclusive + 1));
}

}  // namespace

void Coin::onFire() {
  gameObject()->SetActive(true);
  isMove = false;
  landed_ = false;
  flying_ = true;
  falling_ = 0;
  transform()->SetLocalScale({1, 1, 1});
  if (collider2d) collider2d->set_enabled(true);
  if (!rigidbody2d) return;
  rigidbody2d->set_bodyType(RigidbodyType2D::Dynamic);
  rigidbody2d->set_simulated(true);
  rigidbody2d->set_velocity({});
  rigidbody2d->set_angularVelocity(0);
  // Thrown towards the middle: left of x = 0 the push is 50 to 199 to the right, otherwise 51 to
  // 200 to the left.
  float x = transform()->position().x < 0 ? RandInt(50, 199) : RandInt(-200, -51);
  rigidbody2d->AddForce({x, RandInt(100, 299)});
}

void Coin::OnCollisionEnter2D(const engine::Collision2D&) {
  if (!flying_ || landed_) return;
  landed_ = true;
  takeOffAt_ = engine::Time::realtimeSinceStartup + landPause;
}

void Coin::Update() {
  if (!flying_) return;
  if (!landed_) {
    falling_ += engine::Time::deltaTime;
    if (falling_ > fallLimit) Finish(false);
    return;
  }
  if (!isMove) {
    if (engine::Time::realtimeSinceStartup < takeOffAt_) return;
    isMove = true;
    // From here the coin moves by position alone, so the collider goes off and the body turns
    // static to keep physics out of it.
    if (collider2d) collider2d->set_enabled(false);
    if (rigidbody2d) {
      rigidbody2d->set_velocity({});
      rigidbody2d->set_bodyType(RigidbodyType2D::Static);
    }
  }
  if (!coinTarget) return;
  Vector3 at = transform()->position();
  Vector3 to = coinTarget->position();
  to.z = at.z;
  Vector3 d = to - at;
  float dist = d.magnitude();
  float step = speed * engine::Time::deltaTime;
  // A step that would reach or pass the target counts as arrival: at speed 9 and 0.02 s a step is
  // 0.18, wider than kArrive. This also keeps a zero distance out of the division below.
  if (dist <= kArrive || dist <= step) {
    transform()->SetPosition(to);
    Finish(true);
    return;
  }
  transform()->SetPosition(at + d * (step / dist));
  // Shrinks a little on the way, so it reads as going into the counter.
  float s = 0.6f + 0.4f * std::min(1.f, dist / 3.f);
  transform()->SetLocalScale({s, s, 1});
}

void Coin::Finish(bool pay) {
  flying_ = false;
  isMove = false;
  if (rigidbody2d) rigidbody2d->set_bodyType(RigidbodyType2D::Static);
  gameObject()->SetActive(false);
  if (pay) {
    if (auto& add = BattleContext::Get().addGold) add(1);
    if (auto& sound = BattleContext::Get().playSound) sound("coin");
  }
}
