/*
 * Drives a real PlayerController through the pointer events, input and clock of a test rig, then
 * checks the selection, attack button, joker row, drags and scoring show. Most tests start with
 * DrawHand, which fills the fixture's rune list; the index helpers look runes up in that list, so
 * they need it filled first. Clicks and drags are published as events and so pass the controller's
 * own checks, while Select writes straight into the player's selection. Draws and scoring shows
 * are tasks that advance as the harness runs frames, so waits are measured in engine time.
 */
#include "game/play/hand/player_controller.h"

#include <algorithm>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/tasks/awaitables.h"
#include "engine/ui/pointer_event_data.h"
#include "game/rules/i_hand_effect.h"
#include "game/rules/i_rune_effect.h"
#include "game/rules/score_info.h"
#include "game/testing/hand_test_rig.h"

namespace Tessmor::Glimmerfold {
namespace {

using hand_test::Rig;

// Counts the joker hooks a play runs.
struct HookCounts {
  int rune = 0;
  int hand = 0;
};

// Returns a finished task, so the hook adds no wait of its own to the timing that the show test
// measures. The counters are held by reference and must outlive the effect.
class CountedRuneEffect : public IRuneEffect {
 public:
  explicit CountedRuneEffect(HookCounts& counts) : counts_(counts) {}
  engine::Task<> EvaluateRune(std::shared_ptr<Player>, std::shared_ptr<ScoreInfo>, RunePtr) override {
    ++counts_.rune;
    return engine::Task<>::CompletedTask();
  }

 private:
  HookCounts& counts_;
};

class CountedHandEffect : public IHandEffect {
 public:
  explicit CountedHandEffect(HookCounts& counts) : counts_(counts) {}
  engine::Task<> EvaluateHand(std::shared_ptr<Player>, std::shared_ptr<ScoreInfo>) override {
    ++counts_.hand;
    return engine::Task<>::CompletedTask();
  }

 private:
  HookCounts& counts_;
};

class PlayerControllerTest : public ::testing::Test {
 protected:
  // Made anew for each test and destroyed after the test body, so it outlives the body's locals.
  // That is why subscriptions capturing locals by reference are disposed before the body ends.
  Rig rig;
  std::vector<RunePtr> runes;

  // Six runes in the hand: ace, king, king, king, queen, jack.
  void DrawHand() {
    // The order matters, as tests name runes by index: the kings at 1 to 3 give pairs and triples,
    // the queen at 4 adds nothing to a triple, and six runes leave one to click when five are
    // selected.
    for (const char* rank : {"ace", "king", "king", "king", "queen", "jack"})
      runes.push_back(rig.MakeRune(rig.content.Rank(rank)));
    // Set before the draw, which stops at the hand size: with six, one call brings in the whole
    // list.
    rig.controller->Stats()->HandSize().SetValue(6);
    rig.Bind(runes);
    rig.controller->DrawRunes().Forget();
    // The draw was started without being awaited, so engine time has to pass for it to finish
    // before a test clicks or reads positions.
    rig.harness.RunFor(1.0);
    // Drops whatever was recorded during set-up, so tests count just their own haptics.
    engine::Haptics::ClearPlayed();
  }
  RuneVisuals* V(int i) { return rig.VisualsOf(runes[static_cast<size_t>(i)]); }
  void Click(int i) { rig.events->PublishClick(V(i)); }
  // Goes around RuneClick: neither the controls switch nor a freeze is consulted, and no click
  // feedback is played.
  void Select(const std::vector<int>& indices) {
    for (int i : indices) rig.player->SelectedRunes().Add(runes[static_cast<size_t>(i)]);
  }
  // Keeps the order of selection, so comparisons with it check order as well as content.
  std::vector<RunePtr> Selection() const { return rig.player->SelectedRunes().Items().ToVector(); }
  bool AttackShown() const { return rig.attackButton->GetGameObject().ActiveSelf(); }
  // Puts the pointer at a world point seen through the camera.
  void PointAt(glm::vec3 world) {
    engine::Input::SimulatePointerMove(glm::vec2(rig.camera->WorldToScreenPoint(world)));
    // Lets a frame pass between the pointer's move and the drag that reads it.
    rig.harness.Step();
  }
};

// One click and its outcome. The numbers are indices into the drawn hand; `dragging` means the
// clicked rune itself is being dragged, and `feedback` covers both the haptic and the click sound.
struct ClickCase {
  const char* name;
  std::vector<int> selected;
  int clicked;
  bool dragging;
  bool controls;
  std::vector<int> expected;
  bool feedback;
};

class RuneClickTest : public PlayerControllerTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(RuneClickTest, TogglesTheSelectionWithinItsLimit) {
  const ClickCase& c = GetParam();
  DrawHand();
  for (int i : c.selected) rig.player->SelectedRunes().Add(runes[static_cast<size_t>(i)]);
  // Published before the controls are set, because a drag that arrives with controls off is not
  // recorded.
  if (c.dragging) rig.events->PublishDrag(V(c.clicked));
  rig.controller->SetEnableControls(c.controls);
  engine::Haptics::ClearPlayed();

