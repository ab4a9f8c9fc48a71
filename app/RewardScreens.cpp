/*
 * Builds the daily gift, lucky wheel, shop, video gift and coin roulette screens in code and
 * connects them to the menu and the battle result. A builder creates the widgets, stores them in
 * its controller's fields and points the buttons at the controller's methods; labels left blank
 * here are filled outside the builders. RegisterRewardScreens ties builders to panel types and
 * sets the static hooks through which notifications, wheel and menu reach each other.
 * LoadRewardTables has to succeed before a daily gift panel is built, since its icons come from
 * those tables.
 */
#include "RewardScreens.hpp"

#include <cmath>
#include <functional>

#include "PopupViews.hpp"
#include "UITemplates.hpp"
#include "battle/ModuleUIGameResult.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichLabel.hpp"
#include "engine/ui/UIFactory.hpp"
#include "foundation/UtilityGame.hpp"
#include "gamedata/GameDataLoader.hpp"
#include "gamedata/MapLevelManager.hpp"
#include "rewards/CountTimeOnlineGame.hpp"
#include "rewards/EleItemShop.hpp"
#include "rewards/ModuleUIDailyGift.hpp"
#include "rewards/ModuleUIShopScreen.hpp"
#include "rewards/ModuleUISpin.hpp"
#include "rewards/NotificationManager.hpp"
#include "rewards/RewardPopup.hpp"
#include "rewards/RewardTables.hpp"
#include "rewards/RewardText.hpp"
#include "rewards/VideoRewardPopup.hpp"
#include "ui/MainGroupAnimControl.hpp"
#include "ui/MainMenuCanvas.hpp"
#include "ui/PanelUGUIControl.hpp"
#include "ui/UISound.hpp"

