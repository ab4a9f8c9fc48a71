/*
 * Shows the chosen language by a tick and a warmer face colour, both driven by the parent's
 * selection group through ItemEquip.
 */
#include "ui/EleSlotLanguageIndex.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Image.hpp"

namespace {
const engine::Color kChosen = engine::Color::FromBytes(255, 236, 190);
const engine::Color kPlain = engine::Color::FromBytes(236, 240, 248);
}  // namespace

void EleSlotLanguageIndex::Awake() {
  Join();
}

// Tries again when Awake found no group on the parent; joined() keeps a slot from joining twice.
void EleSlotLanguageIndex::Start() {
  if (!joined()) Join();
}

void EleSlotLanguageIndex::Join() {
  engine::Transform* parent = transform()->parent();
  DataIndex* group = parent ? parent->gameObject()->GetComponent<DataIndex>() : nullptr;
  // The position is the place among all the parent's children, so the third child answers to index
  // 2 and reordering them changes the mapping.
  if (group) InitEquip(group, transform()->GetSiblingIndex());
}

void EleSlotLanguageIndex::Equip() {
  if (tick) tick->SetActive(true);
  if (face) face->color = kChosen;
}

void EleSlotLanguageIndex::UnEquip() {
  Normal();
}

void EleSlotLanguageIndex::Normal() {
  if (tick) tick->SetActive(false);
  if (face) face->color = kPlain;
}
