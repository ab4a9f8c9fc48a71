/*
 * Declares the out-of-arrows panel, with its price and arrow count as constants shared by the
 * texts and the payment.
 */
#pragma once
#include <string>

#include "battle/BattlePopupPanel.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class Label;
class RichLabel;
}  // namespace engine

/// Out of arrows: 5 arrows for 10 gems, or for a rewarded video; declining is a defeat.
class ModuleUIBuyArrowPopup : public BattlePopupPanel {
 public:
  engine::Ref<engine::Label> arrowAdditiveValue;
  engine::Ref<engine::RichLabel> buyBtnLabel;
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> closeButton;

  static constexpr int priceArrowAdditive = 10;
  static constexpr int arrowAdditive = 5;

  void OnCustomStart() override;
  void OnCustomShow(const PanelData& data) override;
  void OnDisable() override;
  void OnClickOk();
  void OnClickClose();
  void RewardedAdCompleteHandler(const std::string& network, const std::string& location);

 protected:
  void OnHideStarted() override;

 private:
  static engine::Routine AfterNotice(ModuleUIBuyArrowPopup* self);
  void RequestVideo();
  void GiveArrows();
  void Unsubscribe();
  // Id of the ad-completed subscription, 0 when there is none.
  int listener_ = 0;
  // Set when a ready video is asked for and cleared on completion, so that a video another screen
  // started pays no arrows.
  bool videoAsked_ = false;
};
