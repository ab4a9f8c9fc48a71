#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

/// The scenes of the game; a scene opens by the name of its id.
enum class NameScene : int32_t { LoadingMenu = 0, GamePlay = 1, sceneLoading = 2 };

/// "LoadingMenu", "GamePlay", "sceneLoading".
std::string ToString(NameScene scene);

/// One scene of the scene table, with its music.
struct SceneData {
  NameScene nameScene = NameScene::LoadingMenu;
  std::shared_ptr<engine::AudioClip> bgmAudio;
};

/// Kept with the scene manager; nothing reads it.
enum class TypeEventScene : int32_t {
  None = 0,
  OpenMap = 1,
  OpenStage = 2,
  OpenSurvival = 3,
  OpenTrickMode = 4,
  OpenPVP = 5,
  OpenLadder = 6,
  OpenRaid = 7,
  OpenAccessories = 8,
  OpenUpdateChar = 9,
  OpenUpgradeSkill = 10,
};
