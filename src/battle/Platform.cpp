/*
 * Builds a stair of two to five steps at a random place whenever the platform is enabled. Layout
 * sets the step positions and `listActive`, which the colour, sorting and position methods then
 * read; with that list empty, the position getters fall back to the platform's own transform.
 */
#include "battle/Platform.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "gamedata/GameConfig.hpp"

void Platform::OnEnable() {
  num = engine::Random::Range(2, 6);
  Layout(num, 0);
  setCollider(false);
}

void Platform::setNumPlatform(int steps, float posXminPlatform1) { Layout(steps, posXminPlatform1); }

void Platform::Layout(int steps, float rightBound) {
  // `sprs` needs at least three pieces, because std::clamp requires an upper bound no lower than
  // 2.
  steps = std::clamp(steps, 2, std::min(5, static_cast<int>(sprs.size()) - 1));
  listActive.assign(sprs.begin(), sprs.begin() + steps + 1);
  // More steps allow less room to the left: four steps read index 2, so with a right bound of 0
  // the first step lands between -0.6 and 0.
  float left = posYMax[static_cast<size_t>(steps - 2)];
  float x1 = engine::Random::Range(std::min(left, rightBound), std::max(left, rightBound));
  engine::Vector3 p{x1, GameConfig::heightPlatform, 0};
  for (int k = 1; k <= steps; ++k) {
    sprs[static_cast<size_t>(k)]->transform()->SetLocalPosition(p);
    p = p + engine::Vector3{-GameConfig::witdhPlatform, GameConfig::heightPlatform, 0};
  }
  for (size_t i = 0; i < sprs.size(); ++i)
    sprs[i]->gameObject()->SetActive(i <= static_cast<size_t>(steps));
}

void Platform::setSortingOder(int oder) {
  for (auto* s : listActive) s->sortingOrder = oder;
}

int Platform::getSortingOder() const { return listActive.empty() ? 0 : listActive[0]->sortingOrder; }

void Platform::setColor(engine::Color color) {
  for (auto* s : listActive) s->color = color;
}

engine::Color Platform::getColor() const {
  return listActive.empty() ? engine::Color::white() : listActive[0]->color;
}

float Platform::getPosYTop() const {
  return listActive.empty() ? transform()->position().y : listActive.back()->transform()->position().y;
}

float Platform::getPosXPlatform1() const {
  return listActive.size() < 2 ? transform()->position().x : listActive[1]->transform()->position().x;
}

engine::Vector2 Platform::getPosIdle() const {
  if (listActive.empty()) return transform()->position();
  return listActive.back()->transform()->position();
}

void Platform::setCollider(bool act) {
  // Goes over hidden pieces too, so a step dropped by a later layout does not keep its collider
  // on.
  for (auto* s : sprs)
    if (auto* c = s->GetComponent<engine::BoxCollider2D>()) c->set_enabled(act);
}
