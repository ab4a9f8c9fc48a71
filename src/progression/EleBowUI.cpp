/*
 * Shows a bow and its arrow from the picture paths in the bow's table record, and plays a timed
 * effect. LoadData turns each path into a sprite file name first. The effect runs as a coroutine
 * that hides it again before calling back.
 */
#include "progression/EleBowUI.hpp"

#include <filesystem>

#include "engine/core/AssetRoot.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "progression/BowData.hpp"

std::string EleBowUI::SpriteFile(const std::string& tablePath) {
  auto slash = tablePath.find_last_of('/');
  auto dot = tablePath.find_last_of('.');
  // A dot counts only after the last slash: "bows/bow_2" and "v1.0/bow" gain ".svg", while
  // "bows/bow_2.png" stays as it is.
  bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return hasExt ? tablePath : tablePath + ".svg";
}

std::shared_ptr<engine::Sprite> EleBowUI::TablePicture(const std::string& tablePath) {
  const std::string file = SpriteFile(tablePath);
  std::error_code ec;
  // With the error code argument a failed look-up counts as a missing file instead of throwing.
  if (tablePath.empty() || !std::filesystem::exists(engine::AssetRoot() / "sprites" / file, ec))
    return nullptr;
  return engine::Sprite::Load(file);
}

void EleBowUI::LoadData(const BowData& bow) {
  shownBowId = bow.bowID;
  if (bowAvatar) bowAvatar->sprite = engine::Sprite::Load(SpriteFile(bow.bowImage));
  if (arrowAvatar) arrowAvatar->sprite = engine::Sprite::Load(SpriteFile(bow.arrowImage));
}

void EleBowUI::CallUpgradeGloryEffect(std::function<void()> callback) {
  StartCoroutine(PlayEffect(std::move(callback)));
}

engine::Routine EleBowUI::PlayEffect(std::function<void()> callback) {
  engine::Ref<engine::GameObject> fx = upgradeGloryEff;
  if (fx) {
    fx->SetActive(false);
    fx->SetActive(true);
  }
  co_await engine::WaitForSecondsRealtime{effectDuration};
  // Tested again because the object may have been destroyed during the wait.
  if (fx) fx->SetActive(false);
  if (callback) callback();
}

void EleBowUI::OnDisable() {
  if (upgradeGloryEff) upgradeGloryEff->SetActive(false);
}
