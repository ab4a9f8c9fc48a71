#pragma once
#include "engine/core/Object.hpp"
#include "services/LanguageType.hpp"
#include "ui/ItemEquip.hpp"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

/// One language of the language popup, a member of its parent's selection group at its
/// sibling position. The chosen one shows its tick.
class EleSlotLanguageIndex : public ItemEquip {
 public:
  LanguageType languageType = LanguageType::English;
  engine::Ref<engine::GameObject> tick;
  engine::Ref<engine::Image> face;

  void Awake() override;
  void Start() override;
  void Equip() override;
  void UnEquip() override;
  void Normal() override;

 private:
  void Join();
};
