/*
 * Turns the picture paths and bow ids of the game tables into loaded sprites. A bow id is first
 * brought into the range that has art, then built into a path, which gets its extension before the
 * sprite is loaded. The last two helpers take a file name as it is and add no extension.
 */
#include "BattleArt.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace app {

namespace {
constexpr int kBows = 8;
// Ids run from 0 to kBows - 1, so 7 stays 7, while 8 and -1 both become 0.
int ArtId(int bowId) { return bowId >= 0 && bowId < kBows ? bowId : 0; }
}  // namespace

std::string SpriteFile(const std::string& tablePath) {
  auto slash = tablePath.find_last_of('/');
  auto dot = tablePath.find_last_of('.');
  // A dot counts only after the last slash: "v1.2/bow" has its dot at 2 and its slash at 4, so it
  // still gets ".svg".
  bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExt ? tablePath : tablePath + ".svg";
}

std::shared_ptr<engine::Sprite> TableSprite(const std::string& tablePath) {
  return engine::Sprite::Load(SpriteFile(tablePath));
}

std::string BowSpriteFile(int bowId) {
  return SpriteFile("bows/bow_" + std::to_string(ArtId(bowId)));
}

std::shared_ptr<engine::Sprite> BowSprite(int bowId) {
  return engine::Sprite::Load(BowSpriteFile(bowId));
}

std::shared_ptr<engine::Sprite> BowIconSprite(int bowId) {
  return TableSprite("bows/bow_" + std::to_string(ArtId(bowId)) + "_icon");
}

std::shared_ptr<engine::Sprite> ArrowSprite(int bowId) {
  return TableSprite("arrows/arrow_" + std::to_string(ArtId(bowId)));
}

int BowArtCount() { return kBows; }

std::shared_ptr<engine::Sprite> PivotSprite(const std::string& file, engine::Vector2 pivot) {
  auto s = engine::Sprite::Load(file);
  // A placeholder keeps its own pivot.
  if (!s->isPlaceholder()) s->pivot = pivot;
  return s;
}

engine::SpriteRenderer* AddSpriteChild(engine::Transform* parent, const std::string& name,
                                       const std::string& file, engine::Vector3 localPos,
                                       const char* sortingLayer, int order) {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->transform()->SetParent(parent, false);
  go->transform()->SetLocalPosition(localPos);
  auto* sr = go->AddComponent<engine::SpriteRenderer>();
  // With an empty file name the renderer gets no sprite here, leaving it to the caller.
  if (!file.empty()) sr->sprite = engine::Sprite::Load(file);
  sr->SetSortingLayerName(sortingLayer);
  sr->sortingOrder = order;
  return sr;
}

}  // namespace app
