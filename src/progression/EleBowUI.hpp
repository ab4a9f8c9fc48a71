#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
struct BowData;

/// The bow shown on the bow screen: drawn by the hero in use, with its arrow on the string.
class EleBowUI : public engine::Component {
 public:
  engine::Ref<engine::SpriteRenderer> bowAvatar;
  engine::Ref<engine::SpriteRenderer> arrowAvatar;
  engine::Ref<engine::GameObject> upgradeGloryEff;
  float effectDuration = 1.2f;
  int shownBowId = -1;

  /// The bow's and its arrow's pictures.
  void LoadData(const BowData& bow);
  /// Shows the glory effect for effectDuration real seconds, hides it, then `callback`.
  void CallUpgradeGloryEffect(std::function<void()> callback);

  void OnDisable() override;

  /// A table picture path ("bows/bow_2") as its sprite file.
  static std::string SpriteFile(const std::string& tablePath);
  /// The picture a table names; null when the game has no such file.
  static std::shared_ptr<engine::Sprite> TablePicture(const std::string& tablePath);

 private:
  engine::Routine PlayEffect(std::function<void()> callback);
};
