#include <functional>
#include <string>

#include "BattleScreensLayout.hpp"
#include "MainMenuBuilder.hpp"
#include "battle/BattleScreens.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "ui/PopupManager.hpp"

namespace app {

namespace {

// Lives across the change to the game scene, waits for the first round to stand ready,
// then puts the battle into the state the view shows.
class StageTheBattle final : public engine::Component {
 public:
  std::function<void(GameManager&, Hero&, Enemy&)> stage;
  void Start() override { engine::DontDestroyOnLoad(gameObject()); }
  void Update() override {
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") {
      if (!asked_) engine::SceneManager::LoadScene("GamePlay");
      asked_ = true;
      return;
    }
    // The first launch asks for the language; the view keeps the one it was started in.
    if (PopupManager* p = PopupManager::Instance(); p && p->IsAnyPopupOpen()) p->CloseAllPopups();
    GameManager* gm = GameManager::instance;
    Hero* hero = gm ? gm->currentHero.get() : nullptr;
    Enemy* enemy = gm ? gm->currentEnemy.get() : nullptr;
    if (!gm || !hero || !enemy || !GameManager::is_gameStart || !hero->is_idle || !hero->canAttack)
      return;
    // A moment for the enemy to reach its platform and the HUD to slide in.
    if (++readyFrames_ < 45) return;
    if (stage) stage(*gm, *hero, *enemy);
    engine::Destroy(gameObject());
  }

 private:
  bool asked_ = false;
  int readyFrames_ = 0;
};

void View(const std::string& name, std::function<void(GameManager&, Hero&, Enemy&)> stage) {
  engine::SceneManager::Register(name, [stage] {
    GamePlayOpening() = GameOpening::Battle;  // into the battle as the start button goes
    engine::GameObject::Create("StageTheBattle")->AddComponent<StageTheBattle>()->stage = stage;
  });
}

}  // namespace

void RegisterBattleScreenViews() {
  // Mid-round: both sides hurt, a few arrows gone.
  View("hud", [](GameManager&, Hero& hero, Enemy& enemy) {
    hero.currentHP = hero.maxHP * 0.62f;
    hero.UpdateHP();
    enemy.currentHP = enemy.maxHP * 0.45f;
    enemy.UpdateHP();
    hero.UpdateArrowNumber(std::max(1, hero.arrowNumber - 3));
  });
  View("continue", [](GameManager& gm, Hero&, Enemy&) {
    gm.ProcessingLose();
    if (BattleScreens::openContinue) BattleScreens::openContinue();
  });
  View("buy-arrow", [](GameManager& gm, Hero& hero, Enemy&) {
    hero.UpdateArrowNumber(0);
    gm.ProcessOutOfArrowNumber();
  });
  View("victory", [](GameManager& gm, Hero& hero, Enemy&) {
    // Under half the health left: two stars of three, the third shown dim.
    hero.currentHP = hero.maxHP * 0.38f;
    gm.ProcessingLose();
    if (BattleScreens::hideHud) BattleScreens::hideHud();
    if (BattleScreens::openResult) BattleScreens::openResult(true);
  });
  View("defeat", [](GameManager& gm, Hero&, Enemy&) {
    gm.ProcessingLose();
    gm.ShowDefeatPopup();
  });
}

}  // namespace app
