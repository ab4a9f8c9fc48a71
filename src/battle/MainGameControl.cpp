/*
 * Keeps the battle HUD in step with the game through event listeners, and turns booster presses
 * into payments and hero effects. Awake registers the listeners, which fill the labels, bars and
 * buttons as events arrive; Update only decides which boosters can be pressed. Show and Hide slide
 * the panels and switch their objects, with a ticket and a flag telling delayed callbacks whether
 * they still apply. A press goes through Press, which checks the hero's state, spends an owned
 * booster or its price, and only then applies the effect.
 */
#include "battle/MainGameControl.hpp"

#include <algorithm>
#include <any>
#include <string>

#include "battle/BattleContext.hpp"
#include "battle/EleAvatarHPBar.hpp"
#include "battle/Enemy.hpp"
#include "battle/GameManager.hpp"
#include "battle/Hero.hpp"
#include "battle/HudNumber.hpp"
#include "battle/ToolControl.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Label.hpp"
#include "foundation/EventDispatcherExtension.hpp"
#include "foundation/Extensions.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/GameTables.hpp"
#include "gamedata/MapLevel.hpp"
#include "profile/ResourcesUtil.hpp"
#include "profile/TypeResources.hpp"
#include "services/AnalyticsEvents.hpp"
#include "services/Localize.hpp"
#include "ui/PanelTween.hpp"
#include "ui/PopupManager.hpp"
#include "ui/UISound.hpp"

namespace {

// Held in a function so that it is constructed on first use, whatever the order of static
// initialisation.
engine::Ref<MainGameControl>& Live() {
  static engine::Ref<MainGameControl> live;
  return live;
}

// Gives the id under which the store counts this booster. The -1 for other kinds matches no button
// in ButtonForResource, so RefreshButton ignores them.
int ResourceOf(BoosterItem kind) {
  switch (kind) {
    case BoosterItem::Fire_Arrow_Booster:
      return static_cast<int>(TypeResourcesValue::FireArrow_Booster);
    case BoosterItem::Shield_Booster:
      return static_cast<int>(TypeResourcesValue::Shield_Booster);
    case BoosterItem::Healing_Booster:
      return static_cast<int>(TypeResourcesValue::Healing_Booster);
    case BoosterItem::Three_Arrow_Booster:
      return static_cast<int>(TypeResourcesValue::Three_Arrow_Booster);
    default:
      return -1;
  }
}

int Owned(BoosterItem kind) {
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (!store) return 0;
  switch (kind) {
    case BoosterItem::Fire_Arrow_Booster:
      return store->GetFireArrowBooster();
    case BoosterItem::Shield_Booster:
      return store->GetShieldBooster();
    case BoosterItem::Healing_Booster:
      return store->GetHealingBooster();
    case BoosterItem::Three_Arrow_Booster:
      return store->GetThreeArrowBooster();
    default:
      return 0;
  }
}

Hero* CurrentHero() {
  GameManager* gm = GameManager::instance;
  return gm ? gm->currentHero.get() : nullptr;
}

void Toast(const char* key) {
  if (PopupManager* p = PopupManager::Instance())
    p->OpenToast(Localize::GetLocalizedStringOrKey(key), MainGameControl::kToastSeconds);
}

// The symbol of what pays, for the "not enough" notice.
std::string PayingSymbol(int resourceId) {
  return Localize::GetLocalizedStringOrKey(
      resourceId == static_cast<int>(TypeResourcesValue::Gold) ? "gold_symbol" : "gem_symbol");
}

}  // namespace

// A HUD already being destroyed counts as none, so callers don't start work on it.
MainGameControl* MainGameControl::Current() {
  MainGameControl* m = Live().get();
  return m && !m->IsDestroying() ? m : nullptr;
}

void MainGameControl::Awake() {
  Live() = this;
  Listen();
}

void MainGameControl::OnDestroy() {
  // This list must match the events registered in Listen: the handlers capture this, and one left
  // registered could run on a destroyed HUD.
  for (EventID id :
       {EventID::FireArrowBoosterChanged, EventID::ShieldBoosterChanged,
        EventID::HealingBoosterChanged, EventID::ThreeArrowBoosterChanged, EventID::HeroAtacked,
        EventID::UpdateRound, EventID::UpdateArrowNumber, EventID::InitEnemyHP,
        EventID::UpdateEnemyHP, EventID::UpdateMainGameElement, EventID::InitHeroHP,
        EventID::UpdateHeroHP, EventID::InitHeroAvatarHP, EventID::ProcessHealingHero})
    RemoveListener(this, id);
  // A newer HUD may have registered itself in Awake already; only the current holder clears the
  // reference.
  if (Live().get() == this) Live() = nullptr;
}

