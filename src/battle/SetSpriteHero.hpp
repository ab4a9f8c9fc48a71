#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

/// The head picture of a health bar's avatar: one picture per hero id.
class SetSpriteHero : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  std::vector<std::shared_ptr<engine::Sprite>> sprs;

  /// Shows sprs[heroID]; an id past the list shows the first picture.
  void UpdateHeroSprite(int heroID);
  /// Shows the picture of the selected hero.
  void onsetSprite();
};
