/*
 * Deals a chosen hand on the real content and drives it with a simulated pointer, checking which
 * runes are selected, which scoring hand they form and where they sit. SetUp makes the scene, the
 * services and the fight object. A test then calls Bind to give the controller a player, Pick to
 * find runes in that player's deck, and Deal to draw them, in this order. ScreenPointOf turns a
 * rune's current place into a click point. The second test follows the same path but ends in saved
 * pictures.
 */
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "content/content_names.h"
#include "content/game_content.h"
#include "content/templates/board_templates.h"
#include "content/templates/item_templates.h"
#include "content/templates/sound_templates.h"
#include "content/templates/test_fight_template.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/input/pointer_sim.h"
#include "engine/platform/window.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/level_controller.h"
#include "game/rules/deck_asset.h"
#include "game/rules/entity_stats.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/scoring_hand_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/rules/score_info.h"
#include "game/shell/game_events.h"
#include "game/shell/game_settings.h"
#include "game/shell/game_state.h"
#include "game/shell/i_can_pick_up.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

// The fight's hand on the real content, seen through a camera like the game's, with a player whose
// hand is dealt from chosen runes of the starter deck.
class HandBoardEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    settings = LoadGameContent(database);
    PrepareForPlay(*settings, state);
    // The services are in place before the fight is instantiated, since its components may look
    // them up as they wake.
    Brackenkit::ServiceLocator::RegisterService(settings);
    Brackenkit::ServiceLocator::RegisterService(&state);
    RegisterSoundTemplates();
    RegisterItemTemplates(database);
    RegisterBoardTemplates();
    // The template is built for the largest hand the content allows, which the first test checks
    // against the number of cells.
    RegisterTestFightTemplate(MaxHandSize(database, *settings));

    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(9.6f);
    camera->SetBackgroundColor({0.07f, 0.08f, 0.14f, 1.0f});
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject::Create("SoundManager")->AddComponent<Brackenkit::SoundManager>();
    events = engine::GameObject::Create("GameEvents")->AddComponent<GameEvents>();
    Brackenkit::ServiceLocator::RegisterService(events.Get());
    auto* levelObject = engine::GameObject::Create("Level");
    // The object stays inactive while its component gets the pool, so the controller does not wake
    // up without one. It is switched on only afterwards.
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<LevelController>();
    level->poolManager = engine::GameObject::Create("Pool", levelObject)->AddComponent<Brackenkit::PoolManager>();
    levelObject->SetActive(true);
    // It lends its pool only: no level runs here.
    level->SetEnabled(false);

    fight = engine::Instantiate(*engine::TemplateAsset::Find(kTestFightTemplate));
    controller = fight->GetComponentInChildren<PlayerController>();
    ASSERT_TRUE(controller);
    board = fight->GetComponentInChildren<BoardController>();
    // One frame lets the new objects start before a test touches them.
    harness.Step();
  }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // The starter deck's rune of that rank and symbol.
  RunePtr Pick(const std::string& rank, const std::string& symbol) {
    // Takes the first rune that matches both asset names. If none does, the failure names the
    // missing rune and null comes back.
    for (const RunePtr& rune : player->Deck().Runes())
      if (rune->Rank().Value()->Name() == rank && rune->Symbol()->Name() == symbol) return rune;
    ADD_FAILURE() << "no " << rank << " of " << symbol;
    return nullptr;
  }

  // Binds a player as the fight does and deals these runes, drawn in this order.
  void Deal(const std::vector<RunePtr>& runes) {
    // StartPlayer comes first and the draw pile is emptied after it, so the pile holds these runes
    // and no others when the draw begins. Bind must have run, as player is null before it.
    controller->StartPlayer();
    player->Deck().DrawPile().Clear();
    for (const RunePtr& rune : runes) player->Deck().DrawPile().Add(rune);
    // Nothing awaits the draw; it advances while the harness runs, and 1.2 seconds are enough for
    // the runes to reach their cells.
    controller->DrawRunes().Forget();
    harness.RunFor(1.2);
  }

  // The player takes over the controller's own stats object, so the hand size set there is the one
  // both use. All of it is ready before SetPlayer hands the player over.
  void Bind() {
    player = std::make_shared<Player>();
    player->Deck().FromAsset(database.Find<DeckAsset>(ContentNames::kStarterDeck));
    player->SetStats(controller->Stats());
    controller->Stats()->HandSize().SetValue(settings->defaultHandSize);
    controller->SetPlayer(player);
  }

  // Worked out at each call from where the rune is now, so a rune that is still moving gives a
  // point that is soon out of date.
  glm::vec2 ScreenPointOf(const RunePtr& rune) {
    return glm::vec2(camera->WorldToScreenPoint(rune->Visuals()->Transform().Position()));
  }
  // Gives an empty text when no scoring hand is formed, so callers can compare without a null
  // check.
  std::string BestHand() const {
    ScoringHandAsset* hand = player->PlayerScoringHand().ScoreInfo()->ScoringHand();
    return hand ? hand->Label() : "";
  }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
  GameState state;
  engine::Ref<engine::Camera> camera;
  engine::Ref<GameEvents> events;
  engine::GameObject* fight = nullptr;
  engine::Ref<PlayerController> controller;
  engine::Ref<BoardController> board;
  std::shared_ptr<Player> player;
  engine::testing::PointerSim pointer{harness};
};

