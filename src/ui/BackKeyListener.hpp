#pragma once
#include "engine/core/Component.hpp"

/// Polls the back key (Escape, the phone's back button) for the menu layer: an open
/// popup closes first; otherwise the panels take their back step.
class BackKeyListener final : public engine::Component {
 public:
  void Update() override;
};
