/*
 * Builds the full-screen house ad on its own canvas: a night-coloured blocker, a card with title,
 * text and a stair picture, and a countdown label under it. The view only lays things out, then
 * hands the label, the duration, the callback and any close button to a HouseAdCard component on
 * the canvas object. Only the interstitial kind gets a close button here. The two scenes
 * registered at the end show the same card, one for each kind, with no callback.
 */
#include "HouseAdCardView.hpp"

#include "IssueReportRow.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteCache.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIFactory.hpp"
#include "services/HouseAdCard.hpp"
#include "services/ServicePopups.hpp"

namespace app {

using namespace engine;

namespace {

constexpr int kAdCanvasOrder = 5000;  // above every screen and popup
const Color kNight = Color::FromBytes(22, 28, 48);
const Color kCard = Color::FromBytes(52, 120, 190);
const Color kStep = Color::FromBytes(120, 86, 58);
const Color kGold = Color::FromBytes(255, 196, 72);

void Stairs(Transform* parent) {
  // A little stair of platforms climbing to the right, like the game's own.
  for (int i = 0; i < 5; ++i) {
    // Steps are centred on x = -300, -150, 0, 150 and 300; at 130 wide they leave gaps of 20.
    // Heights run 60, 130, 200, 270, 340.
    float x = -300.f + i * 150.f;
    float h = 60.f + i * 70.f;
    Image* step = UIFactory::CreateImage(parent, "Step", kStep, {0.5f, 0}, {x, 40}, {130, h}, 10);
    step->raycastTarget = false;
    // Anchored to the top edge of its step, so the grass follows the step's height without a sum
    // of its own.
    Image* grass =
        UIFactory::CreateImage(step->transform(), "Grass", Color::FromBytes(110, 180, 80),
                               {0.5f, 1}, {0, -8}, {130, 18}, 8);
    grass->raycastTarget = false;
  }
}

}  // namespace

void ShowHouseAdCard(HouseAdProvider::Kind kind, std::function<void(bool)> done) {
  bool rewarded = kind == HouseAdProvider::Kind::Rewarded;
  Canvas* canvas = UIFactory::CreateCanvas("HouseAd", kAdCanvasOrder);
  Transform* root = canvas->transform();
  UIFactory::CreateBlocker(root, kNight);

  Image* card = UIFactory::CreateImage(root, "Card", kCard, {0.5f, 0.5f}, {0, 60}, {900, 1300}, 48);
  Transform* c = card->transform();
  Label* tag = UIFactory::CreateLabel(c, ServicePopups::Text("house_ad_sponsored"), 34, {0, 1},
                                      {40, -30}, {400, 50});
  // The pivot matches the top-left anchor, so {40, -30} is the inset of the label's own corner
  // from the card's corner.
  tag->GetComponent<RectTransform>()->pivot = {0, 1};
  tag->alignment = Label::Align::MiddleLeft;
  tag->color = Color(1, 1, 1, 0.75f);

  Label* title = UIFactory::CreateLabel(c, "STAIRSHOT", 110, {0.5f, 1}, {0, -200}, {860, 140});
  title->bold = true;
  title->color = kGold;
  title->outline = true;
  Label* body = UIFactory::CreateLabel(c, ServicePopups::Text("house_ad_body"), 50, {0.5f, 1},
                                       {0, -390}, {780, 200});
  body->color = Color::white();
  body->shadow = true;

  // The bow is optional: without its sprite the card is still complete.
  if (auto bow = SpriteCache::Load("bows/bow_2.svg")) {
    Image* art =
        UIFactory::CreateImage(c, "Bow", Color::white(), {0.5f, 0.5f}, {-250, -120}, {260, 260});
    art->sprite = bow;
    art->preserveAspect = true;
    art->raycastTarget = false;
  }
  RectTransform* ground = UIFactory::CreateRect(c, "Stairs", {0.5f, 0}, {0, 0}, {900, 500});
  // With the pivot at the bottom centre, the stairs' area stands on the card's lower edge and
  // reaches 500 up.
  ground->pivot = {0.5f, 0};
  Stairs(ground->transform());

  Label* count = UIFactory::CreateLabel(root, "", 52, {0.5f, 0}, {0, 170}, {900, 90});
  count->bold = true;
  count->color = Color::white();

  auto* ad = canvas->gameObject()->AddComponent<HouseAdCard>();
  ad->rewarded = rewarded;
  ad->seconds =
      rewarded ? HouseAdProvider::kRewardedSeconds : HouseAdProvider::kInterstitialSeconds;
  ad->countdownLabel = count;
  ad->onDone = std::move(done);
  if (!rewarded) {
    Button* close = UIFactory::CreateButton(root, ServicePopups::Text("house_ad_close"), {0.5f, 0},
                                            {0, 170}, {420, 120}, Color::FromBytes(230, 80, 70));
    // The listener holds a Ref instead of the bare pointer, so a click that comes after the
    // component is gone does nothing.
    Ref<HouseAdCard> handle(ad);
    close->onClick.AddListener([handle] {
      if (HouseAdCard* a = handle.get()) a->Close();
    });
    ad->closeButton = close->gameObject();
  }
}

void RegisterHouseAdScenes() {
  auto scene = [](HouseAdProvider::Kind kind) {
    // Captures kind by value, because the parameter no longer exists once the outer lambda has
    // returned.
    return [kind] {
      auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
      cam->backgroundColor = kNight;
      ShowHouseAdCard(kind, nullptr);
    };
  };
  SceneManager::Register("house-ad", scene(HouseAdProvider::Kind::Rewarded));
  SceneManager::Register("house-ad-interstitial", scene(HouseAdProvider::Kind::Interstitial));
  RegisterTestingPanelScene();
}

}  // namespace app