TEST_F(HandBoardEndToEnd, RunesAreDrawnSelectedByClicksAndDraggedBackToTheirCells) {
  ASSERT_GE(board->Cells().size(), static_cast<size_t>(MaxHandSize(database, *settings)));
  Bind();
  const RunePtr kingFlame = Pick("RankKing", "SymbolFlame"), kingWard = Pick("RankKing", "SymbolWard");
  const RunePtr sevenFlame = Pick("Rank7", "SymbolFlame"), sevenThorn = Pick("Rank7", "SymbolThorn"),
                sevenBloom = Pick("Rank7", "SymbolBloom");
  // The order dealt is not the order held: the jack goes in eighth, yet it is hand[2] below.
  Deal({sevenFlame, Pick("Rank2", "SymbolWard"), kingFlame, Pick("Rank4", "SymbolBloom"), sevenThorn,
        Pick("Rank9", "SymbolThorn"), kingWard, Pick("RankJack", "SymbolFlame"), sevenBloom,
        Pick("Rank3", "SymbolFlame")});

  const auto hand = player->Deck().ActiveRunes().ToVector();
  ASSERT_EQ(hand.size(), 10u);
  for (size_t i = 0; i < hand.size(); ++i) {
    auto* visuals = dynamic_cast<RuneVisuals*>(hand[i]->Visuals());
    ASSERT_NE(visuals, nullptr) << "rune " << i;
    EXPECT_EQ(visuals->Rune(), hand[i]);
    EXPECT_EQ(visuals->Transform().Parent(), &board->Cells()[i]->GetTransform());
    EXPECT_LT(glm::length(visuals->Transform().LocalPosition()), 1e-3f);
  }
  EXPECT_FALSE(controller->attackButton->GetGameObject().ActiveSelf());

  // One click with the state expected after it. The selection is compared in order: a new rune
  // goes to the end, and a click on a selected rune takes it out while the others keep their
  // places.
  struct Step {
    RunePtr rune;
    std::vector<RunePtr> selection;
    const char* bestHand;
  };
  // The hand is named from all selected runes together: two kings and three sevens make the Full
  // House, without one king the three sevens are the best, and without one seven a pair of sevens
  // is left.
  const std::vector<Step> steps = {
      {kingFlame, {kingFlame}, "High Card"},
      {kingWard, {kingFlame, kingWard}, "One Pair"},
      {sevenFlame, {kingFlame, kingWard, sevenFlame}, "One Pair"},
      {sevenThorn, {kingFlame, kingWard, sevenFlame, sevenThorn}, "Two Pair"},
      {sevenBloom, {kingFlame, kingWard, sevenFlame, sevenThorn, sevenBloom}, "Full House"},
      {kingFlame, {kingWard, sevenFlame, sevenThorn, sevenBloom}, "Three of a Kind"},
      {sevenFlame, {kingWard, sevenThorn, sevenBloom}, "One Pair"},
  };
  for (const Step& step : steps) {
    pointer.Click(ScreenPointOf(step.rune));
    harness.RunFor(0.4);
    EXPECT_EQ(player->SelectedRunes().Items().ToVector(), step.selection) << step.bestHand;
    EXPECT_EQ(BestHand(), step.bestHand);
    for (const RunePtr& rune : hand)
      EXPECT_EQ(rune->Visuals()->Highlight(), player->SelectedRunes().Contains(rune));
    EXPECT_TRUE(controller->attackButton->GetGameObject().ActiveSelf());
  }

  // A drag carries the rune with the pointer, and the drop brings it back to its cell.
  const RunePtr dragged = hand[2];  // the jack, not selected
  const glm::vec2 from = ScreenPointOf(dragged);
  pointer.Press(from);
  // Eight small moves end 240 by 320 pixels away from the start, so the pointer passes through
  // points on the way instead of jumping to the end.
  for (int i = 1; i <= 8; ++i) pointer.MoveTo(from + glm::vec2(30.0f * i, 40.0f * i));
  EXPECT_EQ(controller->DraggingRune().Value(), dragged);
  EXPECT_GT(glm::length(dragged->Visuals()->Transform().LocalPosition()), 0.5f);
  pointer.Release();
  EXPECT_EQ(controller->DraggingRune().Value(), nullptr);
  harness.RunFor(0.5);
  EXPECT_LT(glm::length(dragged->Visuals()->Transform().LocalPosition()), 1e-3f);
  EXPECT_EQ(dragged->Visuals()->Transform().Parent(), &board->Cells()[2]->GetTransform());
  // A drag must not count as a click: the jack stays out of the selection and the rest is
  // unchanged.
  EXPECT_EQ(player->SelectedRunes().Items().ToVector(), steps.back().selection);
  EXPECT_EQ(BestHand(), "One Pair");

  // Back in its cell it is clicked like any other.
  int clicks = 0;
  // The handler writes to a local by reference, so the subscription is disposed as soon as the
  // count is checked.
  auto sub = events->Click().Subscribe([&](ICanPickUp*) { ++clicks; });
  pointer.Click(ScreenPointOf(dragged));
  EXPECT_EQ(clicks, 1);
  sub.Dispose();
  EXPECT_TRUE(player->SelectedRunes().Contains(dragged));
  for (const auto& m : harness.Logs().Messages(engine::LogLevel::Error)) ADD_FAILURE() << m;
}

