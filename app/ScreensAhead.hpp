#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "ui/MainMenuPanelType.hpp"

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine

class MainMenuUGUIBase;

namespace app {

/// Parts of a screen left for later frames: they run one per frame while the screen is
/// built ahead, and all at once when it is switched on before they are done.
class StepsLater final : public engine::Component {
 public:
  std::vector<std::function<void()>> pending;
  /// While set, switching the screen on runs nothing (it is being woken up ahead).
  bool hold = false;

  /// What switching the screen on reads from disk (its slots' pictures): read ahead one a
  /// frame before it is woken; a screen switched on at once reads them itself.
  std::vector<std::function<void()>> reads;

  /// Runs the next step; false when none was left.
  bool RunOne();
  /// Runs the next read; false when none was left.
  bool ReadOne();
  void RunAll();
  void OnEnable() override;

 private:
  size_t next_ = 0;
  size_t nextRead_ = 0;
};

/// One picture a screen will ask for: a vector sprite at a width in pixels.
struct PictureNeed {
  std::shared_ptr<engine::Sprite> sprite;
  float width = 0;
  bool turned = false;  // drawn turned (a figure's parts): its premultiplied copy too
};

/// The pictures the images and figure views under `root` (shown or hidden) are drawn
/// with, at the size they stand at now (a figure's turned); `out` is cleared first.
void CollectPictureNeeds(const engine::GameObject& root, std::vector<PictureNeed>& out);

/// Adds what a sprite drawn `rest` pixels wide where it rests, and anywhere from `lo` to `hi`
/// while it moves (a pop, a beat), will ask the picture cache for: its picture at `rest`, and
/// the size steps the cache would fall back on where that one is out of reach.
void AddPictureNeeds(const std::shared_ptr<engine::Sprite>& sprite, float rest, float lo, float hi,
                     std::vector<PictureNeed>& out);

/// Draws the needs from `next` on while a frame's share of time lasts (the first one that
/// makes a picture always goes); true once all are done.
bool PrepareNeeds(const std::vector<PictureNeed>& needs, size_t& next,
                  std::chrono::microseconds share);

/// Builds the upgrade screens ahead of their first opening, a step per frame (the panel,
/// then its slots woken, then each slot's portrait, then the figure in use), then the
/// popups a lost stage opens (continue, result, out of arrows), then their pictures a few
/// per frame, and keeps those pictures from being dropped while they wait; then lays out the
/// texts of the whole menu canvas (the menu, the screens and popups, shown or hidden), so the
/// first showing of a screen finds its labels' storage made. Opening a screen then only
/// switches on what is ready. Lives on the menu canvas, beside its panel control.
class ScreensAhead final : public engine::Component {
 public:
  /// Frames between two passes that keep the waiting pictures (a picture not drawn for
  /// half a minute may be dropped).
  static constexpr int kKeepEvery = 600;
  /// Pixels rasterised per frame at most (the first picture of a frame always goes).
  static constexpr int kPixelsPerFrame = 24 * 1000;
  /// Time a frame spends laying out labels ahead (the first label always goes).
  static constexpr std::chrono::microseconds kLabelsShare{700};

  /// True once every screen it builds is ready (tests).
  bool ready() const { return stage_ >= kKeep; }
  /// Runs every step now (tests, and views that open a screen at once).
  void Finish();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnLanguage();
  enum Stage { kLoad, kWake, kPortraits, kFigure, kCollect, kPictures, kLabels, kKeep };
  bool Step();
  MainMenuUGUIBase* Panel(MainMenuPanelType type) const;
  int screen_ = 0;
  int stage_ = kLoad;
  bool built_ = false;  // whether this screen was made here, not by an opening
  std::vector<PictureNeed> needs_;
  std::vector<PictureNeed> oneScreen_;  // a screen's share of a pass
  bool wholeCanvasDone_ = false;        // the first pass took the whole canvas
  size_t nextNeed_ = 0;
  std::vector<engine::Ref<engine::Label>> labels_;  // to lay out, in turn
  size_t nextLabel_ = 0;
  int64_t keptAt_ = 0;
};

}  // namespace app
