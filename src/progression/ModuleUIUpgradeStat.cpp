/*
 * Shows the battle figures of the selected hero and bow on a board that slides in and out
 * sideways. Showing the panel records the tab it came from, refreshes the text and starts the
 * slide; a main group event for another tab records that tab and closes the panel. Both slides
 * take their side from previousIndex and share slide_, so each kills the running one before
 * starting. _isOpen tells a late slide callback whether the panel is still meant to close.
 */
#include "progression/ModuleUIUpgradeStat.hpp"

#include <any>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/ObjectDataManager.hpp"
#include "profile/GameNewManager.hpp"
#include "progression/BoardSlide.hpp"
#include "progression/HeroNew.hpp"
#include "progression/UpgradeScreenBase.hpp"
#include "progression/stat/StatPlayerController.hpp"
#include "services/Localize.hpp"

void ModuleUIUpgradeStat::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  isMainGroupScreen = true;
  engine::Ref<ModuleUIUpgradeStat> self(this);
  RegisterListener(this, EventID::UpdateMainGroup, [self](engine::Component*, const std::any& p) {
    if (!self) return;
    if (const int* tab = std::any_cast<int>(&p)) self->OnMainGroup(*tab);
  });
}

void ModuleUIUpgradeStat::OnDestroy() {
  RemoveListener(this, EventID::UpdateMainGroup);
  slide_.Kill();
  AnimatorUGUIPanel::OnDestroy();
}

void ModuleUIUpgradeStat::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  // An empty list or a first entry that is not an int leaves previousIndex at its last value.
  if (!data.empty())
    if (const int* from = std::any_cast<int>(&data[0])) previousIndex = *from;
  gameObject()->SetActive(true);
  _isOpen = true;
  Refresh();
  slide_.Kill();
  // Lower tabs lie on the positive side: from tab 2, with the default width, the board starts at
  // 1080 and moves to 0.
  float side = previousIndex < kTab ? 1.f : -1.f;
  slide_ = SlideBoard(board.get(), side * boardWidth, 0, UpgradeScreenBase::kSlideIn, gameObject());
}

void ModuleUIUpgradeStat::OnMainGroup(int tab) {
  if (tab == kTab || !gameObject()->activeInHierarchy()) return;
  previousIndex = tab;  // which way to leave
  ClosePanelOnly();
}

void ModuleUIUpgradeStat::ClosePanelOnly() {
  if (!_isOpen) return;
  _isOpen = false;
  if (!gameObject()->activeInHierarchy()) return;
  slide_.Kill();
  float side = previousIndex < kTab ? 1.f : -1.f;
  engine::Ref<ModuleUIUpgradeStat> self(this);
  slide_ = SlideBoard(board.get(), 0, side * boardWidth, UpgradeScreenBase::kSlideOut, gameObject(),
                      [self] {
                        // Hiding waits for the end of the slide, and is skipped if the panel has
                        // been shown again by then.
                        if (self && !self->_isOpen) self->gameObject()->SetActive(false);
                      });
}

void ModuleUIUpgradeStat::CloseNotPlayAnimation() {
  slide_.Kill();
  AnimatorUGUIPanel::CloseNotPlayAnimation();
}

void ModuleUIUpgradeStat::UpdateLanguage() {
  Refresh();
}

void ModuleUIUpgradeStat::Refresh() {
  GameNewManager* profile = GameNewManager::Instance();
  ObjectDataManager* data = ObjectDataManager::Instance();
  // Until the profile and tables exist, the labels keep the text they have.
  if (!profile || !profile->dataPlayerCreated || !data) return;
  const int heroId = profile->SelectedHeroId();
  const int heroLevel = profile->SelectedHeroLevel();
  // A negative bow id is read as bow 0, so the figures are still worked out.
  const int bowId = std::max(0, profile->SelectedBowId());
  const Orvant::Stat::HeroStatFigures f = Orvant::Stat::StatPlayerController::GetFigures(
      data->data, heroId, heroLevel, bowId, profile->SelectedBowLevel());
  if (heroLabel) {
    const HeroNew* hero = data->GetHero(heroId);
    // Levels are stored from 0 and shown from 1, so stored level 4 reads as 5.
    heroLabel->text = (hero ? hero->Name() : "") + "  " + Localize::GetLocalizedString("lv") + " " +
                      std::to_string(heroLevel + 1);
  }
  struct Line {
    const char* key;
    int value;
    StatInfo kind;
  };
  // The position here decides which label gets the figure, so a new row must match the order of
  // statLines. The kind is handed on to the colouring and changes neither key nor value.
  const Line lines[] = {{"hp", f.maxHp, StatInfo::HP},
                        {"hero_damage", f.damage, StatInfo::Damage},
                        {"bow_damage", f.bowDamage, StatInfo::Damage},
                        {"arrow_damage", f.arrowDamage, StatInfo::Damage},
                        {"defense", f.defense, StatInfo::Level},
                        {"arrow_number", f.arrowNumber, StatInfo::HP}};
  // Stops at the shorter of the two lists, so a layout with fewer labels drops the last figures.
  for (size_t i = 0; i < statLines.size() && i < std::size(lines); ++i)
    if (engine::RichLabel* l = statLines[i].get())
      l->text =
          UpgradeScreenBase::StatLine(lines[i].key, std::to_string(lines[i].value), lines[i].kind);
}
