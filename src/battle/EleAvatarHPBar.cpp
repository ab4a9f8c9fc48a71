#include "battle/EleAvatarHPBar.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "battle/BattleContext.hpp"
#include "battle/Enemy.hpp"
#include "battle/HudFillImage.hpp"
#include "battle/HudNumber.hpp"
#include "battle/SetSpriteHero.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/GameTables.hpp"
#include "services/Localize.hpp"

namespace {

// Head pictures are drawn about the neck; the headgear about the head's centre, which
// sits this far above it (picture pixels).
constexpr float kHeadAboveNeck = 130;
constexpr float kHeadRight = 8;
constexpr const char* kLevelColor = "FFE14D";

engine::Image* HeadImage(engine::Transform* parent, int index) {
  const auto& kids = parent->children();
  if (static_cast<size_t>(index) < kids.size())
    if (auto* img = kids[static_cast<size_t>(index)]->gameObject()->GetComponent<engine::Image>())
      return img;
  engine::GameObject* go = engine::GameObject::Create(index == 0 ? "head" : "hair");
  go->transform()->SetParent(parent, false);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->Place({0.5f, 0.5f}, {}, {100, 100});
  auto* img = go->AddComponent<engine::Image>();
  img->raycastTarget = false;
  img->preserveAspect = true;
  return img;
}

}  // namespace

void EleAvatarHPBar::ShowHead(const std::shared_ptr<engine::Sprite>& head,
                              const std::shared_ptr<engine::Sprite>& hair,
                              engine::Vector2 headOffset) {
  engine::Transform* at = headPos.get();
  if (!at) return;
  auto* frame = at->gameObject()->GetComponent<engine::RectTransform>();
  float side = frame ? frame->sizeDelta.x : 150;
  // The headgear picture is 440 × 600 pixels: scale it to fill the frame's height.
  float k = HeadPictureScale(side);
  engine::Image* h = HeadImage(at, 0);
  if (head) h->sprite = head;
  if (h->sprite) {
    engine::Vector2 px = h->sprite->pixelSize();
    h->rectTransform()->Place({0.5f, 0.5f}, headOffset * k, px * k);
  }
  engine::Image* g = HeadImage(at, 1);
  g->gameObject()->SetActive(hair != nullptr);
  if (hair) {
    g->sprite = hair;
    g->rectTransform()->Place({0.5f, 0.5f}, {}, g->sprite->pixelSize() * k);
  }
}

void EleAvatarHPBar::LoadAvatar(int characterID) {
  if (!isHero) return;
  if (SetSpriteHero* s = headSpriteControl.get()) {
    s->UpdateHeroSprite(characterID);
  }
  // The head picture comes from the sprite control; the hair is the hero's evolution's.
  ShowHead({}, engine::Sprite::Load(HeroHairPath(characterID, BattleContext::Get().evolutionLevel)),
           {-kHeadRight, -kHeadAboveNeck});
}

const std::string& EleAvatarHPBar::HeroHairPath(int characterID, int evolutionLevel) {
  thread_local std::string path;
  path.assign("hair/hero_");
  path += std::to_string(std::clamp(characterID, 0, 99));
  path += "_hair_";
  path += std::to_string(std::clamp(evolutionLevel, 0, 9));
  path += ".svg";
  return path;
}

void EleAvatarHPBar::LoadEnemyAvatar(const Enemy& enemy) {
  const BattleContext& ctx = BattleContext::Get();
  const DataObject* entry = nullptr;
  if (ctx.tables)
    for (const DataObject& o : ctx.tables->campaign.enemyCollection.enemyPrefabList)
      if (o.enemyID == enemy.id) {
        entry = &o;
        break;
      }
  // The figure's own head and headgear, as the enemy is drawn in the battle.
  const AvatarPictures& p = EnemyPictures(entry ? entry->look : 0);
  ShowHead(p.head, p.gear, {kHeadRight, -kHeadAboveNeck});
}

