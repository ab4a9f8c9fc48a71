#pragma once
#include <string>

#include "engine/core/Object.hpp"
#include "ui/ItemEquip.hpp"

namespace engine {
class Label;
}

/// An entry of a lobby list (a selection group on its parent) that carries a value.
class SortLobbyElement : public ItemEquip {
 public:
  /// Where the entry shows its text, if anywhere.
  engine::Ref<engine::Label> text;

  /// Joins the parent's group at the sibling position, unless that group is marked −2
  /// (its entries are placed by SetValueWhenCreate instead).
  void Awake() override;
  void SetValueWhenCreate(DataIndex* group, const std::string& value, int position,
                          const std::string& textDislay);
};