// A drawn hand with two runes selected, as a picture: the software renderer's always, and the window's
// when a display is there (run under xvfb-run). The pictures go to GLIMMERFOLD_SCREENS, by default the
// "screens" folder of the working folder.
TEST_F(HandBoardEndToEnd, ADrawnHandWithTwoRunesSelectedIsPictured) {
  engine::platform::WindowOptions options;
  options.size = glm::ivec2(540, 960);
  std::string error;
  const bool window = engine::platform::OpenWindow(harness.App(), options, error);
  Bind();
  Deal({Pick("RankAce", "SymbolFlame"), Pick("RankKing", "SymbolWard"), Pick("RankQueen", "SymbolBloom"),
        Pick("RankJack", "SymbolThorn"), Pick("Rank10", "SymbolFlame"), Pick("Rank9", "SymbolWard"),
        Pick("Rank7", "SymbolBloom"), Pick("Rank7", "SymbolThorn"), Pick("Rank4", "SymbolFlame"),
        Pick("Rank2", "SymbolWard")});
  const auto hand = player->Deck().ActiveRunes().ToVector();
  ASSERT_EQ(hand.size(), 10u);
  // Places 6 and 7 hold the two sevens, the only equal ranks dealt, so One Pair can come only from
  // hitting both.
  pointer.Click(ScreenPointOf(hand[6]));
  pointer.Click(ScreenPointOf(hand[7]));
  harness.RunFor(0.6);
  ASSERT_EQ(player->SelectedRunes().Count(), 2);
  EXPECT_EQ(BestHand(), "One Pair");
  EXPECT_TRUE(controller->attackButton->GetGameObject().ActiveSelf());

  const char* configured = std::getenv("GLIMMERFOLD_SCREENS");
  const std::filesystem::path folder = configured ? configured : "screens";
  std::filesystem::create_directories(folder);
  engine::Screenshot shot = engine::Screenshot::Capture();
  ASSERT_FALSE(shot.Empty());
  EXPECT_TRUE(shot.SavePng((folder / "hand.png").string()));
  if (window) {
    // Frames are stepped first so that the window can draw the selected runes before its content
    // is read back.
    harness.StepFrames(2);
    engine::Screenshot shown = engine::Screenshot::CaptureWindow();
    EXPECT_FALSE(shown.Empty());
    EXPECT_TRUE(shown.SavePng((folder / "hand_window.png").string()));
    engine::platform::CloseWindow(harness.App());
  }
  std::printf("pictures in %s%s\n", std::filesystem::absolute(folder).string().c_str(),
              window ? "" : " (no display: the software picture only)");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
