#include "battle/BoxTrigger.hpp"

#include "battle/Arrow.hpp"
#include "battle/ObjectPooling.hpp"
#include "battle/Person.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider2D.hpp"

void BoxTrigger::Awake() {
  transform()->ReserveChildren(kStuckArrowRoom);
}

void BoxTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other || !other->CompareTag("Arrow") || !person) return;
  Arrow* arrow = other->GetComponentInParent<Arrow>();
  if (!arrow || !arrow->isFire) return;
  // The shooter's own zones never count (layers keep them apart; this is the last guard).
  if (arrow->fromHero == person->isHero) return;
  // A body lying on the stairs lets arrows fly on; it would otherwise swallow the next shots.
  if (person->is_die) return;
  arrow->StickTo(transform());
  person->hit(arrow->dame, bodyParts, arrow);
  engine::Vector3 tip = arrow->arrowHead ? arrow->arrowHead->transform()->position()
                                         : arrow->transform()->position();
  if (engine::GameObject* fx = ObjectPooling::Instance()->getEffHealth()) {
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalScale({1, 1, 1});
    fx->transform()->SetPosition(tip);
  }
}