namespace app {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using namespace ui_look;

namespace {

const Vector2 kCentre{0.5f, 0.5f};

// Adds a square picture; the file name serves as the object's name as well as its sprite. Art that
// is not square keeps its proportions inside the box.
engine::Image* Picture(engine::Transform* parent, const std::string& file, Vector2 anchor,
                       Vector2 position, float size) {
  engine::Image* img =
      engine::UIFactory::CreateImage(parent, file, Color::white(), anchor, position, {size, size});
  img->sprite = engine::Sprite::Load(file);
  img->preserveAspect = true;
  // A picture takes no pointer hits, so a press on an icon reaches the button or card beneath it.
  img->raycastTarget = false;
  return img;
}

// Makes a label with no text. Fixed wording is set by the caller; otherwise the label stays blank
// until something writes to it through the controller field that holds it.
engine::Label* Text(engine::Transform* parent, float size, Vector2 anchor, Vector2 position,
                    Vector2 box, Color color, bool bold = true) {
  engine::Label* l = engine::UIFactory::CreateLabel(parent, "", size, anchor, position, box);
  l->color = color;
  l->bold = bold;
  return l;
}

engine::Button* CloseCross(engine::Image* card, std::function<void()> onClick) {
  engine::Button* b = BuildPressButton(card->transform(), "", {1, 1}, {-70, -75}, {110, 110}, kRed);
  Picture(b->transform(), "ui/icon_close.svg", kCentre, {}, 60);
  b->onClick.AddListener(std::move(onClick));
  return b;
}

// ---- Daily gift ----

void BuildDailyGift(GameObject& root, ModuleUIDailyGift& gift) {
  gift.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {1000, 1420});
  Localized(BuildCardTitle(d.card, "", kOrange), "daily_gift");
  gift.headerBtnSprList = {Color::FromBytes(150, 156, 172), kGreen, kHeader};
  // The button callbacks keep this Ref and test it before use, so a press does nothing when the
  // controller is gone.
  engine::Ref<ModuleUIDailyGift> self(&gift);
  CloseCross(d.card, [self] {
    if (self) self->Close();
  });
  // Read while the panel is built, so a later change to the table would not alter cards that
  // already exist.
  const DailyGiftCollection& table = RewardTables::Get().dailyGift;
  for (int i = 0; i < NotificationManager::MAX_DAY_DAILY_GIFT; ++i) {
    const bool special = i == NotificationManager::MAX_DAY_DAILY_GIFT - 1;
    Vector2 size = special ? Vector2{900, 330} : Vector2{285, 390};
    // Ordinary days fill rows of three: day index 4 has column 1 and row 1, so it stands at x 0, y
    // -605. The wide last card's y of -1020 equals -190 - 2 * 415, the place of a third row, so
    // the layout expects two rows of ordinary days above it.
    Vector2 pos = special ? Vector2{0, -1020}
                          : Vector2{-305.f + 305.f * static_cast<float>(i % 3),
                                    -190.f - 415.f * static_cast<float>(i / 3)};
    engine::Image* cardImg =
        engine::UIFactory::CreateImage(d.card->transform(), "Day" + std::to_string(i),
                                       Color::FromBytes(244, 236, 220), {0.5f, 1}, pos, size, 30);
    auto* button = cardImg->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = cardImg;
    button->transition = engine::Selectable::Transition::Scale;
    button->pressedScale = 0.95f;
    // The day index is captured by value and counts from 0, so the first card passes 0 to
    // OnClickGift.
    button->onClick.AddListener([self, i] {
      if (self) self->OnClickGift(i);
    });
    EleDailyGift e;
    e.button = button;
    engine::Image* header = engine::UIFactory::CreateImage(
        cardImg->transform(), "Header", kHeader, {0.5f, 1}, {0, -8}, {size.x - 16, 72}, 24);
    header->raycastTarget = false;
    e.titleImg = header;
    engine::Label* title =
        Text(header->transform(), 30, kCentre, {}, {size.x - 24, 70}, Color::white());
    title->shadow = true;
    e.titleLabel = title;
    if (special) {
      // The seventh day shows every one of its rewards side by side.
      float x = -static_cast<float>(table.specialDayRewardList.size() - 1) * 110.f;
      // Starting at -(n - 1) * 110 and stepping by 220 centres the row: three rewards stand at x
      // -220, 0 and 220.
      for (const DailyGiftCollectEle& g : table.specialDayRewardList) {
        Picture(cardImg->transform(), RewardText::IconPath(g.typeReward), kCentre, {x, 0}, 120);
        engine::Label* v = Text(cardImg->transform(), 42, {0.5f, 0}, {x, 22}, {210, 60}, kInk);
        // These amounts are written once, at build time. The special day sets no e.value, so code
        // that fills the amount labels has to allow for this card having none.
        v->text = "+" + UtilityGame::formatMoney(static_cast<int64_t>(g.quantity));
        x += 220;
      }
      e.icon = Picture(cardImg->transform(), "rewards/gift.svg", {0, 1}, {14, 10}, 110);
    } else {
      // A table with fewer entries than there are ordinary days is accepted: with five entries,
      // day index 5 falls back to the gold icon instead of reading past the end.
      TypeResourcesValue type = i < static_cast<int>(table.dailyGiftList.size())
                                    ? table.dailyGiftList[static_cast<size_t>(i)].typeReward
                                    : TypeResourcesValue::Gold;
      e.icon = Picture(cardImg->transform(), RewardText::IconPath(type), kCentre, {0, -5}, 150);
      e.value = Text(cardImg->transform(), 46, {0.5f, 0}, {0, 24}, {260, 70}, kInk);
    }
    // The check mark is added after the icon and amount, which makes it the card's last child, and
    // it stays hidden until the day is marked as received.
    GameObject* mark =
        Picture(cardImg->transform(), "ui/icon_check.svg", kCentre, {0, 0}, 150)->gameObject();
    mark->SetActive(false);
    e.receivedMark = mark;
    // Pushed in day order and only once its fields are set, because the list stores a copy. Entry
    // i is therefore the same day that the card's button reports to OnClickGift.
    gift.dailyGiftList.push_back(e);
  }
}

// ---- Wheel ----

// Draws the wheel's eight coloured sectors at the wheel's angle and keeps each sector's
// picture and amount on its sector; the won sector glows.
class WheelFace final : public engine::Graphic {
 public:
  // Gives the wheel's angle through objSpin and the won sector through highlighted. Without it the
  // face draws unturned and with no glow.
  engine::Ref<ModuleUISpin> spin;
  // Parallel lists: entry i of both belongs to sector i. BuildSpin fills them with eight entries
  // each.
  std::vector<engine::Ref<engine::RectTransform>> icons, values;

  // Screen angle (clockwise from the top) of sector i's middle.
  float SectorAngle(int i) const {
    // Subtracting the sector's share makes the numbers run anticlockwise. With a step of 45
    // degrees and an unturned wheel, sector 2 gives -90, which is left of the top. The step has to
    // match the 45 degrees that DrawGraphic uses, or pictures and colours drift apart.
    float r = spin && spin->objSpin ? spin->objSpin->localRotation() : 0;
    return r - static_cast<float>(i) * ModuleUISpin::kSectorDegrees;
  }

