#pragma once
// Swaps a picture per language: on an Image, shows
//   assets/sprites/localization/UI/<LanguageName>/<localizationKey>
// (for example localization/UI/Vietnamese/title.svg). A missing picture leaves the current
// one. LocalizeImage::SetCurrentLanguage() refreshes every live one (done on ChangeLanguage).
#include <string>

#include "engine/core/Component.hpp"

namespace engine {
class Image;
}

class LocalizeImage : public engine::Component {
 public:
  static constexpr const char* STR_LOCALIZATION_PREFIX = "localization/UI/";
  std::string localizationKey;
  engine::Image* image = nullptr;

  void Start() override;
  void OnDestroy() override;
  /// Loads the picture of the player's language; false when there is none.
  bool UpdateImage();
  /// Refreshes every started LocalizeImage.
  static void SetCurrentLanguage();
  /// The picture path for a language, relative to assets/sprites.
  static std::string PicturePath(std::string_view languageName, std::string_view key);

 private:
  bool started_ = false;
  bool listening_ = false;
};
