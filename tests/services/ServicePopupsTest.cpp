// The services' toast and question through the game's own popup layer.
#include "engine/ui/Label.hpp"
#include "services/AdsManager.hpp"
#include "services/ServicePopups.hpp"
#include "ui/ModuleUINotification.hpp"
#include "ui/UIFixture.hpp"

namespace {

// Fetches the popup manager once the base fixture has built the UI, then runs a frame before the
// test starts. The ad provider is static, so it is removed before the UI goes away.
class ServicePopupsTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    m = PopupManager::Instance();
    ASSERT_NE(m, nullptr);
    Frames(1);
  }
  void TearDown() override {
    AdsManager::SetProvider(nullptr);
    UIFixture::TearDown();
  }
  PopupManager* m = nullptr;
};

TEST_F(ServicePopupsTest, NoVideoShowsTheUnavailableToastForTwoSeconds) {
  AdsManager::SetProvider(std::make_unique<HouseAdProvider>(false, false, false, nullptr));
  AdsManager::CheckAndShowRewardAd();
  ASSERT_TRUE(m->toastShowing());
  EXPECT_EQ(m->toastText->text, ServicePopups::Text("unavailable_video"));
  // The two steps bracket the two seconds: the toast is still up at 1.8 s and gone at 2.4 s.
  Seconds(1.8);
  EXPECT_TRUE(m->toastShowing());
  Seconds(0.6);
  EXPECT_FALSE(m->toastShowing());
}

TEST_F(ServicePopupsTest, TheQuestionIsAYesNoNotification) {
  int yes = 0, no = 0;
  // Both callbacks are called directly on the notification, which shows that each button reaches
  // its own handler and not the other's.
  ServicePopups::YesNo(
      "Update?", [&] { ++yes; }, [&] { ++no; });
  ModuleUINotification* n = m->moduleUINoti.get();
  ASSERT_TRUE(n && n->IsOpened());
  EXPECT_EQ(n->typeNotice, TypeNotificationWindow::YesNo);
  ASSERT_TRUE(n->ClickYes && n->ClickNo);
  n->ClickYes();
  n->ClickNo();
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
}

}  // namespace