  // Moves the icons and amounts around the wheel instead of rotating them, so they stay upright
  // while it turns. BuildSpin leaves them all at the centre, and this spreads them out.
  void LateUpdate() override {
    for (size_t i = 0; i < icons.size(); ++i) {
      float a = SectorAngle(static_cast<int>(i)) * 3.14159265f / 180.f;
      // Anchored positions count y upwards, so cosine is added here: at 90 degrees the icon lies
      // at {265, 0}, right of the centre. Icons at 265 and amounts at 150 both fall inside the
      // wheel's layout radius of 410.
      if (icons[i]) icons[i]->anchoredPosition = {std::sin(a) * 265.f, std::cos(a) * 265.f};
      if (i < values.size() && values[i])
        values[i]->anchoredPosition = {std::sin(a) * 150.f, std::cos(a) * 150.f};
    }
  }

  // Paints from back to front: rim, sectors with their outlines, then the hub. A later shape
  // covers an earlier one, so the order of the calls is part of the picture.
  void DrawGraphic(float alpha) override {
    engine::Rect r = screenRect();
    Vector2 c{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    // Only the width sets the radius, so the rect has to be square for the wheel to fill it;
    // BuildSpin makes it 820 by 820.
    float radius = r.width * 0.5f;
    static const Color kColors[] = {
        Color::FromBytes(255, 196, 64),  Color::FromBytes(88, 150, 255),
        Color::FromBytes(255, 112, 118), Color::FromBytes(96, 206, 122),
        Color::FromBytes(255, 160, 72),  Color::FromBytes(170, 120, 255),
        Color::FromBytes(64, 200, 214),  Color::FromBytes(255, 120, 190)};
    // Scales a colour's own alpha by the one passed in, so the whole wheel fades together. A new
    // shape added below needs it too.
    auto fade = [alpha](Color col) {
      col.a *= alpha;
      return col;
    };
    // This disc is 6 percent larger than the sectors. They cover its middle, and what is left
    // showing is the rim.
    engine::Painter::FillCircle(c, radius + radius * 0.06f, fade(Color::FromBytes(122, 74, 18)));
    // The value -1 matches no sector index, so nothing glows when the controller is gone.
    const int hl = spin ? spin->highlighted : -1;
    // Swings between 0 and 1 about every 0.8 seconds. Unscaled time keeps the glow moving even
    // while the game's time scale is 0.
    float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(engine::Time::unscaledTime) * 8.f);
    for (int i = 0; i < 8; ++i) {
      float mid = SectorAngle(i);
      Vector2 pts[10];
      pts[0] = c;
      // Nine arc points at steps of 5.625 degrees run from 22.5 degrees before the sector's middle
      // to 22.5 after it. With the centre in pts[0] they fill all ten entries, so changing the
      // number of steps means changing the array and the counts passed to the painter.
      for (int k = 0; k <= 8; ++k) {
        float a = (mid - 22.5f + 45.f * static_cast<float>(k) / 8.f) * 3.14159265f / 180.f;
        // Screen y grows downwards, so the cosine is subtracted here, while LateUpdate adds it.
        // Both place angle 0 at the top.
        pts[k + 1] = {c.x + std::sin(a) * radius, c.y - std::cos(a) * radius};
      }
      Color col = kColors[i];
      // The glow adds up to 0.25 to each channel and caps it at 1: a green of 0.78 would reach
      // 1.03 at full pulse and is held at 1. Alpha is set to 1 here, and fade still applies the
      // panel's alpha afterwards.
      if (i == hl)
        col = Color(std::min(1.f, col.r + 0.25f * pulse), std::min(1.f, col.g + 0.25f * pulse),
                    std::min(1.f, col.b + 0.25f * pulse), 1);
      engine::Painter::FillConvex(pts, 10, fade(col));
      // The won sector's outline breathes between 8 and 14 wide, against a steady 3 for the
      // others.
      engine::Painter::StrokeConvex(
          pts, 10, i == hl ? 8.f + 6.f * pulse : 3.f,
          fade(i == hl ? Color::FromBytes(255, 250, 200) : Color::FromBytes(122, 74, 18)));
    }
    // The hub goes on last to hide the point where the eight sector tips meet.
    engine::Painter::FillCircle(c, radius * 0.14f, fade(Color::FromBytes(122, 74, 18)));
    engine::Painter::FillCircle(c, radius * 0.1f, fade(Color::FromBytes(255, 214, 90)));
  }
};

void BuildSpin(GameObject& root, ModuleUISpin& spin) {
  spin.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {1000, 1560});
  Localized(BuildCardTitle(d.card, "", Color::FromBytes(170, 92, 220)), "lucky_spin");
  engine::Ref<ModuleUISpin> self(&spin);
  CloseCross(d.card, [self] {
    if (self) self->Close();
  });
  engine::RectTransform* wheelRect =
      engine::UIFactory::CreateRect(d.card->transform(), "Wheel", {0.5f, 1}, {0, -300}, {820, 820});
  auto* face = wheelRect->gameObject()->AddComponent<WheelFace>();
  // The face is only drawn, so it takes no pointer hits.
  face->raycastTarget = false;
  face->spin = self;
  // The angle holder: the tween turns it, the face draws from it.
  spin.objSpin = engine::UIFactory::CreateRect(wheelRect->transform(), "Angle", kCentre, {}, {1, 1})
                     ->transform();
  // One pass fills three lists in the same order: spinEleList for the controller, icons and values
  // for the face. Sector i has to keep the same index in all of them, and the count has to match
  // the eight sectors and colours DrawGraphic uses.
  for (int i = 0; i < 8; ++i) {
    // The coin is only a starting picture, and the amount starts blank; the controller reaches
    // both through spinEleList.
    engine::Image* icon = Picture(wheelRect->transform(), "coin.svg", kCentre, {}, 120);
    engine::Label* value = Text(wheelRect->transform(), 44, kCentre, {}, {170, 60}, Color::white());
    value->shadow = true;
    value->shadowColor = Color(0, 0, 0, 0.5f);
    spin.spinEleList.push_back({icon, value});
    face->icons.emplace_back(icon->GetComponent<engine::RectTransform>());
    face->values.emplace_back(value->GetComponent<engine::RectTransform>());
  }
  Picture(d.card->transform(), "rewards/pointer.svg", {0.5f, 1}, {0, -225}, 120);
  // Ticket, gems and video, each a button with its price under it.
  engine::Button* ticket = BuildPressButton(d.card->transform(), "spin", {0.5f, 0}, {-300, 250},
                                            {280, 130}, kGreen, "rewards/ticket.svg");
  ticket->onClick.AddListener([self] {
    if (self) self->OnClickSpin();
  });
  // The ticket count and, further down, the gem price start empty. Both labels are handed to the
  // controller, while the video button's caption is fixed localized text.
  spin.txtNumSpin = Text(d.card->transform(), 44, {0.5f, 0}, {-300, 140}, {280, 60}, kInk);
  engine::Button* gem = BuildPressButton(d.card->transform(), "spin_by_gem", {0.5f, 0}, {0, 250},
                                         {280, 130}, kHeader, "gem.svg");
  gem->onClick.AddListener([self] {
    if (self) self->OnClickSpin_Coin();
  });
  spin.valueNeedSpin = Text(d.card->transform(), 44, {0.5f, 0}, {0, 140}, {280, 60}, kInk);
  engine::Button* video = BuildPressButton(d.card->transform(), "spin", {0.5f, 0}, {300, 250},
                                           {280, 130}, kOrange, "rewards/video.svg");
  video->onClick.AddListener([self] {
    if (self) self->OnClickSpin_Video();
  });
  Localized(Text(d.card->transform(), 36, {0.5f, 0}, {300, 140}, {280, 60}, kInk, false),
            "watch_video");
  Picture(d.card->transform(), "rewards/ticket.svg", {0.5f, 0}, {-390, 140}, 54);
  Picture(d.card->transform(), "gem.svg", {0.5f, 0}, {-80, 140}, 50);
  spin.coinLayer = root.transform();
}