  Click(c.clicked);

  std::vector<RunePtr> expected;
  for (int i : c.expected) expected.push_back(runes[static_cast<size_t>(i)]);
  EXPECT_EQ(Selection(), expected);
  EXPECT_EQ(engine::Haptics::Played().size(), c.feedback ? 1u : 0u);
  EXPECT_EQ(Rig::Playing("HandTest.Click"), c.feedback ? 1 : 0);
  // Checks all six runes, so a deselected rune that kept its highlight would fail as well as a
  // selected one that lacks it.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(V(i)->Highlight(), std::find(expected.begin(), expected.end(), runes[static_cast<size_t>(i)]) != expected.end())
        << "rune " << i;
}

// Feedback tells a handled click from an ignored one: the sixth rune at a full selection of five
// is refused yet still plays it, while clicks on the dragged rune or with controls off stay
// silent.
INSTANTIATE_TEST_SUITE_P(
    Clicks, RuneClickTest,
    ::testing::Values(ClickCase{"Select", {}, 0, false, true, {0}, true},
                      ClickCase{"SelectSecond", {0}, 2, false, true, {0, 2}, true},
                      ClickCase{"Deselect", {0, 2}, 0, false, true, {2}, true},
                      ClickCase{"SixthAtFiveAddsNothing", {0, 1, 2, 3, 4}, 5, false, true, {0, 1, 2, 3, 4}, true},
                      ClickCase{"DraggedRuneIgnored", {}, 0, true, true, {}, false},
                      ClickCase{"ControlsOff", {0}, 0, false, false, {0}, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// A drag shields just the dragged rune from clicks, not the rest of the hand.
TEST_F(PlayerControllerTest, AClickOnAnotherRuneWhileOneIsDraggedSelectsIt) {
  DrawHand();
  rig.events->PublishDrag(V(0));
  Click(1);
  EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[1]}));
}

TEST_F(PlayerControllerTest, AHandChangePrunesTheSelectionAndTheAttackButtonFollowsIt) {
  DrawHand();
  EXPECT_FALSE(AttackShown());
  Click(1);
  EXPECT_TRUE(AttackShown());
  Click(4);
  // Discards through the deck and leaves the selection alone, so it is the controller's reaction
  // to the hand change that takes {1, 4} to {4}. One rune is left, so the button stays; the next
  // discard empties the selection and hides it.
  rig.player->Deck().Discard(runes[1]);
  EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[4]}));
  EXPECT_TRUE(AttackShown());
  rig.player->Deck().Discard(runes[4]);
  EXPECT_TRUE(Selection().empty());
  EXPECT_FALSE(AttackShown());
}

TEST_F(PlayerControllerTest, TheAttackButtonAsksForAPlayOnlyWhileControlsAreOn) {
  DrawHand();
  int requests = 0;
  auto sub = rig.controller->TryPlayHand().Subscribe([&](PlayerController*) { ++requests; });
  Click(0);
  rig.controller->SetEnableControls(false);
  rig.attackButton->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(requests, 0);
  // A refused click must leave the button up, or the player could not attack once controls return.
  EXPECT_TRUE(AttackShown());
  rig.controller->SetEnableControls(true);
  rig.attackButton->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(requests, 1);
  // The accepted click hides the button by itself: the subscriber here merely counts and does not
  // touch the selection.
  EXPECT_FALSE(AttackShown());
  sub.Dispose();
}

class JokerRowTest : public ::testing::TestWithParam<std::pair<int, std::vector<float>>> {};

