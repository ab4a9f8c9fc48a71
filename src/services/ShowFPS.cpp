/*
 * Fills a debug panel with processor facts once at start, then with a smoothed frame time whose
 * averaging goes on while the panel is hidden.
 */
#include "services/ShowFPS.hpp"

#include <cstdio>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/SystemInfo.hpp"
#include "engine/ui/Label.hpp"

std::string ShowFPS::FrameText(float seconds) {
  char text[64];
  float ms = seconds * 1000.f;
  float fps = seconds > 0 ? 1.f / seconds : 0.f;
  std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
  return text;
}

void ShowFPS::Start() {
  if (engine::Label* label = systemLabel.get()) {
    engine::SystemInfo info = engine::SystemInfo::Read();
    label->text = info.processorType + " - " + std::to_string(info.processorFrequency) + " - " +
                  std::to_string(info.processorCount);
  }
}

void ShowFPS::Update() {
  // Moves a tenth of the way to the new sample: from 0.020 s, a frame of 0.030 s gives 0.021 s.
  deltaTime_ += (engine::Time::unscaledDeltaTime - deltaTime_) * 0.1f;
  bool shown = !shownWhen || shownWhen();
  if (engine::GameObject* p = panel.get(); p && p->activeSelf() != shown) p->SetActive(shown);
  if (!shown) return;
  // The number is smoothed anyway; redrawing its text four times a second is enough.
  sinceText_ += engine::Time::unscaledDeltaTime;
  // sinceText_ starts at 1, so the first shown frame writes its text without waiting.
  if (sinceText_ < 0.25f) return;
  sinceText_ = 0;
  if (engine::Label* label = frameLabel.get()) label->text = FrameText(deltaTime_);
}