// ---- Shop ----

engine::RichLabel* Rich(engine::Transform* parent, float size, Vector2 anchor, Vector2 position,
                        Vector2 box, Color color) {
  engine::RichLabel* l =
      engine::UIFactory::CreateRichLabel(parent, "", size, anchor, position, box);
  l->color = color;
  l->bold = true;
  // <sprite=0> is gold, <sprite=1> gems.
  l->icons = {engine::Sprite::Load("coin.svg"), engine::Sprite::Load("gem.svg")};
  return l;
}

EleItemShop* BuildOffer(engine::Transform* parent) {
  // Counted before the new offer is added, so offers stack by themselves: the first stands at y 0,
  // the second at -212, the third at -424, with 12 units between cards 200 high. The parent should
  // hold nothing but offers, since any other child would shift the next one down.
  const int index = parent->childCount();
  engine::Image* bg =
      engine::UIFactory::CreateImage(parent, "Offer", Color::FromBytes(255, 243, 214), {0.5f, 1},
                                     {0, -212.f * static_cast<float>(index)}, {940, 200}, 36);
  bg->raycastTarget = false;
  auto* e = bg->gameObject()->AddComponent<EleItemShop>();
  e->background = bg;
  // The coin grows with the offer's place in the list: 130, then 140, then 150.
  e->icon = Picture(bg->transform(), "coin.svg", {0, 0.5f}, {45, 0},
                    130 + 10.f * static_cast<float>(index));
  engine::Label* title = Text(bg->transform(), 38, {0, 1}, {230, -28}, {420, 56}, kInk);
  title->alignment = engine::Label::Align::MiddleLeft;
  e->titleLabel = title;
  engine::RichLabel* amount =
      Rich(bg->transform(), 58, {0, 0}, {230, 30}, {430, 90}, Color::FromBytes(150, 92, 0));
  amount->alignment = engine::Label::Align::MiddleLeft;
  amount->shadow = true;
  amount->shadowColor = Color(0.35f, 0.2f, 0, 0.85f);
  e->receiveValue = amount;
  engine::Image* badge = engine::UIFactory::CreateImage(bg->transform(), "Badge", kRed, {0, 1},
                                                        {-6, 14}, {310, 50}, 25);
  badge->raycastTarget = false;
  e->percentBadge = badge->gameObject();
  // The text is a sibling of the badge and not its child, so hiding percentBadge alone leaves this
  // label in place.
  e->percentInfoLabel = Text(bg->transform(), 28, {0, 1}, {-6, 14}, {310, 50}, Color::white());
  engine::Button* buy =
      BuildPressButton(bg->transform(), "", {1, 0.5f}, {-30, 0}, {250, 120}, kGreen);
  // The button is built with an empty caption, and this rich label takes its place so that a price
  // can contain a coin or gem icon.
  e->priceLabel = Rich(buy->transform(), 52, kCentre, {0, 4}, {240, 100}, Color::white());
  e->clickBtn = buy;
  return e;
}