TEST_P(JokerRowTest, CentresTheRowWithItsJokersAFixedStepApart) {
  const auto& [count, xs] = GetParam();
  const std::vector<float> expected = xs;
  Rig rig;
  std::vector<std::shared_ptr<Joker>> jokers;
  // Added before Bind, so the row is first laid out by the binding itself.
  for (int i = 0; i < count; ++i) jokers.push_back(rig.AddJoker());
  rig.Bind({});
  // A second layout reuses the visuals shown.
  rig.controller->UpdateJokerVisuals();

  ASSERT_EQ(rig.jokers->ChildCount(), count);
  for (int i = 0; i < count; ++i) {
    IVisuals* visuals = jokers[static_cast<size_t>(i)]->Visuals();
    ASSERT_NE(visuals, nullptr);
    EXPECT_EQ(visuals->Transform().Parent(), rig.jokers.Get());
    EXPECT_NEAR(visuals->Transform().LocalPosition().x, expected[static_cast<size_t>(i)], 1e-6f);
    EXPECT_FALSE(visuals->Highlight());
  }
  // Two layouts have run by now; a visual taken anew in the second would push the count above the
  // number of jokers.
  EXPECT_EQ(rig.level->poolManager->activeItems.size(), static_cast<size_t>(count));
}

INSTANTIATE_TEST_SUITE_P(Rows, JokerRowTest,
                         ::testing::Values(std::pair<int, std::vector<float>>{0, {}},
                                           std::pair<int, std::vector<float>>{1, {0.0f}},
                                           std::pair<int, std::vector<float>>{2, {-0.075f, 0.075f}},
                                           std::pair<int, std::vector<float>>{3, {-0.15f, 0.0f, 0.15f}}));

TEST_F(PlayerControllerTest, AJokerAddedLaterJoinsTheRowWithOneVisual) {
  auto first = rig.AddJoker();
  rig.Bind({});
  IVisuals* firstVisuals = first->Visuals();
  auto second = rig.AddJoker();
  // The joker already in the row keeps its visual and merely shifts, from 0 to -0.075, to make
  // room.
  EXPECT_EQ(first->Visuals(), firstVisuals);
  EXPECT_EQ(rig.level->poolManager->activeItems.size(), 2u);
  EXPECT_NEAR(first->Visuals()->Transform().LocalPosition().x, -0.075f, 1e-6f);
  EXPECT_NEAR(second->Visuals()->Transform().LocalPosition().x, 0.075f, 1e-6f);
}

TEST_F(PlayerControllerTest, LayingOutTheRowAgainReleasesTheVisualsOfJokersNoLongerOwned) {
  auto first = rig.AddJoker();
  auto second = rig.AddJoker();
  rig.Bind({});
  // Taken before the removal, so that the visual can still be inspected once its joker has let go
  // of it.
  engine::Ref<IVisuals> firstVisuals(first->Visuals());

  rig.player->Jokers().Remove(first);

  EXPECT_FALSE(firstVisuals->GameObject().ActiveSelf());
  EXPECT_EQ(firstVisuals->Owner(), nullptr);
  EXPECT_NEAR(second->Visuals()->Transform().LocalPosition().x, 0.0f, 1e-6f);
  // Deactivation and the cleared owner are checked at once, but the pool's list of active items is
  // given a few frames to catch up.
  rig.harness.StepFrames(3);
  EXPECT_EQ(rig.level->poolManager->activeItems.size(), 1u);
}

TEST_F(PlayerControllerTest, ARuneDraggedWhileItFliesInFollowsThePointerNotTheLayout) {
  for (const char* rank : {"ace", "king"}) runes.push_back(rig.MakeRune(rig.content.Rank(rank)));
  rig.Bind(runes);
  // No time is run after this, so the rune is still on its way to its cell when the drag begins.
  rig.controller->DrawRunes().Forget();
  PointAt({-3.0f, 3.0f, 0.0f});
  RuneVisuals* v = V(0);
  const glm::vec3 target{-3.0f, 3.0f, -0.2f};
  // Each drag event covers only part of the remaining way, so it is repeated every frame. If the
  // layout's flight still moved the rune, it would be pulled away from the target between events.
  for (int i = 0; i < 20; ++i) {
    rig.events->PublishDrag(v);
    rig.harness.Step();
  }
  EXPECT_LT(glm::length(v->Transform().Position() - target), 1e-2f);
}

