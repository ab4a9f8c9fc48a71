/*
 * Sizes the battle camera once from the screen's shape, then eases its height towards one unit
 * above the hero. Awake keeps the chosen size in a static, even when no camera is found, and puts
 * the two side zones at the view's edges. LateUpdate follows only while GameManager::is_camMove is
 * set and there is a hero.
 */
#include "battle/CameraMove.hpp"

#include <cmath>

#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "engine/anim/Tween.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"

float CameraMove::SizeForAspect(float aspect) const {
  // Two decimals, halves to even, so 0.5625 (9:16) reads 0.56.
  int hundredths = static_cast<int>(std::nearbyint(aspect * 100.0));
  // A 1080 × 2340 screen gives 0.4615, so 46 and the 9:19 size; 0.60 is not listed and takes the
  // 9:16 size.
  switch (hundredths) {
    case 56: return ortho_size_9_16;
    case 75: return ortho_size_3_4;
    case 80: return ortho_size_4_5;
    case 46:
    case 47:
    case 49:
    case 50: return ortho_size_9_19;
    default: return ortho_size_9_16;
  }
}

void CameraMove::Awake() {
  engine::Camera* cam = GetComponentInChildren<engine::Camera>();
  engine::Vector2 screen = engine::Camera::screenSize();
  if (screen.y > 0) OrthoSizeCalculated = SizeForAspect(screen.x / screen.y);
  if (!cam) return;
  cam->orthographicSize = OrthoSizeCalculated;
  // Depends on the size set just above, so it must come after it. The left edge's offset is
  // mirrored for the right zone.
  float xLeft = cam->ScreenToWorldPoint({0, screen.y * 0.5f}).x - transform()->position().x;
  if (zoneLeft) zoneLeft->transform()->SetLocalPosition({xLeft, 0, 10});
  if (zoneRight) zoneRight->transform()->SetLocalPosition({-xLeft, 0, 10});
}

void CameraMove::LateUpdate() {
  if (!GameManager::is_camMove || !GameManager::instance) return;
  Hero* hero = GameManager::instance->currentHero.get();
  if (!hero) return;
  engine::Vector3 p = transform()->position();
  float target = hero->transform()->position().y + 1;
  // Close enough is at rest: an easing that never quite ends, or a hero whose body settles
  // by a hair on its platform, would keep every pixel on screen moving.
  if (std::fabs(target - p.y) < kRestDistance) return;
  // Covers speed × deltaTime of the gap: at speed 2 and a 0.02 s frame, 4% of it. The cap at 1
  // keeps a long frame from overshooting.
  float y = p.y + (target - p.y) * std::min(1.f, speed * engine::Time::deltaTime);
  if (std::fabs(target - y) < kRestDistance) y = target;
  transform()->SetPosition({0, y, p.z});
}

void UIController::ZoomMainCamera(float _from, float _to, float _time) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  cam->orthographicSize = _from;
  engine::Ref<engine::Camera> ref(cam);
  engine::Tween::Value(_from, _to, _time,
                       [ref](float v) {
                         if (ref) ref->orthographicSize = v;
                       })
      .SetEase(engine::Ease::OutQuad)
      .SetLink(cam);
}
