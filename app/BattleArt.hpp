#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace app {

/// The file behind a picture path as the tables name it ("bows/bow_3" → "bows/bow_3.svg").
std::string SpriteFile(const std::string& tablePath);
/// Loads a picture named as in the tables.
std::shared_ptr<engine::Sprite> TableSprite(const std::string& tablePath);

/// Bow picture, its icon, and the arrow picture of a bow (ids past the art use bow 0).
std::shared_ptr<engine::Sprite> BowSprite(int bowId);
/// The file BowSprite reads.
std::string BowSpriteFile(int bowId);
std::shared_ptr<engine::Sprite> BowIconSprite(int bowId);
std::shared_ptr<engine::Sprite> ArrowSprite(int bowId);
/// How many bows have art.
int BowArtCount();

/// Loads a sprite and sets its pivot (0..1 from the bottom-left).
std::shared_ptr<engine::Sprite> PivotSprite(const std::string& file, engine::Vector2 pivot);

/// A child object with a sprite renderer on a sorting layer.
engine::SpriteRenderer* AddSpriteChild(engine::Transform* parent, const std::string& name,
                                       const std::string& file, engine::Vector3 localPos,
                                       const char* sortingLayer, int order);

}  // namespace app