void BuildShop(GameObject& root, ModuleUIShopScreen& shop) {
  shop.isMainGroupScreen = true;
  PanelRect(root)->Stretch();
  engine::RectTransform* board =
      engine::UIFactory::CreateRect(root.transform(), "Board", kCentre, {}, {});
  board->Stretch();
  shop.boardRect = board;
  engine::Image* card = BuildCard(board->transform(), "ShopCard", {0, 0}, {1020, 1400});
  Localized(BuildCardTitle(card, "", kOrange), "shop");
  // The free gold for a video, and its wait.
  engine::Image* free =
      engine::UIFactory::CreateImage(card->transform(), "FreeGold", Color::FromBytes(255, 226, 150),
                                     {0.5f, 1}, {0, -170}, {940, 220}, 36);
  free->raycastTarget = false;
  Picture(free->transform(), "rewards/video.svg", {0, 0.5f}, {45, 0}, 130);
  engine::Label* freeTitle =
      Localized(Text(free->transform(), 40, {0, 1}, {230, -28}, {420, 56}, kInk), "free_gold");
  freeTitle->alignment = engine::Label::Align::MiddleLeft;
  // A rich label, because its text may mix words with the gold and gem icons set up in Rich.
  engine::RichLabel* freeLabel = Rich(free->transform(), 36, {0, 0}, {230, 30}, {440, 100}, kInk);
  freeLabel->alignment = engine::Label::Align::MiddleLeft;
  freeLabel->shadow = true;
  freeLabel->shadowColor = Color(0.35f, 0.2f, 0, 0.6f);
  shop.freeGoldLabel = freeLabel;
  engine::Ref<ModuleUIShopScreen> self(&shop);
  engine::Button* video =
      BuildPressButton(free->transform(), "watch_video", {1, 0.5f}, {-30, 0}, {250, 120}, kOrange);
  video->onClick.AddListener([self] {
    if (self) self->OnClickGetFreeCoin();
  });
  shop.videoBtn = video->gameObject();
  // The wait box has the same anchor, offset and size as the video button, so one can replace the
  // other without moving the layout. Both are active when built; which one shows is decided
  // through videoBtn and countDownBtn.
  engine::Image* wait = engine::UIFactory::CreateImage(free->transform(), "CountDown",
                                                       Color::FromBytes(150, 156, 172), {1, 0.5f},
                                                       {-30, 0}, {250, 120}, 38);
  shop.countDownText = Text(wait->transform(), 50, kCentre, {}, {240, 110}, Color::white());
  shop.countDownBtn = wait->gameObject();
  // The gold tab and its offers.
  engine::Image* tab = engine::UIFactory::CreateImage(card->transform(), "GoldTab", kHeader, {0, 1},
                                                      {40, -425}, {300, 90}, 30);
  shop.goldTabLabel = Rich(tab->transform(), 44, kCentre, {}, {290, 80}, Color::white());
  engine::Image* line = engine::UIFactory::CreateImage(card->transform(), "TabLine", kHeader,
                                                       {0.5f, 1}, {0, -512}, {940, 6});
  line->raycastTarget = false;
  engine::Button* gifts =
      BuildPressButton(card->transform(), "video_gifts", {1, 1}, {-40, -400}, {380, 86},
                       Color::FromBytes(170, 92, 220), "rewards/gift.svg");
  // The panel control is looked up at the moment of the click and not captured, so the button uses
  // whichever one is current then. With none, only the click sound plays.
  gifts->onClick.AddListener([] {
    PlayClickSound();
    if (PanelUGUIControl* c = PanelUGUIControl::Current())
      c->OpenPopupAndKeepParent(MainMenuPanelType::WatchVideoPopup, nullptr);
  });
  // Starts empty, as BuildOffer's placing by child count needs. Four offers take 3 * 212 + 200 =
  // 836 of the 860 units of height; a fifth would run past the end.
  shop.contentPos =
      engine::UIFactory::CreateRect(card->transform(), "Offers", {0.5f, 1}, {0, -505}, {960, 860})
          ->transform();
  // The prefab is a function here: calling it with the offers' parent builds and returns a new
  // row.
  shop.itemShopPrefab = BuildOffer;
}