void MainGameControl::Listen() {
  // Wraps a handler that needs only the payload. The handlers read it with the pointer form of
  // any_cast, which gives null on a type mismatch, so an event posted with another type, such as
  // an int where a float is expected, is ignored without an exception.
  auto on = [this](EventID id, std::function<void(const std::any&)> f) {
    RegisterListener(this, id, [f = std::move(f)](engine::Component*, const std::any& p) { f(p); });
  };
  on(EventID::FireArrowBoosterChanged,
     [this](const std::any&) { RefreshButton(BoosterItem::Fire_Arrow_Booster); });
  on(EventID::ShieldBoosterChanged,
     [this](const std::any&) { RefreshButton(BoosterItem::Shield_Booster); });
  on(EventID::HealingBoosterChanged,
     [this](const std::any&) { RefreshButton(BoosterItem::Healing_Booster); });
  on(EventID::ThreeArrowBoosterChanged,
     [this](const std::any&) { RefreshButton(BoosterItem::Three_Arrow_Booster); });
  // The attack uses up the special arrow, so both arrow boosters may be offered again.
  on(EventID::HeroAtacked, [this](const std::any&) { isUsingSpecialArrow = false; });
  on(EventID::UpdateRound, [this](const std::any& p) {
    if (const int* n = std::any_cast<int>(&p)) UpdateInfoRound(*n);
  });
  on(EventID::UpdateArrowNumber, [this](const std::any& p) {
    if (const int* n = std::any_cast<int>(&p))
      if (arrowNumberValue) arrowNumberValue->SetValue(*n);
  });
  on(EventID::InitEnemyHP, [this](const std::any& p) {
    // The payload has to be exactly Enemy*; a const Enemy* or a derived pointer would not match
    // the cast.
    Enemy* const* e = std::any_cast<Enemy*>(&p);
    if (!e || !*e || !enemyHPBar) return;
    const Enemy& enemy = **e;
    GameManager* gm = GameManager::instance;
    enemyHPBar->SetColorHPBar(gm ? gm->EnemyBarColor(enemy.isSpecial)
                                 : engine::Color::FromBytes(232, 67, 79));
    enemyHPBar->SetNameAndLevel(enemy.personName, enemy.enemyLevel);
    if (enemyHPBar->bossMark) enemyHPBar->bossMark->SetActive(enemy.isSpecial);
    // This also stores the enemy's maximum in maxHPEnemy, which the UpdateEnemyHP handler divides
    // by, so it has to happen before the first damage is reported.
    ShowEnemyBar(true, &enemy);
  });
  on(EventID::UpdateEnemyHP, [this](const std::any& p) {
    const float* hp = std::any_cast<float>(&p);
    if (!hp || !enemyHPBar) return;
    // The number shown stops at 0, and the second argument is the filled share: 30 of 120 gives
    // 0.25.
    enemyHPBar->SetHpValue(std::max(0.f, *hp), *hp / static_cast<float>(std::max(1, maxHPEnemy)));
  });
  on(EventID::UpdateMainGameElement, [this](const std::any&) { Show(); });
  on(EventID::InitHeroHP, [this](const std::any& p) {
    const int* max = std::any_cast<int>(&p);
    if (!max) return;
    // At least 1, because UpdateHeroHP divides by it.
    maxHPHero = std::max(1, *max);
    if (heroHPBar) {
      heroHPBar->maxHP = static_cast<float>(maxHPHero);
      heroHPBar->SetHpValue(static_cast<float>(*max), 1);
    }
  });
  on(EventID::UpdateHeroHP, [this](const std::any& p) {
    const float* hp = std::any_cast<float>(&p);
    if (!hp || !heroHPBar) return;
    heroHPBar->SetHpValue(std::max(0.f, *hp), *hp / static_cast<float>(maxHPHero));
  });
  // The event serves only as a signal; hero id and level come from the battle context. Without
  // tables or a matching hero the name is empty, but the level is still shown.
  on(EventID::InitHeroAvatarHP, [this](const std::any&) {
    if (!heroHPBar) return;
    const BattleContext& ctx = BattleContext::Get();
    heroHPBar->LoadAvatar(ctx.heroId);
    const HeroNew* hero = ctx.tables ? ctx.tables->GetHero(ctx.heroId) : nullptr;
    heroHPBar->SetNameAndLevel(hero ? hero->Name() : std::string(), ctx.heroLevel);
  });
  on(EventID::ProcessHealingHero, [this](const std::any& p) {
    const float* hp = std::any_cast<float>(&p);
    if (!hp || !heroHPBar) return;
    engine::Debug::Log("curr: " + std::to_string(*hp) +
                       ", max: " + std::to_string(heroHPBar->maxHP));
    // The share is taken from the bar's own maxHP, which InitHeroHP sets, with 1 as the least
    // divisor.
    heroHPBar->TweenHeal(*hp, *hp / std::max(1.f, heroHPBar->maxHP));
  });
}

