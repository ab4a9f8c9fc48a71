/*
 * Puts a lobby entry into a selection group, at its sibling position or at one given by the
 * caller.
 */
#include "ui/SortLobbyElement.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Label.hpp"

void SortLobbyElement::Awake() {
  engine::Transform* parent = transform()->parent();
  DataIndex* group = parent ? parent->gameObject()->GetComponent<DataIndex>() : nullptr;
  // With no parent, or a parent that has no DataIndex, the entry joins no group here.
  if (group && group->Index() != -2) InitEquip(group, transform()->GetSiblingIndex());
}

void SortLobbyElement::SetValueWhenCreate(DataIndex* group, const std::string& value, int position,
                                          const std::string& textDislay) {
  valueDislay = value;
  if (text) text->text = textDislay;
  InitEquip(group, position);
}
