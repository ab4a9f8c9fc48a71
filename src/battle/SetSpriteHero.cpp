/*
 * Takes the hero id from the battle context and swaps the image's sprite; without an image or
 * pictures nothing changes.
 */
#include "battle/SetSpriteHero.hpp"

#include "battle/BattleContext.hpp"
#include "engine/ui/Image.hpp"

void SetSpriteHero::UpdateHeroSprite(int heroID) {
  if (!image || sprs.empty()) return;
  size_t i =
      heroID >= 0 && static_cast<size_t>(heroID) < sprs.size() ? static_cast<size_t>(heroID) : 0;
  image->sprite = sprs[i];
}

void SetSpriteHero::onsetSprite() {
  UpdateHeroSprite(BattleContext::Get().heroId);
}
