/*
 * Shows the picture that belongs to the player's language on an Image. Start adds the instance to
 * a shared list and listens for ChangeLanguage; that event and SetCurrentLanguage both end in
 * UpdateImage, which builds the path, checks the file and loads the sprite. OnDestroy undoes the
 * list entry and the listener.
 */
#include "services/LocalizeImage.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Image.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "services/Localize.hpp"

namespace {
std::vector<LocalizeImage*>& LiveImages() {
  static std::vector<LocalizeImage*> live;
  return live;
}
}  // namespace

std::string LocalizeImage::PicturePath(std::string_view languageName, std::string_view key) {
  return std::string(STR_LOCALIZATION_PREFIX) + std::string(languageName) + "/" + std::string(key);
}

void LocalizeImage::Start() {
  if (!image) image = GetComponent<engine::Image>();
  started_ = true;
  LiveImages().push_back(this);
  UpdateImage();
  RegisterListener(this, EventID::ChangeLanguage,
                   [this](engine::Component*, const std::any&) { UpdateImage(); });
  listening_ = true;
}

void LocalizeImage::OnDestroy() {
  // The list holds plain pointers, so the entry must go before the object does, or
  // SetCurrentLanguage would call into freed memory.
  std::erase(LiveImages(), this);
  if (listening_) RemoveListener(this, EventID::ChangeLanguage);
  listening_ = false;
}

bool LocalizeImage::UpdateImage() {
  if (!image || localizationKey.empty()) return false;
  std::string path = PicturePath(LanguageName(Localize::PlayerLanguage()), localizationKey);
  // A missing picture keeps the current one (loading it would give the placeholder).
  std::error_code ec;
  // With the error code form a failing file check counts as "no picture" instead of throwing.
  if (!std::filesystem::is_regular_file(engine::SpriteCache::Resolve(path), ec)) return false;
  image->sprite = engine::Sprite::Load(path);
  return image->sprite != nullptr;
}

void LocalizeImage::SetCurrentLanguage() {
  for (LocalizeImage* li : LiveImages())
    if (li->started_) li->UpdateImage();
}
