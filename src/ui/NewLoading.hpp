#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class ControlUILoading;

/// The loading scene's root: shows the loading view for `sceneName` and, once the loaded
/// scene replaced it, tells the scene manager where the game now is.
class NewLoading : public engine::Component {
 public:
  /// The scene to open next.
  static inline std::string sceneName;
  engine::Ref<ControlUILoading> loadingControl;

  void Start() override;
  void OnDestroy() override;
};
