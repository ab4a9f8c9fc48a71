/*
 * Builds a text field and a send button under a given parent, and registers a view that opens the
 * testing panel over the game scene. A press copies the typed text, rejects it if blank, clears
 * the field and hands the copy to the log service, whose callback then picks the toast. The row
 * keeps no state of its own beyond the field.
 */
#include "IssueReportRow.hpp"

#include "PopupViews.hpp"
#include "UITemplates.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/UIFactory.hpp"
#include "services/Log.hpp"
#include "services/ServicePopups.hpp"
#include "ui/PanelUGUIControl.hpp"

namespace app {

void AddIssueReportRow(engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 position) {
  using engine::Color;
  engine::InputField* field =
      engine::UIFactory::CreateInputField(parent, ServicePopups::Text("issue_report_hint"), anchor,
                                          {position.x - 130, position.y}, {500, 110});
  field->GetComponent<engine::Image>()->color = Color::FromBytes(236, 240, 248);
  field->characterLimit = 200;
  engine::Button* send =
      BuildPressButton(parent, ServicePopups::Text("issue_report_send"), anchor,
                       {position.x + 270, position.y}, {240, 110}, Color::FromBytes(72, 132, 210));
  // The listener holds a Ref instead of the raw pointer, so a press after the field is gone finds
  // null and does nothing.
  engine::Ref<engine::InputField> fieldRef(field);
  send->onClick.AddListener([fieldRef] {
    engine::InputField* f = fieldRef.get();
    if (!f) return;
    std::string text = f->text();
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
      ServicePopups::Toast(ServicePopups::Text("issue_report_empty"), 2);
      return;
    }
    // The text was copied out above, so clearing the field leaves the report intact. It happens
    // before the result is known, and the callback captures nothing from the row.
    f->SetText("");
    Log::LogGitlab(text, [](bool ok, const std::string&) {
      ServicePopups::Toast(ServicePopups::Text(ok ? "issue_report_sent" : "issue_report_failed"),
                           2);
    });
  });
}

}  // namespace app

namespace app {

void RegisterTestingPanelScene() {
  // The game scene with the testing panel open, as its gear button would.
  RegisterGameView("testing-panel", [] {
    if (PanelUGUIControl* c = PanelUGUIControl::Current())
      c->OpenPopupOnly(MainMenuPanelType::TestingPopup);
  });
}

}  // namespace app
