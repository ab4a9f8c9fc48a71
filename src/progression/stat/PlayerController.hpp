#pragma once
#include "progression/stat/BaseCharacterController.hpp"

struct GameTables;

namespace Orvant::Stat {

class StatPlayerController;

/// The player's hero as the stat library sees it: which hero at which level, the tables its
/// figures come from, and optionally its object in a scene. Building one builds its stat
/// controller (attributes from the hero's level record); accessories are applied after.
class PlayerController : public BaseCharacterController {
 public:
  /// `body` (may be null) receives the combo components and the accessory visuals, hung
  /// from `heart` when given; `sender` posts its health changes. A controller without a body
  /// only computes figures.
  PlayerController(const GameTables& tables, int heroId, int heroLevel,
                   engine::GameObject* body = nullptr, engine::Component* sender = nullptr,
                   engine::Transform* heart = nullptr);
  ~PlayerController() override;

  int heroId() const { return _heroId; }
  int heroLevel() const { return _heroLevel; }
  const GameTables& tables() const { return *_tables; }
  engine::Transform* heart() const;
  StatPlayerController* statPlayer() const;

 private:
  const GameTables* _tables;
  int _heroId;
  int _heroLevel;
  engine::Ref<engine::Transform> _heart;
};

}  // namespace Orvant::Stat