TEST_F(PlayerControllerTest, DrawRunesWhileADrawRunsCompletesAtOnceAndDrawsNothing) {
  for (const char* rank : {"ace", "king", "queen", "jack", "rank10"}) runes.push_back(rig.MakeRune(rig.content.Rank(rank)));
  rig.controller->Stats()->HandSize().SetValue(3);
  rig.Bind(runes);
  engine::Task<> first = rig.controller->DrawRunes();
  EXPECT_FALSE(first.IsDone());
  // Leaves room for two more runes, so the second call would have something to draw if it were not
  // turned away by the running draw.
  rig.controller->Stats()->HandSize().SetValue(5);

  engine::Task<> second = rig.controller->DrawRunes();

  EXPECT_TRUE(second.IsDone());
  EXPECT_EQ(rig.player->Deck().ActiveRunes().Count(), 3);
  rig.harness.RunFor(0.2);
  EXPECT_TRUE(first.IsDone());
}

// `included` is the number of runes that count towards the scoring hand, which can be lower than
// the number selected.
struct ShowCase {
  std::vector<int> selected;
  int jokers;
  int included;
};

class ScoringShowTest : public PlayerControllerTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(ScoringShowTest, WaitsOncePerIncludedRuneAndRunsEveryJokerHook) {
  const ShowCase& c = GetParam();
  HookCounts counts;
  JokerAsset counted;
  counted.runeEffects.push_back(std::make_unique<CountedRuneEffect>(counts));
  counted.handEffects.push_back(std::make_unique<CountedHandEffect>(counts));
  // All jokers share one asset and thus one pair of counters, so the counts are totals over the
  // whole row.
  for (int i = 0; i < c.jokers; ++i) rig.player->AddJoker(std::make_shared<Joker>(&counted));
  DrawHand();
  Select(c.selected);
  // Confirms the case's premise first; with a wrong count the checks below would mislead.
  ASSERT_EQ(static_cast<int>(rig.player->PlayerScoringHand().ScoreInfo()->Runes().size()), c.included);
  int scored = 0;
  auto sub = rig.controller->ScoreRune().Subscribe([&](const RunePtr&) { ++scored; });
  const double start = engine::Time::Now();

  engine::Task<std::shared_ptr<ScoreInfo>> show = rig.controller->EvaluatePlayingHand();
  ASSERT_TRUE(rig.harness.RunUntil([&] { return show.IsDone(); }));

  EXPECT_EQ(show.Result(), rig.player->PlayerScoringHand().ScoreInfo());
  EXPECT_EQ(counts.rune, c.included * c.jokers);
  // Hand hooks run once per joker whatever was selected, so the empty selection with two jokers
  // still counts two.
  EXPECT_EQ(counts.hand, c.jokers);
  EXPECT_EQ(scored, c.included);
  EXPECT_EQ(static_cast<int>(engine::Haptics::Played().size()), c.included);
  // Each included rune waits 0.15 s and each of its joker rune hooks 0.1 s; nothing else waits.
  const double expected = c.included * (PlayerController::kRuneScoreWait + 0.1 * c.jokers);
  // Waits end on frame boundaries, so the total may be off by a few frames; the tolerance is two
  // and a half.
  EXPECT_NEAR(engine::Time::Now() - start, expected, 2.5 * rig.harness.Delta());
  sub.Dispose();
}

// In the last case the queen is left out of the three kings: 3 runes with 3 jokers make 9 rune
// hooks, 3 hand hooks and 3 * (0.15 + 0.3) = 1.35 s.
INSTANTIATE_TEST_SUITE_P(Shows, ScoringShowTest,
                         ::testing::Values(ShowCase{{}, 2, 0}, ShowCase{{0}, 0, 1}, ShowCase{{1, 2}, 1, 2},
                                           ShowCase{{1, 2, 3}, 2, 3}, ShowCase{{1, 2, 3, 4}, 3, 3}));

