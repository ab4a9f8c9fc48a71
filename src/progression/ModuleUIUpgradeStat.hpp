#pragma once
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class Label;
class RectTransform;
class RichLabel;
}  // namespace engine

/// The stat screen: what the hero in use brings into a battle with the bow in use, as the
/// battle itself reads it. It slides in from the side of the tab it was opened from.
class ModuleUIUpgradeStat : public AnimatorUGUIPanel {
 public:
  static constexpr int kTab = 3;

  engine::Ref<engine::RectTransform> board;
  engine::Ref<engine::Label> heroLabel;
  /// One line per figure, in the order of Lines().
  std::vector<engine::Ref<engine::RichLabel>> statLines;
  /// The tab it was opened from.
  int previousIndex = 2;
  float boardWidth = 1080;

  void OnCustomAwake() override;
  void OnCustomShow(const PanelData& data) override;
  void ClosePanelOnly() override;
  void CloseNotPlayAnimation() override;
  void UpdateLanguage() override;
  void OnDestroy() override;

  /// Re-reads the figures of the hero and bow in use.
  void Refresh();

 private:
  void OnMainGroup(int tab);
  engine::Tween slide_;
};
