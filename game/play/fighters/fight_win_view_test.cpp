/*
 * Plays the win panel on a simulated clock and checks the order of the texts, the times of the
 * coin sounds and the life of the continue button. The fixture wires a small panel to a minimal
 * stage and leaves the panel inactive, so Show itself has to open it. The tests then step the
 * harness until the button shows, which marks the end of the count.
 */
#include "game/play/fighters/fight_win_view.h"

#include <gtest/gtest.h>

#include "engine/core/rect_transform.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/ui/text.h"
#include "game/testing/play_test_world.h"
#include "game/play/stages/stage_controller.h"
#include "game/shell/game_settings.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

// A stage that only stands for the won fight.
class WonStage : public Stages::StageController {
 public:
  void Clear() override {}
  std::string GetLabel() const override { return "Fight"; }

 protected:
  engine::Task<void> StartStage() override { co_return; }
};

class FightWinViewTest : public ::testing::Test, public testing::PlayTestWorld {
 protected:
  FightWinViewTest() {
    coins = SoundTemplate("FightWinViewTest.Coin");
    content.settings->sounds.coin = SoundSettings::Sound("FightWinViewTest.Coin");
    auto* root = engine::GameObject::CreateUi("WinView");
    auto* row = engine::GameObject::CreateUi("Row", root);
    auto* button = engine::GameObject::CreateUi("Continue", root);
    view = root->AddComponent<FightWinView>();
    view->baseWinCurrency1Container = row->GetRectTransform();
    view->currency1Text = engine::GameObject::CreateUi("Coins", row)->AddComponent<engine::Text>();
    view->continueButton = button->AddComponent<Brackenkit::UiElement>();
    root->SetActive(false);
    stage = engine::GameObject::Create("Stage")->AddComponent<WonStage>();
    // WonStage's own StartStage() hides the base overload that takes an argument, so the call goes
    // through the base type.
    static_cast<Stages::StageController*>(stage)->StartStage(nullptr).Forget();
  }

  bool ContinueShown() const { return view->continueButton->GetGameObject().ActiveSelf(); }
  const std::string& Number() const { return view->currency1Text->GetText(); }

  // Runs until the continue button shows; the seconds that took.
  double TimeToContinue(engine::Task<void>& show) {
    const double start = engine::Time::Now();
    EXPECT_TRUE(harness.RunUntil([&] { return ContinueShown(); }, 600));
    EXPECT_TRUE(show.IsDone());
    return engine::Time::Now() - start;
  }

  std::shared_ptr<std::vector<double>> coins;
  FightWinView* view = nullptr;
  WonStage* stage = nullptr;
};

TEST_F(FightWinViewTest, CountsTheCoinsOneByOne) {
  const double start = engine::Time::Now();
  engine::Task<void> show = view->Show(stage, 3);
  EXPECT_TRUE(view->GetGameObject().ActiveSelf());
  EXPECT_FALSE(ContinueShown());
  EXPECT_FALSE(view->baseWinCurrency1Container->GetGameObject().ActiveSelf());
  std::vector<std::string> shown;
  harness.RunUntil([&] {
    // Keeps a text only when it differs from the last one, so frames that show the same number
    // collapse into one entry.
    if (shown.empty() || shown.back() != Number()) shown.push_back(Number());
    return ContinueShown();
  });
  EXPECT_EQ(shown, (std::vector<std::string>{"", "1", "2", "3"}));
  ASSERT_EQ(coins->size(), 3u);
  // Two openings of 0.3 s come before the first coin; the others follow 0.2 s apart.
  EXPECT_NEAR((*coins)[0] - start, 0.6, 0.02);
  EXPECT_NEAR((*coins)[1] - (*coins)[0], 0.2, 0.02);
  EXPECT_NEAR((*coins)[2] - (*coins)[1], 0.2, 0.02);
}

TEST_F(FightWinViewTest, ContinueShowsAfterTheCount) {
  struct Case {
    int32_t coins;
    double seconds;
  };
  // Seven coins take 0.6 + 7 x 0.2 = 2.0 s and none take 0.6 s. Both cases run on one view, so the
  // second Show must hide the button again and clear the "7".
  for (const Case& c : {Case{7, 2.0}, Case{0, 0.6}}) {
    SCOPED_TRACE(c.coins);
    engine::Task<void> show = view->Show(stage, c.coins);
    EXPECT_NEAR(TimeToContinue(show), c.seconds, 0.03);
    if (c.coins == 0) {
      EXPECT_EQ(Number(), "");
    }
  }
}

TEST_F(FightWinViewTest, ContinueTakesOneClick) {
  engine::Task<void> show = view->Show(stage, 0);
  TimeToContinue(show);
  view->continueButton->OnPointerClick({});
  EXPECT_FALSE(ContinueShown());
  // Shown again by hand: the first click hid it, and a handler still subscribed would hide it a
  // second time.
  view->continueButton->GetGameObject().SetActive(true);
  view->continueButton->OnPointerClick({});
  EXPECT_TRUE(ContinueShown()) << "the subscription ended with the first click";
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