void MainGameControl::Start() {
  // Counts and prices are filled in even when Show has already run, since the buttons must be
  // right in both cases.
  ShowOwned();
  if (shown_) return;  // a battle asked for the HUD before its first frame
  if (display) display->SetActive(false);
  if (enemyHPBar) enemyHPBar->gameObject()->SetActive(false);
  enemyBarOn_ = false;
}

void MainGameControl::ShowOwned() {
  for (BoosterItem k : {BoosterItem::Fire_Arrow_Booster, BoosterItem::Shield_Booster,
                        BoosterItem::Healing_Booster, BoosterItem::Three_Arrow_Booster})
    RefreshButton(k);
}

// The numbers are store resource ids, not BoosterItem values. RefreshButton gets here through
// ResourceOf, so both mappings have to agree or a button is no longer refreshed.
ToolControl* MainGameControl::ButtonForResource(int resourceId) const {
  switch (resourceId) {
    case 4:
      return fireArrowBooster.get();
    case 5:
      return shieldBooster.get();
    case 6:
      return healingBooster.get();
    case 7:
      return threeArrowBooster.get();
    default:
      return nullptr;
  }
}

void MainGameControl::RefreshButton(BoosterItem kind) {
  ToolControl* b = ButtonForResource(ResourceOf(kind));
  if (!b) return;
  const BattleContext& ctx = BattleContext::Get();
  // Price and currency are written before onShow, so they are current when it runs. Without a
  // price entry the button keeps its earlier ones.
  if (const BoosterPriceData* p = ctx.tables ? ctx.tables->GetBoosterPriceData(kind) : nullptr) {
    b->priceValue = p->itemPrice.value;
    b->priceResourceId = p->itemPrice.id;
  }
  b->onShow(Owned(kind), static_cast<int>(kind));
}

// Brings the HUD up for a new battle, whether or not the last one has finished sliding out. The
// enemy bar is not part of it: that waits for InitEnemyHP.
void MainGameControl::Show() {
  ++hideTicket_;  // a hide still waiting must not switch the new battle's HUD off
  shown_ = true;
  if (display) display->SetActive(true);
  // Empty until the first UpdateRound event, so the previous battle's round is not seen.
  if (labelLevel) labelLevel->text.clear();
  isUsingSpecialArrow = false;
  if (labelLevel) labelLevel->gameObject()->SetActive(true);
  if (gameInfo) gameInfo->SetActive(true);
  if (toolBar) toolBar->SetActive(true);
  PlayAllAnim(true);
  ShowOwned();
  const BattleContext& ctx = BattleContext::Get();
  const MapLevel* stage = ctx.currentStage ? ctx.currentStage() : nullptr;
  // UpdateInfoRound compares against this to recognise the boss round, so it has to be set before
  // the round event. It is 0 without a stage.
  maxRoundAtStage = stage ? stage->RoundCount() : 0;
}

// Slides the HUD out, switches its objects off once the tool bar's tween time is over, then calls
// back. If the info panel is already off or missing, the callback runs at once, inside this call.
void MainGameControl::Hide(std::function<void()> CallBack) {
  if (!gameInfo || !gameInfo->activeSelf()) {
    if (CallBack) CallBack();
    return;
  }
  PlayAllAnim(false);
  float wait = toolBarAnim ? toolBarAnim->Duration() : 0;
  // Each Hide takes a new ticket and Show raises it too. If Hide took 5 and Show made it 6, the
  // delayed part sees 5 against 6 and stops, without running its callback. A second Hide during
  // the wait replaces the first in the same way.
  int ticket = ++hideTicket_;
  Extensions::StartDelayMethod(this, wait, [this, ticket, CallBack] {
    if (ticket != hideTicket_) return;
    if (toolBar) toolBar->SetActive(false);
    if (gameInfo) gameInfo->SetActive(false);
    if (display) display->SetActive(false);
    if (CallBack) CallBack();
  });
}