TEST_F(PlayerControllerTest, WhileAPlayIsScoredClicksAreIgnoredAndTheShowKeepsItsRunes) {
  DrawHand();
  Select({1, 2, 3});
  int scored = 0;
  auto sub = rig.controller->ScoreRune().Subscribe([&](const RunePtr&) { ++scored; });
  engine::Task<std::shared_ptr<ScoreInfo>> show = rig.controller->EvaluatePlayingHand();
  EXPECT_TRUE(rig.controller->IsEvaluating());

  // Outside a show this click would deselect rune 1 and the next would add rune 5.
  Click(1);
  Click(5);
  EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[1], runes[2], runes[3]}));
  // Whatever changes the selection meanwhile, the show scores the runes it started with.
  rig.player->SelectedRunes().Remove(runes[3]);
  ASSERT_TRUE(rig.harness.RunUntil([&] { return show.IsDone(); }));
  EXPECT_EQ(scored, 3);
  EXPECT_FALSE(rig.controller->IsEvaluating());
  Click(5);
  // Runes 1 and 2 remained after the removal, and rune 5 joins them now that clicks count again.
  EXPECT_EQ(Selection().size(), 3u);
  sub.Dispose();
}

// A held freeze keeps the selection as it is, silently; letting go of every freeze gives clicks back.
TEST_F(PlayerControllerTest, WhileASelectionFreezeIsHeldClicksDoNothing) {
  DrawHand();
  Select({1, 2});
  engine::Haptics::ClearPlayed();
  {
    PlayerController::SelectionFreeze first = rig.controller->FreezeSelection();
    // Freezes are counted, not flagged: with two held, releasing one must not unfreeze the
    // selection.
    PlayerController::SelectionFreeze second = rig.controller->FreezeSelection();
    EXPECT_TRUE(rig.controller->IsSelectionFrozen());
    Click(1);
    Click(5);
    EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[1], runes[2]}));
    EXPECT_TRUE(engine::Haptics::Played().empty());
    EXPECT_EQ(Rig::Playing("HandTest.Click"), 0);
    // A freeze moved into another keeps holding; the one it leaves holds nothing.
    PlayerController::SelectionFreeze moved = std::move(first);
    // Assigning an empty freeze releases the one held by `second`, taking the count from 2 to 1.
    // The hold that went from `first` to `moved` keeps clicks off until the block ends.
    second = PlayerController::SelectionFreeze();
    EXPECT_TRUE(rig.controller->IsSelectionFrozen());
    Click(5);
    EXPECT_EQ(Selection().size(), 2u);
  }
  EXPECT_FALSE(rig.controller->IsSelectionFrozen());
  Click(5);
  EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[1], runes[2], runes[5]}));
  // The three clicks made under the freeze played nothing, so this haptic belongs to the last
  // click alone.
  EXPECT_EQ(engine::Haptics::Played().size(), 1u);
}

// A freeze that outlives its controller lets go of nothing.
TEST_F(PlayerControllerTest, AFreezeOutlivingItsControllerIsHarmless) {
  DrawHand();
  PlayerController::SelectionFreeze frozen = rig.controller->FreezeSelection();
  engine::Destroy(&rig.controller->GetGameObject());
  // The destruction is given a frame to take effect, after which references to the controller read
  // as empty.
  rig.harness.Step();
  EXPECT_FALSE(rig.controller);
  // Forces the release now, while the controller is already gone; the freeze has to notice that
  // through its reference rather than touch the count.
  frozen = PlayerController::SelectionFreeze();
}

// The end of the rune-click stream is logged, then how it ended.
TEST_F(PlayerControllerTest, TheEndOfTheClickStreamIsLoggedWithItsResult) {
  DrawHand();
  engine::LogCapture logs;
  // Deactivating the events object is what ends the click stream.
  rig.events->GetGameObject().SetActive(false);
  std::vector<std::string> lines = logs.Messages(engine::LogLevel::Info);
  auto completed = std::find(lines.begin(), lines.end(), "Completed");
  // Stops the test here if the line is absent, since the checks below step past this iterator and
  // read what follows.
  ASSERT_NE(completed, lines.end()) << ::testing::PrintToString(lines);
  ASSERT_NE(completed + 1, lines.end());
  EXPECT_EQ(*(completed + 1), "Success");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Completed"), 1);
}