// ---- Daily video gifts ----

void BuildVideoGifts(GameObject& root, VideoRewardPopup& v) {
  v.isPopupOrPanel = true;
  DialogParts d = BuildDialog(root, {940, 860});
  Localized(BuildCardTitle(d.card, "", kOrange), "video_gifts");
  engine::Ref<VideoRewardPopup> self(&v);
  CloseCross(d.card, [self] {
    if (self) self->Close();
  });
  for (int i = 0; i < VideoRewardPopup::kGiftCount; ++i) {
    // Gifts 0, 1 and 2 stand at x -280, 0 and 280, which leaves 50 units between cards 230 wide. A
    // fourth would land at 560, outside a dialog whose half width is 470, so raising kGiftCount
    // needs a new layout.
    const float x = -280.f + 280.f * static_cast<float>(i);
    engine::Image* tab =
        engine::UIFactory::CreateImage(d.card->transform(), "Gift", Color::FromBytes(255, 236, 190),
                                       kCentre, {x, 60}, {230, 300}, 30);
    tab->raycastTarget = false;
    Picture(tab->transform(), "coin.svg", kCentre, {0, 30}, 130);
    Text(tab->transform(), 46, {0.5f, 0}, {0, 20}, {220, 64}, kInk)->text =
        "+" + std::to_string(VideoRewardPopup::kGifts[i]);
    GameObject* done =
        Picture(tab->transform(), "ui/icon_check.svg", kCentre, {0, 20}, 150)->gameObject();
    done->SetActive(false);
    // The card and its check mark are stored under the same index as the amount in kGifts, so the
    // three have to stay in step.
    v.btnTabs.emplace_back(tab->transform());
    v.giftGroups.emplace_back(done);
  }
  engine::Button* claim = BuildPressButton(d.card->transform(), "watch_video", {0.5f, 0}, {0, 70},
                                           {460, 130}, kGreen, "rewards/video.svg");
  claim->onClick.AddListener([self] {
    if (self) self->btn_watchVideo();
  });
  v.btnClaim = claim;
  // This label shares the bottom area with the claim button, and both start active. The controller
  // holds the two as btnDone and btnClaim so that one can be shown instead of the other.
  engine::Label* done =
      Localized(Text(d.card->transform(), 50, {0.5f, 0}, {0, 90}, {600, 90}, kGreen), "received");
  v.btnDone = done->gameObject();
}

// ---- Coin roulette ----

