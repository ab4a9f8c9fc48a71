#include "services/LocalizeHelper.hpp"

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "services/Localize.hpp"

LocalizeHelper* LocalizeHelper::Attach(engine::Label* label, std::string key,
                                       TextCaseComponent caseRule) {
  if (!label) return nullptr;
  auto* helper = label->GetComponent<LocalizeHelper>();
  if (!helper) helper = label->gameObject()->AddComponent<LocalizeHelper>();
  helper->label = label;
  helper->caseSelect = caseRule;
  helper->SetKey(std::move(key));
  // Shown at once, so a label is never drawn with its key for a frame.
  label->text = ::Localize::GetLocalizedStringOrKey(helper->Key);
  helper->ApplyCase();
  return helper;
}

namespace {
std::vector<LocalizeHelper*>& Live() {
  // Room for every text of the menus and HUD, so texts starting allocate nothing here.
  static std::vector<LocalizeHelper*> live = [] {
    std::vector<LocalizeHelper*> v;
    v.reserve(512);
    return v;
  }();
  return live;
}
}  // namespace

void LocalizeHelper::RefreshAll() {
  for (LocalizeHelper* h : Live()) h->Localize();
}

void LocalizeHelper::Start() {
  if (!label) label = GetComponent<engine::Label>();
  started_ = true;
  Live().push_back(this);
  Localize();
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { Localize(); });
  listening_ = true;
}

void LocalizeHelper::OnEnable() {
  if (started_) Localize();
}

void LocalizeHelper::OnDestroy() {
  std::erase(Live(), this);
  if (listening_) RemoveListener(this, EventID::ChangeLanguage);
  listening_ = false;
}

void LocalizeHelper::SetKey(std::string key) {
  Key = std::move(key);
  if (started_) Localize();
}

void LocalizeHelper::Localize() {
  if (!label) return;
  // The text authored on the label is its key.
  if (Key.empty()) Key = label->text;
  // Written over the label's own text: a screen shown again allocates nothing.
  if (!Key.empty()) {
    label->text.clear();
    ::Localize::AppendLocalizedStringOrKey(label->text, Key);
  }
  ApplyCase();
}

void LocalizeHelper::ApplyCase() {
  if (!label || caseSelect == TextCaseComponent::None) return;
  label->text = TextCase::Apply(label->text, caseSelect);
}

std::string TextCase::Upper(std::string_view text) {
  return UtilityGame::ToUpper(text);
}

std::string TextCase::Lower(std::string_view text) {
  return UtilityGame::ToLower(text);
}

std::string TextCase::Apply(std::string_view text, TextCaseComponent rule) {
  switch (rule) {
    case TextCaseComponent::UpperCase:
      return Upper(text);
    case TextCaseComponent::LowerCase:
      return Lower(text);
    case TextCaseComponent::CamelCase:
      return UtilityGame::ToCamelCase(text);
    default:
      return std::string(text);
  }
}