TEST_F(PlayerControllerTest, ADragMovesTheRuneTowardsThePointerAboveTheHandPlane) {
  DrawHand();
  RuneVisuals* v = V(0);
  PointAt({1.0f, 2.0f, 0.0f});
  const glm::vec3 before = v->Transform().Position();

  // No frame is run before the checks: the move happens while the event is handled.
  rig.events->PublishDrag(v);

  EXPECT_EQ(rig.controller->DraggingRune().Value(), runes[0]);
  // The hand plane is z = 0 facing the camera, so the target floats 0.2 in front of it.
  const glm::vec3 target{1.0f, 2.0f, -0.2f};
  // The fraction of the way covered in one event, capped at 1 so that a long frame lands on the
  // target instead of overshooting. At 1/60 s it would be 0.5, half the way.
  const float t = static_cast<float>(rig.harness.Delta()) * PlayerController::kDragFollow;
  const glm::vec3 expected = before + (target - before) * std::min(t, 1.0f);
  EXPECT_LT(glm::length(v->Transform().Position() - expected), 1e-3f);
}

struct DragCase {
  const char* name;
  glm::vec3 handEuler;
  glm::vec3 handPosition;
};

class UnreachablePlaneTest : public PlayerControllerTest, public ::testing::WithParamInterface<DragCase> {};

// With no point of the plane under the pointer there is nowhere to move the rune, yet the drag
// itself still counts.
TEST_P(UnreachablePlaneTest, LeavesTheRuneInPlaceButMarksItDragged) {
  DrawHand();
  rig.handContainer->SetLocalEulerAngles(GetParam().handEuler);
  rig.handContainer->SetPosition(GetParam().handPosition);
  RuneVisuals* v = V(0);
  // Read after the hand container was moved, so that any shift this caused is not mistaken for an
  // effect of the drag.
  const glm::vec3 before = v->Transform().Position();
  // The screen's centre, so the pointer's ray runs straight along the camera's view.
  engine::Input::SimulatePointerMove(glm::vec2(engine::Screen::Width(), engine::Screen::Height()) * 0.5f);
  rig.harness.Step();

  rig.events->PublishDrag(v);

  EXPECT_EQ(rig.controller->DraggingRune().Value(), runes[0]);
  EXPECT_LT(glm::length(v->Transform().Position() - before), 1e-5f);
}

// Unrotated, the hand's up axis is +y and the view ray runs along the plane without meeting it.
// Turned by -90 degrees about x, the axis points to -z and the plane faces the camera's way, but
// at z = -20 it lies behind the camera.
INSTANTIATE_TEST_SUITE_P(Rays, UnreachablePlaneTest,
                         ::testing::Values(DragCase{"ParallelRay", {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
                                           DragCase{"PlaneBehindTheCamera", {-90.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -20.0f}}),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, ADragEndsAndTheRuneReturnsToItsCellEvenWithControlsOff) {
  DrawHand();
  RuneVisuals* v = V(0);
  PointAt({2.0f, 3.0f, 0.0f});
  for (int i = 0; i < 10; ++i) {
    rig.events->PublishDrag(v);
    rig.harness.Step();
  }
  // The local position is relative to the rune's cell, so its length is the distance from home.
  EXPECT_GT(glm::length(v->Transform().LocalPosition()), 0.5f);

  rig.controller->SetEnableControls(false);
  // Ignored because controls are off, but the end of the drag that follows must still be handled,
  // or the rune would stay marked as dragged and hang in the air.
  rig.events->PublishDrag(v);
  rig.events->PublishEndDrag(v);

  EXPECT_EQ(rig.controller->DraggingRune().Value(), nullptr);
  rig.harness.RunFor(0.35);
  EXPECT_LT(glm::length(v->Transform().LocalPosition()), 1e-4f);
  EXPECT_EQ(v->Transform().Parent(), &rig.board->Cells()[0]->GetTransform());
  rig.controller->SetEnableControls(true);
  // Clicks on a dragged rune are ignored, so this selection also shows that the drag is really
  // over.
  Click(0);
  EXPECT_EQ(Selection(), (std::vector<RunePtr>{runes[0]}));
}

TEST_F(PlayerControllerTest, WithControlsOffADragDoesNothing) {
  DrawHand();
  rig.controller->SetEnableControls(false);
  PointAt({2.0f, 3.0f, 0.0f});
  const glm::vec3 before = V(0)->Transform().Position();
  rig.events->PublishDrag(V(0));
  // The drag is turned away before it is recorded, not merely kept from moving the rune.
  EXPECT_EQ(rig.controller->DraggingRune().Value(), nullptr);
  EXPECT_LT(glm::length(V(0)->Transform().Position() - before), 1e-5f);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
