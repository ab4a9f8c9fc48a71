#pragma once
#include <functional>
#include <string>

/// The few popups the services raise (a toast, the update question), in one place so a
/// port or a test can see them. Texts arrive already localized.
struct ServicePopups {
  static void Toast(const std::string& text, float seconds);
  /// A question with Yes and No; without a popup layer it is logged and counts as No.
  static void YesNo(const std::string& text, std::function<void()> onYes,
                    std::function<void()> onNo = {});
  /// A localized text by key.
  static std::string Text(const std::string& key);

  /// Tests watch what would be shown.
  static inline std::function<void(const std::string& text, float seconds)> toastHook;
  static inline std::function<void(const std::string& text, std::function<void()> onYes,
                                   std::function<void()> onNo)>
      yesNoHook;
};
