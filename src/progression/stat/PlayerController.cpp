/*
 * Ties a hero to its stat controller: construction stores the hero, its tables and its scene
 * objects, then has the stats built from them.
 */
#include "progression/stat/PlayerController.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "progression/stat/StatPlayerController.hpp"

namespace Orvant::Stat {

PlayerController::PlayerController(const GameTables& tables, int heroId, int heroLevel,
                                   engine::GameObject* body, engine::Component* sender,
                                   engine::Transform* heart)
    : _tables(&tables), _heroId(heroId), _heroLevel(heroLevel), _heart(heart) {
  // InitStats reads gameObject() to decide on the combo components, so the body has to be in place
  // before it runs.
  _gameObject = body;
  _sender = sender;
  auto stats = std::make_unique<StatPlayerController>(*this);
  StatPlayerController* raw = stats.get();
  _statController = std::move(stats);
  raw->InitStats(*this);
}

PlayerController::~PlayerController() = default;

engine::Transform* PlayerController::heart() const {
  return _heart.get();
}

StatPlayerController* PlayerController::statPlayer() const {
  // The cast relies on the constructor having stored a StatPlayerController here.
  return static_cast<StatPlayerController*>(_statController.get());
}

}  // namespace Orvant::Stat
