/*
 * Maps a scene id to its name, or to its decimal number for a value outside the enumeration.
 */
#include "ui/NameScene.hpp"

std::string ToString(NameScene scene) {
  switch (scene) {
    case NameScene::LoadingMenu:
      return "LoadingMenu";
    case NameScene::GamePlay:
      return "GamePlay";
    case NameScene::sceneLoading:
      return "sceneLoading";
  }
  return std::to_string(static_cast<int32_t>(scene));
}