GameObject* BuildRoulette(engine::Transform* parent) {
  // Builds the whole roulette and returns it switched off. The caller shows it with
  // SetActive(true), by which time the popup's fields below have been set.
  engine::RectTransform* root =
      engine::UIFactory::CreateRect(parent, "CoinRoulette", kCentre, {}, {});
  root->Stretch();
  GameObject* go = root->gameObject();
  go->SetActive(false);
  auto* r = go->AddComponent<RewardPopup>();
  // Added before the board, so it lies behind it and covers what is under the roulette.
  engine::UIFactory::CreateBlocker(root->transform(), kBackdrop);
  engine::Image* card = BuildCard(root->transform(), "Board", {0, 40}, {960, 900});
  Localized(BuildCardTitle(card, "", kOrange), "bonus");
  for (int i = 0; i < 4; ++i) {
    // Positions and multipliers come from the popup's own tables, so the drawn slots agree with
    // the places its marker uses. Both tables need at least four entries.
    const float x = static_cast<float>(RewardPopup::posX[static_cast<size_t>(i)]);
    engine::Image* slot =
        engine::UIFactory::CreateImage(card->transform(), "Slot", Color::FromBytes(255, 236, 190),
                                       kCentre, {x, 110}, {160, 220}, 28);
    slot->raycastTarget = false;
    Picture(slot->transform(), "coin.svg", kCentre, {0, 25}, 90 + 8.f * static_cast<float>(i));
    Text(slot->transform(), 40, {0.5f, 0}, {0, 14}, {150, 56}, kInk)->text =
        "x" + std::to_string(RewardPopup::coinReward[static_cast<size_t>(i)]);
  }
  // The marker: a frame that runs over the slots.
  engine::Image* marker =
      engine::UIFactory::CreateImage(card->transform(), "Marker", Color(1, 0.78f, 0.1f, 0.45f),
                                     kCentre, {RewardPopup::posX[0] * 1.f, 110}, {176, 236}, 32);
  marker->raycastTarget = false;
  // The marker has the slots' y of 110 and is 16 units larger each way, which leaves an 8 unit
  // border around a slot. It starts on the first slot and only its x has to change to reach
  // another.
  r->imgSelect = marker->GetComponent<engine::RectTransform>();
  // A child of the marker, so the star travels with it over the slots.
  r->effStar = Picture(marker->transform(), "star.svg", {0.5f, 1}, {0, 40}, 90)->gameObject();
  GameObject* success =
      engine::UIFactory::CreateRect(card->transform(), "Success", kCentre, {0, -110}, {700, 100})
          ->gameObject();
  engine::Label* won =
      Text(success->transform(), 64, kCentre, {}, {700, 100}, Color::FromBytes(196, 120, 0));
  r->giftSuccess = success;
  r->txt_gifSuccess = won;
  engine::Ref<RewardPopup> self(r);
  // Both choices sit under one object, so the controller can show or hide the video offer and the
  // refusal together through upgradeReward.
  GameObject* offer =
      engine::UIFactory::CreateRect(card->transform(), "Upgrade", {0.5f, 0}, {0, 200}, {900, 140})
          ->gameObject();
  engine::Button* video = BuildPressButton(offer->transform(), "", kCentre, {-200, 0}, {380, 130},
                                           kOrange, "rewards/video.svg");
  // The multiplier is a number and not a localized key, so the button is built with an empty key
  // and its label is written directly. This relies on BuildPressButton adding a label even then.
  // Index 3 is the last slot's multiplier.
  video->GetComponentInChildren<engine::Label>(true)->text =
      "x" + std::to_string(RewardPopup::coinReward[3]);
  video->onClick.AddListener([self] {
    if (self) self->btn_watchVideo();
  });
  engine::Button* no = BuildPressButton(offer->transform(), "no_thanks", kCentre, {200, 0},
                                        {380, 130}, Color::FromBytes(150, 156, 172));
  no->onClick.AddListener([self] {
    if (self) self->btn_no();
  });
  r->upgradeReward = offer;
  engine::Button* claim = BuildPressButton(card->transform(), "claim", {0.5f, 0}, {0, 50},
                                           {420, 120}, kGreen, "ui/icon_check.svg");
  claim->onClick.AddListener([self] {
    if (self) self->btn_onClose();
  });
  r->btnClaim = claim->gameObject();
  return go;
}

// Winning every fifth floor spins the coin roulette over the result.
void OfferRoulette(ModuleUIGameResult& result) {
  MapLevelManager* maps = MapLevelManager::Instance();
  // The stage just won is one behind the progress the win already saved.
  const int floor = maps ? maps->data.GetLevelMap() : 0;
  // Floors 5, 10 and 15 pass, while 7 leaves a remainder of 2 and returns. Zero needs its own test
  // because 0 % 5 is also 0; it is also the value used when there is no map manager.
  if (floor <= 0 || floor % 5 != 0) return;
  engine::Transform* root = result.transform();
  GameObject* roulette = nullptr;
  // Looks for a roulette left from an earlier win among the result's direct children and uses it
  // again, so repeated wins do not pile up copies.
  for (engine::Transform* child : root->children())
    if (child->gameObject()->GetComponent<RewardPopup>()) roulette = child->gameObject();
  if (!roulette) roulette = BuildRoulette(root);
  // Moved to the end of the children before it is shown, so it comes out above whatever the result
  // screen has added since.
  roulette->transform()->SetAsLastSibling();
  roulette->SetActive(true);
}

