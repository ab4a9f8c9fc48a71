#pragma once
#include <vector>

#include "engine/anim/Tween.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "ui/AnimatorUGUIPanel.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
class RectTransform;
class RichLabel;
class Transform;
struct Template;
}  // namespace engine
class EleItemShop;

/// The shop tab: gold for gems, and free gold for a video with a short wait after it.
class ModuleUIShopScreen : public AnimatorUGUIPanel {
 public:
  static constexpr int kGoldTab = 1;

  engine::Ref<engine::RichLabel> freeGoldLabel;
  engine::Ref<engine::RichLabel> goldTabLabel;
  /// Where the offers are listed.
  engine::Ref<engine::Transform> contentPos;
  /// Builds one offer element under a parent.
  EleItemShop* (*itemShopPrefab)(engine::Transform* parent) = nullptr;
  engine::Ref<engine::GameObject> videoBtn;
  engine::Ref<engine::GameObject> countDownBtn;
  engine::Ref<engine::Label> countDownText;
  int changeMoneyIndex = kGoldTab;
  std::vector<engine::Ref<EleItemShop>> itemShopList;
  engine::Ref<engine::RectTransform> boardRect;
  int previousIndex = 0;
  int waitingToSeeVideo = 0;

  void OnCustomAwake() override;
  void OnCustomShow(const PanelData& data) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void UpdateLanguage() override;
  void Close() override;

  void OnChangeTab(int tab);
  /// Slides the board out when another tab of the menu is chosen.
  void Hide(int newIndex);
  void OnClickGetFreeCoin();
  void GrantFreeGold();
  /// Shows the free-gold button or its countdown, from the stored wait.
  void RefreshFreeGold();

 private:
  engine::Routine CountDown();
  void FillGoldTab();
  engine::Tween slide_;
  engine::RoutineId countdown_ = 0;
  int videoListener_ = 0;
};
