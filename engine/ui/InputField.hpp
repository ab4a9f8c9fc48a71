#pragma once
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

/// A one-line text box. A click focuses it and starts text input; typing appends,
/// Backspace deletes, Return or a press elsewhere ends the edit (onEndEdit). It makes its
/// own text, placeholder and caret children.
class InputField final : public Selectable {
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  int characterLimit = 0;  // 0: no limit (counts characters, not bytes)
  float padding = 24;      // canvas units left and right of the text

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);
  void SetPlaceholder(const std::string& t);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  Label* textComponent();
  Label* placeholder();

  void Awake() override;
  void Update() override;
  void OnPointerClick(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  // Children are made on first need: a scene being built wakes its objects only later.
  void EnsureChildren();
  void Refresh();
  std::string text_;
  bool focused_ = false;
  bool focusedThisFrame_ = false;
  Ref<Label> text_label_;
  Ref<Label> placeholder_;
  Ref<Image> caret_;
};

}  // namespace engine