const EleAvatarHPBar::AvatarPictures& EleAvatarHPBar::EnemyPictures(int look) {
  static std::vector<AvatarPictures> byLook;
  static AvatarPictures odd;  // a look out of the table's range, loaded each time
  bool kept = look >= 0 && look < 1000;
  size_t i = kept ? static_cast<size_t>(look) : 0;
  if (kept && i >= byLook.size()) byLook.resize(i + 1);
  AvatarPictures& p = kept ? byLook[i] : odd;
  if (!kept || !p.head) {
    std::string n = std::to_string(look);
    p.head = engine::Sprite::Load("figure/enemy_" + n + "_head.svg");
    p.gear = engine::Sprite::Load("hair/enemy_" + n + "_gear.svg");
  }
  return p;
}

void EleAvatarHPBar::SetHpValue(float currentHp, float fillAmountValue) {
  if (hpLabel) hpLabel->SetValue(static_cast<long long>(currentHp));
  float f = std::clamp(fillAmountValue, 0.f, 1.f);
  healing_ = false;
  if (f >= shown_) {
    shown_ = trail_ = f;  // a full bar or a heal shows at once
  } else {
    trailHold_ = 0.25f;  // the trail waits a moment, then follows
  }
  target_ = f;
  ApplyFill();
}

void EleAvatarHPBar::ApplyFill() {
  // The trail shows only while it lags behind the fill; under it, it would draw for nothing.
  bool lagging = trail_ > shown_ + 1e-3f;
  for (auto [img, f, wanted] :
       {std::tuple{sliderHP.get(), shown_, true}, std::tuple{sliderTrail.get(), trail_, lagging}}) {
    if (!img) continue;
    bool on = wanted && f > 0;
    // A fill that keeps its size and draws its share is one copy of a settled picture; a
    // cut polygon (the plain image's fill) costs far more each frame.
    if (auto* bar = dynamic_cast<HudFillImage*>(img)) {
      bar->shown = f;
      img->fillAmount = 1;
    } else {
      img->fillAmount = f;
    }
    if (img->gameObject()->activeSelf() != on) img->gameObject()->SetActive(on);
  }
}

void EleAvatarHPBar::TweenHeal(float currentHp, float fillAmountValue) {
  healing_ = true;
  healFrom_ = shown_;
  healT_ = 0;
  healHp_ = currentHp;
  target_ = std::clamp(fillAmountValue, 0.f, 1.f);
}

float EleAvatarHPBar::shownFill() const {
  return shown_;
}

void EleAvatarHPBar::SetColorHPBar(engine::Color hpBarcolor) {
  if (sliderHP) sliderHP->color = hpBarcolor;
}

void EleAvatarHPBar::SetNameAndLevel(const std::string& name, int level) {
  if (charName) charName->text = name;
  if (levelLabel) {
    // Written over the label's own text: a new enemy's level allocates nothing.
    thread_local std::string content;
    content.clear();
    Localize::AppendLocalizedStringOrKey(content, "level");
    content += ' ';
    content += std::to_string(level + 1);
    levelLabel->text.clear();
    UtilityGame::AppendColorString(levelLabel->text, content, kLevelColor);
  }
}

void EleAvatarHPBar::Update() {
  float dt = engine::Time::unscaledDeltaTime;
  if (healing_) {
    healT_ += dt;
    float t = std::min(1.f, healT_ / kHealSeconds);
    shown_ = trail_ = healFrom_ + (target_ - healFrom_) * t;
    if (t >= 1) SetHpValue(healHp_, target_);
  } else {
    if (shown_ > target_) {
      // Ease out: quick at first, settling on the new value within kEaseSeconds.
      shown_ = target_ + (shown_ - target_) * std::exp(-dt * 9.f / kEaseSeconds * 0.5f);
      if (shown_ - target_ < 0.002f) shown_ = target_;
    }
    if (trailHold_ > 0) {
      trailHold_ -= dt;
    } else if (trail_ > shown_) {
      trail_ = std::max(shown_, trail_ - dt * 0.9f);
    }
  }
  ApplyFill();
}