// Opens a panel over the game scene, as the player gets there: the menu's buttons and its
// shop tab (for the --scene views).
void RegisterView(const std::string& name, MainMenuPanelType type) {
  RegisterGameViewSteps(name, 30, false, [type] {  // the menu has come in
    // Where the menu exists, the wheel, gift and shop views go through its own handlers, as a tap
    // would. The video gifts match none of those branches and open through the panel control,
    // which also serves the others when there is no menu.
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    if (menu && type == MainMenuPanelType::ShopScreen && menu->mainGroupAnimControl)
      menu->mainGroupAnimControl->SelectTab(MainGroupAnimControl::kShopTab);
    else if (menu && type == MainMenuPanelType::SpinScreen)
      menu->OnClickSpin();
    else if (menu && type == MainMenuPanelType::DailyGiftScreen)
      menu->OnClickDailyReward();
    else if (PanelUGUIControl* c = PanelUGUIControl::Current())
      c->OpenPopupOnly(type, type == MainMenuPanelType::ShopScreen ? PanelData{2, 1} : PanelData{});
    // Reports done whether or not a panel was opened, so the view makes a single attempt.
    return true;
  });
}

}  // namespace

void RegisterRewardScreens() {
  engine::Resources::Register("Managers/NotificationManager",
                              [](GameObject& go) { go.AddComponent<NotificationManager>(); });
  engine::Resources::Register("Managers/CountTimeOnlineGame",
                              [](GameObject& go) { go.AddComponent<CountTimeOnlineGame>(); });
  RegisterPanel<ModuleUIDailyGift>(MainMenuPanelType::DailyGiftScreen, BuildDailyGift);
  RegisterPanel<ModuleUISpin>(MainMenuPanelType::SpinScreen, BuildSpin);
  RegisterPanel<ModuleUIShopScreen>(MainMenuPanelType::ShopScreen, BuildShop);
  RegisterPanel<VideoRewardPopup>(MainMenuPanelType::WatchVideoPopup, BuildVideoGifts);
  // The battle result calls this hook, so it needs no knowledge of the roulette; OfferRoulette
  // decides whether the floor earns one.
  ModuleUIGameResult::onVictoryShown = OfferRoulette;
  // This view builds the roulette on a canvas of its own and skips the floor test, so no battle
  // has to be won to see it.
  RegisterGameViewSteps("roulette", 30, false, [] {
    engine::Canvas* canvas = engine::UIFactory::CreateCanvas("RouletteCanvas", 50);
    BuildRoulette(canvas->transform())->SetActive(true);
    return true;
  });
  // The menu's gift badge, and where the wheel's coins fly.
  MainMenuCanvas::canReceiveDailyGift = [] {
    // With no notification manager the answer is false, so the menu shows no badge.
    NotificationManager* n = NotificationManager::Instance();
    return n && n->canReceiveDailyGift;
  };
  // This hook and onNoGiftLeft below switch the same badge on and off. Each looks the menu up when
  // called and does nothing if the menu or its badge is absent.
  NotificationManager::onGiftWaiting = [] {
    if (MainMenuCanvas* menu = MainMenuCanvas::Instance; menu && menu->notiDailyGift)
      menu->notiDailyGift->SetActive(true);
  };
  ModuleUIDailyGift::onNoGiftLeft = [] {
    if (MainMenuCanvas* menu = MainMenuCanvas::Instance; menu && menu->notiDailyGift)
      menu->notiDailyGift->SetActive(false);
  };
  // Gives null when there is no menu, so the wheel has to be ready to have no target for its
  // coins.
  ModuleUISpin::coinTarget = []() -> engine::Transform* {
    MainMenuCanvas* menu = MainMenuCanvas::Instance;
    return menu ? menu->targetCoinPos.get() : nullptr;
  };
  RegisterView("gift", MainMenuPanelType::DailyGiftScreen);
  RegisterView("wheel", MainMenuPanelType::SpinScreen);
  RegisterView("shop", MainMenuPanelType::ShopScreen);
  RegisterView("video-gifts", MainMenuPanelType::WatchVideoPopup);
}

// An empty text means success. LoadGameData passes any other text on as the reason for the
// failure.
std::string LoadRewardTables() {
  TableStatus status = RewardTables::Get().LoadAll(GameDataLoader::FindDataRoot());
  return status.ok() ? std::string() : status.error->ToString();
}

// Runs the day check first, then starts the online timer. Either step is skipped when its manager
// is not available.
void StartRewards() {
  if (NotificationManager* n = NotificationManager::Instance()) n->CheckDay();
  if (CountTimeOnlineGame* t = CountTimeOnlineGame::Instance()) t->Init();
}

}  // namespace app
