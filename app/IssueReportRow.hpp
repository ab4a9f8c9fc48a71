#pragma once
#include "engine/core/Math.hpp"

namespace engine {
class Transform;
}

namespace app {

/// A text field and a "Report" button that file what the player typed as an issue report,
/// with a toast telling how it went. Placed by `anchor`/`position` under `parent`.
void AddIssueReportRow(engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position);

/// "testing-panel": the game scene with the testing panel open, for screenshots.
void RegisterTestingPanelScene();

}  // namespace app
