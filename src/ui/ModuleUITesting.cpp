/*
 * Lets a tester jump to a floor and switch the test flag, both kept in GameNewManager. The input
 * field and toggle are connected once at creation, and each opening empties the field and reads
 * the flag afresh.
 */
#include "ui/ModuleUITesting.hpp"

#include <algorithm>
#include <charconv>

#include "engine/ui/InputField.hpp"
#include "engine/ui/Toggle.hpp"
#include "gamedata/CampaignLimits.hpp"
#include "profile/GameNewManager.hpp"
#include "ui/PanelTween.hpp"
#include "ui/UISound.hpp"

void ModuleUITesting::OnCustomAwake() {
  AnimatorUGUIPanel::OnCustomAwake();
  if (floorLevelIPField)
    floorLevelIPField->onEndEdit.AddListener(
        [this](const std::string& text) { OnEndEditFloorLevel(text); });
  if (testToggle)
    testToggle->onValueChanged.AddListener([this](bool on) { OnTestValueChanged(on); });
}

void ModuleUITesting::OnCustomShow(const PanelData& data) {
  AnimatorUGUIPanel::OnCustomShow(data);
  if (boardAnim) boardAnim->Restart();
  if (floorLevelIPField) floorLevelIPField->SetText("");
  if (testToggle)
    if (GameNewManager* m = GameNewManager::Instance()) testToggle->SetIsOn(m->isTest, false);
}

void ModuleUITesting::OnEndEditFloorLevel(const std::string& level) {
  int n = 0;
  const char* end = level.data() + level.size();
  auto [p, ec] = std::from_chars(level.data(), end, n);
  // The whole text must be a non-negative int: "", "12a", "-3" and a number too large for int all
  // change nothing.
  if (ec != std::errc() || p != end || n < 0) return;
  // Past the last map the campaign has nothing to fight.
  n = std::min(n, CampaignLimits::MAX_MAP_VALUE * 10 + 9);
  GameNewManager* m = GameNewManager::Instance();
  if (!m) return;
  m->SetTestLevel(n);
  m->SaveDataPlayerCreated();
  // Told last, so a listener finds the new level already set.
  if (onFloorChanged) onFloorChanged();
}

void ModuleUITesting::OnTestValueChanged(bool isOn) {
  if (GameNewManager* m = GameNewManager::Instance()) m->isTest = isOn;
}

void ModuleUITesting::OnClickClose() {
  PlayClickSound();
  // Pressing again restarts the close instead of running two at once.
  StopAllCoroutines();
  StartCoroutine(CloseAfterBoard());
}

engine::Routine ModuleUITesting::CloseAfterBoard() {
  co_await PanelTween::Hide(boardAnim);
  Close();
}
