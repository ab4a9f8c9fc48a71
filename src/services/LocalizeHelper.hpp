#pragma once
// Keeps one label translated. Add it next to a Label; the label's authored text is the key:
//   engine::Label* l = UIFactory::CreateLabel(parent, "play", ...);
//   l->gameObject()->AddComponent<LocalizeHelper>();             // shows the text of "play"
//   helper->caseSelect = TextCaseComponent::UpperCase;          // optional
// It re-reads its text on ChangeLanguage and whenever it is enabled again. A missing key
// shows the key itself. SetKey() changes what it shows.
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Label;
}

enum class TextCaseComponent : int { None = 0, UpperCase = 1, LowerCase = 2, CamelCase = 3 };

class LocalizeHelper : public engine::Component {
 public:
  std::string Key;
  TextCaseComponent caseSelect = TextCaseComponent::None;
  engine::Label* label = nullptr;

  /// Puts a helper showing `key` on the label's object (or returns the one there).
  static LocalizeHelper* Attach(engine::Label* label, std::string key,
                                TextCaseComponent caseRule = TextCaseComponent::None);

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

  /// Shows another key now.
  void SetKey(std::string key);
  /// Re-reads the text (what ChangeLanguage does).
  void Localize();
  /// Re-reads every started helper, also those on objects that outlived the scene whose
  /// event bus they listen to.
  static void RefreshAll();
  bool started() const { return started_; }

 private:
  void ApplyCase();
  bool started_ = false;
  bool listening_ = false;
};

/// Case rules on UTF-8 text (Latin, Vietnamese and Greek/Cyrillic letters).
struct TextCase {
  static std::string Upper(std::string_view text);
  static std::string Lower(std::string_view text);
  static std::string Apply(std::string_view text, TextCaseComponent rule);
};