// Plays the tool bar, arrow board and hero bar together, skipping those not set. Sliding out also
// takes the enemy bar along; sliding in leaves it alone, as it needs an enemy's data.
void MainGameControl::PlayAllAnim(bool isRestart) {
  for (PanelTween* t : {toolBarAnim.get(), arrowInfoBoardAnim.get(),
                        heroHPBar ? heroHPBar->boardAnim.get() : nullptr}) {
    if (!t) continue;
    if (isRestart)
      t->Restart();
    else
      t->PlayBackwards();
  }
  if (!isRestart) ShowEnemyBar(false, nullptr);
}

void MainGameControl::PlayToolBar(bool forward) {
  if (!toolBarAnim) return;
  if (forward) {
    // Activated before the tween restarts, since Hide may have switched the bar off. Sliding out
    // leaves the object active.
    if (toolBar) toolBar->SetActive(true);
    toolBarAnim->Restart();
  } else {
    toolBarAnim->PlayBackwards();
  }
}

// Switching on refills the bar to its maximum, and a null enemy reuses the last maximum. Switching
// off returns early if the bar is already off, so the slide is not played twice.
void MainGameControl::ShowEnemyBar(bool isOn, const Enemy* enemyData) {
  EleAvatarHPBar* bar = enemyHPBar.get();
  if (!bar) return;
  if (isOn) {
    enemyBarOn_ = true;
    bar->gameObject()->SetActive(true);
    if (bar->boardAnim) bar->boardAnim->Restart();
    if (enemyData) {
      // Kept at 1 or more, as it is the divisor for the enemy's health share.
      maxHPEnemy = std::max(1, enemyData->maxHP);
      bar->maxHP = static_cast<float>(maxHPEnemy);
      bar->LoadEnemyAvatar(*enemyData);
    }
    bar->SetHpValue(static_cast<float>(maxHPEnemy), 1);
    return;
  }
  if (!enemyBarOn_) return;
  enemyBarOn_ = false;
  if (bar->boardAnim) bar->boardAnim->PlayBackwards();
  float wait = bar->boardAnim ? bar->boardAnim->Duration() : 0;
  engine::Ref<EleAvatarHPBar> ref(bar);
  Extensions::StartDelayMethod(this, wait, [this, ref] {
    // If the next enemy appears during the slide-out, enemyBarOn_ is true again and this late
    // callback must leave the bar visible. The reference is tested because the bar may be gone by
    // then.
    if (ref && !enemyBarOn_) ref->gameObject()->SetActive(false);
  });
}

void MainGameControl::UpdateInfoRound(int currentRound) {
  if (!labelLevel) return;
  // Written over the label's own text, so a round start allocates nothing.
  std::string& text = labelLevel->text;
  // The last round is the boss round. With 5 rounds, round 3 shows the localized "round" text
  // followed by ": 3 - " and a red 5, while round 5 shows only the localized "boss" text in
  // brackets.
  if (currentRound == maxRoundAtStage) {
    text.assign(" (");
    Localize::AppendLocalizedStringOrKey(text, "boss");
    text += ')';
  } else {
    text.clear();
    Localize::AppendLocalizedStringOrKey(text, "round");
    UtilityGame::FormatInto(text, ": {0} - <color=red>{1}</color>",
                            {currentRound, maxRoundAtStage});
  }
}

// Asks for the state each frame instead of tracking events, so a button follows changes such as a
// shield ending or health filling up. The two arrow boosters share one flag, as only one special
// arrow can be in use.
void MainGameControl::Update() {
  if (!display || !display->activeSelf()) return;
  GameManager* gm = GameManager::instance;
  Hero* hero = CurrentHero();
  bool can = gm && gm->CanUseBoosterItem();
  if (fireArrowBooster) fireArrowBooster->SetUsable(can && !isUsingSpecialArrow);
  if (threeArrowBooster) threeArrowBooster->SetUsable(can && !isUsingSpecialArrow);
  if (shieldBooster) shieldBooster->SetUsable(can && hero && !hero->isUseShield);
  if (healingBooster) healingBooster->SetUsable(can && hero && !hero->IsFullHP());
}

