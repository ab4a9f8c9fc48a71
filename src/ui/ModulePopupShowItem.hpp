#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/UguiPopUpBase.hpp"

namespace engine {
class Image;
class RichLabel;
class Sprite;
}  // namespace engine
class PanelTween;

/// Shows what the player received: a picture over a turning glow, and one line per item.
/// Show data: [0] the picture (a Sprite, or an index into iconSprList), [1] the text.
class ModulePopupShowItem : public uGUI::PopUps::UguiPopUpBase {
 public:
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RichLabel> label;
  engine::Ref<PanelTween> boardAnim;
  /// The glow behind the picture; its "rotate" tween turns it.
  engine::Ref<engine::GameObject> effectAnim;
  std::vector<std::shared_ptr<engine::Sprite>> iconSprList;

  void Show(const PanelData& data) override;
  void Hide() override;
  void OnDestroy() override;

 private:
  engine::Routine HideAfterBoard();
  engine::Tween rotate_;
};
