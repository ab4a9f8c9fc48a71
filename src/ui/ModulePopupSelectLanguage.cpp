#include "ui/ModulePopupSelectLanguage.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "services/AnalyticsEvents.hpp"
#include "ui/DataIndex.hpp"
#include "ui/EleSlotLanguageIndex.hpp"
#include "ui/ModulePopupSetting.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"

void ModulePopupSelectLanguage::Start() {
  logic.analytics = [](const std::string&, const std::string&, const std::string& language) {
    AnalyticsEvents::SelectLanguage(language);
  };
  if (DataIndex* group = changeLanguageDataIndex.get()) {
    // The slots, in their order on screen, say which language each index means.
    logic.slots.clear();
    engine::Transform* t = group->transform();
    for (int i = 0; i < t->childCount(); ++i)
      if (auto* slot = t->GetChild(i)->gameObject()->GetComponent<EleSlotLanguageIndex>())
        logic.slots.push_back(slot->languageType);
    engine::Ref<ModulePopupSelectLanguage> self(this);
    listener_ = group->AddListener([self] {
      if (self) self->OnChangeIndex();
    });
  }
  SelectCurrent();
}

void ModulePopupSelectLanguage::OnDestroy() {
  if (DataIndex* group = changeLanguageDataIndex.get(); group && listener_)
    group->RemoveListener(listener_);
}

void ModulePopupSelectLanguage::SelectCurrent() {
  // Showing the current language is no choice of the player's: nothing is logged.
  int at = logic.Start();
  selecting_ = true;
  if (DataIndex* group = changeLanguageDataIndex.get()) group->SetIndex(at);
  selecting_ = false;
}

void ModulePopupSelectLanguage::OnChangeIndex() {
  if (selecting_) return;
  if (DataIndex* group = changeLanguageDataIndex.get()) logic.OnSelectionChanged(group->Index());
}

void ModulePopupSelectLanguage::Show(const PanelData& data) {
  if (hiding_) StopCoroutine(hiding_);
  hiding_ = 0;
  UguiPopUpBase::Show(data);
  transform()->SetAsLastSibling();
  SelectCurrent();
  if (boardAnim) boardAnim->Restart();
}

void ModulePopupSelectLanguage::OnClickConfirm() {
  logic.OnClickConfirm();
  if (PopupManager* popups = PopupManager::Instance();
      popups && popups->currentPopup == PopupType::SelectLanguage)
    popups->currentPopup = PopupType::None;
  Hide();
}

void ModulePopupSelectLanguage::Hide() {
  if (hiding_) return;
  if (boardAnim) boardAnim->PlayBackwards();
  hiding_ = StartCoroutine(HideAfterBoard());
}

engine::Routine ModulePopupSelectLanguage::HideAfterBoard() {
  co_await engine::WaitForSecondsRealtime{boardAnim ? boardAnim->Duration() : 0};
  hiding_ = 0;
  UguiPopUpBase::Hide();
  ModulePopupSetting::ReturnBackKeyToSettings();
}