void MainGameControl::OnClickIncreasePower() {
  Press(BoosterItem::Fire_Arrow_Booster);
}
void MainGameControl::OnClickShield() {
  Press(BoosterItem::Shield_Booster);
}
void MainGameControl::OnClickHealing() {
  Press(BoosterItem::Healing_Booster);
}
void MainGameControl::OnClickThreeArrow() {
  Press(BoosterItem::Three_Arrow_Booster);
}

void MainGameControl::Press(BoosterItem kind) {
  // Indexed by the enum's number before the switch below rejects unknown kinds, so a new
  // BoosterItem value needs an entry here.
  static const char* kClick[] = {"", "Click_Increase_Power", "Click_Shield", "Click_Healing",
                                 "Click_Three_Arrow"};
  AnalyticsEvents::BoosterItem(kClick[static_cast<int>(kind)]);
  PlayClickSound();
  Hero* hero = CurrentHero();
  if (!hero) return;
  // Refuses a booster that would have no use now, with a toast giving the reason, before anything
  // is paid.
  switch (kind) {
    case BoosterItem::Fire_Arrow_Booster:
    case BoosterItem::Three_Arrow_Booster:
      if (isUsingSpecialArrow) return Toast("is_using_special_arrow");
      break;
    case BoosterItem::Shield_Booster:
      if (hero->isUseShield) return Toast("noti_use_shield");
      break;
    case BoosterItem::Healing_Booster:
      if (hero->IsFullHP()) return Toast("noti_use_healing");
      break;
    default:
      return;
  }
  GameManager* gm = GameManager::instance;
  // Checked here as well as in Update, because the button's state is only as fresh as the last
  // frame. This refusal shows no toast.
  if (!gm || !gm->CanUseBoosterItem()) return;
  // The effect is stored in a callback and passed on, so it holds a reference and does nothing if
  // the hero no longer exists.
  engine::Ref<Hero> ref(hero);
  std::function<void()> effect = [this, ref, kind] {
    Hero* h = ref.get();
    if (!h) return;
    if (const auto& used = BattleContext::Get().onBoosterUsed) used();
    switch (kind) {
      case BoosterItem::Fire_Arrow_Booster:
        h->ProcessIncreasePower(true);
        // Stays set until HeroAtacked or the next Show, and blocks both arrow boosters until then.
        isUsingSpecialArrow = true;
        break;
      case BoosterItem::Shield_Booster:
        h->ProcessEnableShield();
        break;
      case BoosterItem::Healing_Booster:
        h->ProcessHealing();
        break;
      case BoosterItem::Three_Arrow_Booster:
        h->ProcessUseThreeArrow();
        isUsingSpecialArrow = true;
        break;
      default:
        break;
    }
  };
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (!store) return;
  // This is the resource id to take from, not a count.
  int owned = ResourceOf(kind);
  // An owned booster is spent first; only with none left is the price charged. With 1 in store the
  // press costs that one, and the next press goes on to the purchase below.
  if (store->CheckResource(TypeResources::Resources, owned, 1)) {
    store->SubResource(TypeResources::Resources, owned, 1, true);
    effect();
    return;
  }
  const BattleContext& ctx = BattleContext::Get();
  const BoosterPriceData* price = ctx.tables ? ctx.tables->GetBoosterPriceData(kind) : nullptr;
  // Without a price the booster can't be bought, so the press ends here with nothing charged.
  if (!price) return;
  CheckEnoughGemToBuyBooster(price->itemPrice.id, price->itemPrice.value, effect);
}

// Charges the price and then runs the callback, in that order, so the effect follows only a passed
// balance check. When the balance is too low, or there is no store, nothing is taken, the callback
// is dropped and a notice names the currency that is short.
void MainGameControl::CheckEnoughGemToBuyBooster(int priceResTypeID, int boosterPrice,
                                                 std::function<void()> CallBack) {
  ResourcesUtil* store = ResourcesUtil::Instance();
  if (store && store->CheckResource(TypeResources::Resources, priceResTypeID, boosterPrice)) {
    store->SubResource(TypeResources::Resources, priceResTypeID, boosterPrice, true);
    if (CallBack) CallBack();
    return;
  }
  AnalyticsEvents::BoosterItem("Not_Enough_To_Buy");
  if (PopupManager* p = PopupManager::Instance())
    p->OpenNotification(
        UtilityGame::Format(Localize::GetLocalizedStringOrKey("warning_not_enough_resource"),
                            {PayingSymbol(priceResTypeID)}));
}
