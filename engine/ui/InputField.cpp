/*
 * Holds the edited string and drives its text, placeholder and caret children. Gaining focus
 * starts text input; Update then applies each frame's keys through SetText until
 * DeactivateInputField stops input and fires onEndEdit. Refresh copies the string and focus into
 * the children, so text written straight to the text label is replaced at the next Refresh.
 */
#include "engine/ui/InputField.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/PointerRouter.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts
// once.
size_t Utf8Length(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Removes trailing continuation bytes and the lead byte before them, so a cut never leaves half a
// character.
void PopUtf8(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}

Label* MakeLabel(GameObject* parent, const char* name, float padding) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetParent(parent->transform(), false);
  auto* rt = go->AddComponent<RectTransform>();
  rt->Stretch();
  // Takes the padding off both sides, 48 units for a padding of 24. The labels read it only here,
  // so it must be set before the children are made.
  rt->sizeDelta = {-2 * padding, 0};
  auto* l = go->AddComponent<Label>();
  l->alignment = Label::Align::MiddleLeft;
  l->wrap = false;
  return l;
}

}  // namespace

Label* InputField::textComponent() {
  EnsureChildren();
  return text_label_.get();
}

Label* InputField::placeholder() {
  EnsureChildren();
  return placeholder_.get();
}

void InputField::Awake() {
  EnsureChildren();
}

void InputField::EnsureChildren() {
  if (text_label_) return;
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  placeholder_ = MakeLabel(gameObject(), "Placeholder", padding);
  placeholder_->color = Color(0.4f, 0.4f, 0.45f, 0.8f);
  text_label_ = MakeLabel(gameObject(), "Text", padding);
  text_label_->color = Color(0.1f, 0.1f, 0.12f, 1);
  GameObject* caret = GameObject::Create("Caret");
  caret->transform()->SetParent(transform(), false);
  auto* rt = caret->AddComponent<RectTransform>();
  // The anchors span 60% of the field's height, so sizeDelta sets only the width; the left pivot
  // lets Refresh place the caret by its left edge.
  rt->anchorMin = {0, 0.2f};
  rt->anchorMax = {0, 0.8f};
  rt->pivot = {0, 0.5f};
  rt->sizeDelta = {4, 0};
  caret_ = caret->AddComponent<Image>();
  caret_->color = Color(0.1f, 0.1f, 0.12f, 1);
  caret_->raycastTarget = false;
  caret_->set_enabled(false);
  Refresh();
}

void InputField::SetText(const std::string& t) {
  std::string v = t;
  if (characterLimit > 0)
    while (Utf8Length(v) > static_cast<size_t>(characterLimit)) PopUtf8(v);
  // Compared after trimming, so typing into a full field raises no event, and a listener that sets
  // the same text again does not loop.
  if (v == text_) return;
  text_ = std::move(v);
  Refresh();
  onValueChanged.Invoke(text_);
}

void InputField::SetPlaceholder(const std::string& t) {
  EnsureChildren();
  placeholder_->text = t;
}

void InputField::ActivateInputField() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  focusedThisFrame_ = true;
  Input::StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before onEndEdit runs, so a listener that deactivates the field again returns at once.
  focused_ = false;
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEvent&) {
  ActivateInputField();
}

// Disabling a focused field ends its edit, so text input is not left running and onEndEdit still
// fires.
void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  // The flag skips this test in the first Update after focusing, so a press that led to
  // ActivateInputField from elsewhere does not end the edit at once.
  if (!focusedThisFrame_ && Input::GetPointerDown()) {
    // A press anywhere but on this field ends the edit.
    GameObject* hit = PointerRouter::lastPressedObject();
    if (!hit || (hit != gameObject() && !hit->transform()->IsChildOf(transform()))) {
      DeactivateInputField();
      return;
    }
  }
  focusedThisFrame_ = false;
  // Edits a copy, so a Backspace and typed text in one frame raise a single onValueChanged, with
  // the limit applied by SetText.
  std::string t = text_;
  if (Input::GetKeyDown(KeyCode::Backspace)) PopUtf8(t);
  // Drops control bytes such as line breaks but keeps bytes from 0x80 up, which make up multi-byte
  // characters.
  for (char c : Input::inputString())
    if (static_cast<unsigned char>(c) >= 0x20 || (c & 0x80)) t += c;
  if (t != text_) SetText(t);
  // Handled after the typed text, so onEndEdit receives characters that arrived in the same frame.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
  // Runs each focused frame even without a change, because the caret's blink depends on the time.
  Refresh();
}

void InputField::Refresh() {
  // Must come before the caret is placed, since its position is measured from the label's current
  // text.
  if (text_label_) text_label_->text = text_;
  if (placeholder_) placeholder_->set_enabled(text_.empty() && !focused_);
  if (Image* c = caret_.get()) {
    // Shows the caret for the first 0.55 of each second.
    bool blink = std::fmod(Time::realtimeSinceStartup, 1.0) < 0.55;
    c->set_enabled(focused_ && blink);
    if (auto* rt = c->GetComponent<RectTransform>()) {
      float w = text_label_ ? text_label_->preferredSize().x : 0.f;
      rt->anchoredPosition = {padding + w + 2, 0};
    }
  }
}

}  // namespace engine
