/*
 * Plays the tutorial from a fresh start in a simulated app and checks the dialogue, the mask's
 * hole, the hand, the test fight and the published events at each step. The fixture starts the
 * game without a save file and puts in a fight that records what the script does to it; helpers
 * then wait for a line, click it away and select runes as a player would. Since the script is a
 * chain of waits, the helpers build on each other: the first line, then the pair step, then the
 * straight step, and a test enters at the step it needs. Further tests cover forced draws, a
 * tutorial already completed, leaving halfway and a step that fails.
 */
#include "game/onboarding/onboarding_controller.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/content_names.h"
#include "content/scenes/game_scenes.h"
#include "content/scenes/level_scene.h"
#include "content/templates/test_fight_template.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/publisher.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/pointer_event_data.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/level/level_settings_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/rules/deck.h"
#include "game/rules/deck_asset.h"
#include "game/rules/rank_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_events.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "game/testing/tutorial_test_fight.h"
#include "game/testing/dialogue_lines.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

using Brackenkit::DialogueController;
using Brackenkit::MaskOverlay;
using Brackenkit::ServiceLocator;
using testing::TutorialTestFight;

// The whole game with a stand-in fight: the real bootstrap, level and menu scenes, the real dialogue
// box, mask, hand and shop, and no save file, so the first start plays the tutorial.
class OnboardingTest : public ::testing::Test {
 protected:
  // The order matters. Old services, events and the save file go first, so the app starts with
  // nothing left from an earlier test. The fight template and the finder are then set before the
  // tutorial is first asked for. A test can still change the save file or the player's deck after
  // this, because the game acts on them once the harness runs.
  void SetUp() override {
    ServiceLocator::Clear();
    engine::Publisher::ClearEvents();
    engine::Screen::SetSize(1080, 1920);
    std::filesystem::remove(GameManager::SaveFilePath());
    std::string error;
    ASSERT_TRUE(StartGlimmerfold(harness.App(), database, error)) << error;
    RegisterTestFightTemplate(13);
    // Wraps the registered test template and makes it the level's fight stage, so the real level
    // controller creates a TutorialTestFight by its usual path.
    scenes::SetLevelStageTemplate<FightStageSettings>(
        testing::TutorialTestFightTemplate(engine::TemplateAsset::Find(kTestFightTemplate)));
    ServiceLocator::GetService(manager);
    ASSERT_NE(manager, nullptr);
    onboarding = manager->onboardingController.Get();
    ASSERT_NE(onboarding, nullptr);
    // Without this finder the script would look for the normal fight stage and not reach the test
    // fight.
    onboarding->fightFinder = testing::FindTutorialTestFight;
    ServiceLocator::GetService(dialogue);
    ASSERT_NE(dialogue, nullptr);
    settings = manager->settings;
    attack = onboarding->attackSymbol;
    shield = onboarding->shieldSymbol;
  }
  // The stage templates are set through a free function and not held by the fixture, so they must
  // be reset here or the next test would inherit them.
  void TearDown() override {
    scenes::ResetLevelStageTemplates();
    ServiceLocator::Clear();
  }

  // Looks the level up on each call, because the level scene is loaded and left during a test. The
  // pointer starts as null, so a lookup that finds nothing gives null, which Fight() checks.
  LevelController* Level() const {
    LevelController* level = nullptr;
    ServiceLocator::GetService(level);
    return level;
  }
  // The cast gives null when the current stage is of another kind, such as the shop that follows
  // the fight.
  TutorialTestFight* Fight() const {
    LevelController* level = Level();
    return level ? dynamic_cast<TutorialTestFight*>(level->CurrentStage.Value().Get()) : nullptr;
  }
  // Dereferences Fight() unchecked, so call it only while the test fight is the current stage.
  PlayerController* Controller() const { return Fight()->playerController.Get(); }
  Deck& TheDeck() const { return Level()->player->Deck(); }
  MaskOverlay& Mask() const { return *dialogue->Mask(); }
  // Needs a hole to be set. WaitForBoardHole tests the options before reading them for that
  // reason.
  const MaskOverlay::MaskOptions& Hole() const { return *Mask().CurrentUnmaskOptions(); }

  std::string Text() const { return testing::LineText(*dialogue); }
  // Runs until `line` can be clicked away.
  void WaitForLine(const std::string& line) { testing::WaitForLine(harness, *dialogue, line, 0.5f); }
  // Runs until the hole lies over the board and the player's hands are free.
  void WaitForBoardHole() {
    // The hole and the player's controls are both awaited, since a rune clicked before the
    // controls are on would not count as a player's selection. A failed ASSERT leaves this helper
    // only, and the calling test runs on to its next check.
    ASSERT_TRUE(harness.RunUntil(
        [&] {
          const auto& hole = Mask().CurrentUnmaskOptions();
          return Mask().IsUnmask() && hole && hole->target.Get() == &Controller()->deckController->board->GetTransform() &&
                 Controller()->EnableControls();
        },
        300));
  }
  // Clicks the box at once, whether or not the line accepts a click. Tests use that to show that a
  // line waiting for the player's hand stays put.
  void ClickBox() { dialogue->bgElement->OnPointerClick(engine::PointerEventData{}); }
  // Waiting before the click ties the script to the exact order of lines: one that is missing or
  // out of turn makes the wait fail.
  void ClickLine(const std::string& line) {
    WaitForLine(line);
    ClickBox();
  }
  void ClickLines(std::initializer_list<const char*> lines) {
    for (const char* line : lines) ClickLine(line);
  }
  // Calls the element's own handler, so no hit test takes place and whatever is drawn over the
  // element has no say.
  static void Press(Brackenkit::UiElement* element) { element->OnPointerClick(engine::PointerEventData{}); }

  // The hand's rune of that kind, or nullptr.
  RunePtr InHand(const RankAsset* rank, const SymbolAsset* symbol) const {
    // Ranks and symbols are shared assets, so comparing pointers is enough. The first match wins:
    // with two attack queens in the hand this returns the same one each time.
    for (const RunePtr& rune : TheDeck().ActiveRunes().ToVector())
      if (rune->Rank().Value() == rank && rune->Symbol() == symbol) return rune;
    return nullptr;
  }
  // A click on the rune's visual, as the pointer gives it.
  void ClickRune(const RunePtr& rune) {
    // The click travels as a game event carrying the rune's visual, so the rune must already have
    // one. A second click on a selected rune takes it out of the selection.
    ASSERT_NE(rune, nullptr);
    auto* item = dynamic_cast<ICanPickUp*>(rune->Visuals());
    ASSERT_NE(item, nullptr);
    GameEvents* events = nullptr;
    ServiceLocator::GetService(events);
    events->PublishClick(item);
  }
  // A multiset ignores the order of the hand but keeps duplicates, so a hand with one queen does
  // not pass for a hand with two.
  std::multiset<std::pair<const RankAsset*, const SymbolAsset*>> HandKinds() const {
    std::multiset<std::pair<const RankAsset*, const SymbolAsset*>> kinds;
    for (const RunePtr& rune : TheDeck().ActiveRunes().ToVector()) kinds.insert({rune->Rank().Value(), rune->Symbol()});
    return kinds;
  }

  // The step texts of the tutorial's SDK events (second and third text), in order.
  static std::vector<std::pair<std::string, std::string>> Steps() {
    // Level and stage events are filtered out: {label} has one text, and {label, "Stage 0",
    // "Fight"} has a second text that begins with "Stage ". A step such as {label, "Select pair",
    // "Attack"} is kept as its last two texts.
    std::vector<std::pair<std::string, std::string>> steps;
    for (const auto& event : engine::Publisher::Events())
      if (event.kind == engine::ProgressionEvent::Kind::Started && event.texts.size() == 3 &&
          event.texts[1].rfind("Stage ", 0) != 0)
        steps.emplace_back(event.texts[1], event.texts[2]);
    return steps;
  }

  void RunToFirstLine() {
    WaitForLine("Welcome to the dungeon, friend!");
    ASSERT_NE(Fight(), nullptr);
  }
  // Clicks nine lines away and then only waits for the pair line, which goes on when a pair is
  // selected and not on a click. On return the board can be used.
  void RunToPairStep() {
    RunToFirstLine();
    ClickLines({"Welcome to the dungeon, friend!", "I'm...", "I'm something like a janitor here, hehe.",
                "But it's quiet today, so let me help you out.", "You need to defeat that enemy over there!",
                "To do that, you can play runes.", "It's actually as easy as playing poker.",
                "You can perform actions with these runes.", "Select a combination of them to create a scoring hand!"});
    WaitForLine(kPair);
    WaitForBoardHole();
  }
  // The selection may hold more than the pair. Queen, queen, 10, 9, 8 still counts as one pair, so
  // the attack line appears for it too.
  void PlayPair(const std::vector<RunePtr>& selection) {
    for (const RunePtr& rune : selection) ClickRune(rune);
    WaitForLine(kAttack);
    Press(Controller()->attackButton.Get());
  }
  // Leaves the last line open on purpose. The straight step draws its runes after that line is
  // clicked away, so a caller can still change the hand here.
  void RunToStraightStep(const std::vector<RunePtr>& pairSelection) {
    PlayPair(pairSelection);
    ClickLines({"Bam! What a strike!", "Here you see the enemy's health and later even other effects.",
                "Uff! I hope, you are okay.", "Lucky for you, this enemy is not the strongest one."});
    WaitForLine("Let's show this guy how it's done!");
  }
  // The line break is part of the text, as Text() is compared with the whole string.
  static constexpr const char* kPair = "Now let's try and select a 'one pair'.\r\nThat's two runes with the same rank.";
  static constexpr const char* kAttack = "Great, now let's attack";
  static constexpr const char* kStraight =
      "Now select a straight.\r\nA straight are 5 runes in sequence, here from 6 to 10.";

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  // Borrowed pointers that SetUp fills from the running app; the fixture owns none of them.
  GameManager* manager = nullptr;
  OnboardingController* onboarding = nullptr;
  DialogueController* dialogue = nullptr;
  GameSettings* settings = nullptr;
  SymbolAsset* attack = nullptr;
  SymbolAsset* shield = nullptr;
};

// One long run, because each step starts from the state the step before it left: the hand, the
// play counts and the list of events all build up from the first line to the menu.
TEST_F(OnboardingTest, AFirstStartPlaysTheWholeTutorialAndTheLevelGoesOnToTheMenu) {
  RunToFirstLine();
  LevelController* level = Level();
  TutorialTestFight* fight = Fight();
  const auto& r = settings->ranks;
  // After set-up: the scripted level and fight, the player's hands off, the tutorial deck in the draw pile.
  EXPECT_TRUE(level->IsScripted());
  EXPECT_EQ(level->Asset(), onboarding->levelAsset);
  EXPECT_EQ(level->CurrentStageIndex(), 0);
  EXPECT_TRUE(fight->isScripted);
  EXPECT_FALSE(fight->levelProgressShown);
  EXPECT_FALSE(fight->enemyStatsShown);
  EXPECT_FALSE(fight->playerStatsShown);
  EXPECT_FALSE(Controller()->EnableControls());
  EXPECT_FALSE(level->ScoringHandsInfoViewButton()->GetGameObject().ActiveSelf());
  EXPECT_EQ(TheDeck().Runes().Count(), 7);
  EXPECT_EQ(TheDeck().DrawPile().Count(), 7);
  // Nothing is drawn at set-up. The hand stays empty until the script forces its draws after the
  // enemy has been presented.
  EXPECT_TRUE(TheDeck().ActiveRunes().ToVector().empty());
  EXPECT_EQ(TheDeck().DiscardPile().Count(), 0);
  EXPECT_FALSE(Mask().IsUnmask());

  ClickLines({"Welcome to the dungeon, friend!", "I'm...", "I'm something like a janitor here, hehe.",
              "But it's quiet today, so let me help you out."});
  WaitForLine("You need to defeat that enemy over there!");
  EXPECT_TRUE(fight->enemyStatsShown);
  ASSERT_TRUE(Mask().IsUnmask());
  // Objects in the scene, the enemy and the board, are given as target with a follow size.
  // Elements of the interface, such as the attack button, are given as maskTarget with a padding.
  EXPECT_EQ(Hole().target.Get(), fight->enemy.Get());
  EXPECT_EQ(Hole().followSize, glm::vec3(2.0f, 2.0f, 2.0f));
  EXPECT_EQ(Hole().followOffset, glm::vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(Hole().followSpace, Brackenkit::Space::Self);
  ClickLines({"You need to defeat that enemy over there!", "To do that, you can play runes.",
              "It's actually as easy as playing poker."});

  WaitForLine("You can perform actions with these runes.");
  EXPECT_FALSE(Mask().IsUnmask());
  EXPECT_EQ(HandKinds(), (std::multiset<std::pair<const RankAsset*, const SymbolAsset*>>{
                             {r.queen, attack}, {r.queen, attack}, {r.rank10, shield}, {r.rank9, attack}, {r.rank8, shield}}));
  // Five of the deck's seven runes are now in the hand, which leaves two. A draw that created
  // runes instead of taking them would leave more.
  EXPECT_EQ(TheDeck().DrawPile().Count(), 2);
  // The hand is visible but cannot be used yet. Controls come on with the pair line, so the player
  // cannot select runes during the explanation.
  EXPECT_FALSE(Controller()->EnableControls());
  ClickLines({"You can perform actions with these runes.", "Select a combination of them to create a scoring hand!"});

  WaitForLine(kPair);
  EXPECT_EQ(dialogue->Current()->position, Brackenkit::DialogueContentOptions::Position::Top);
  EXPECT_TRUE(Controller()->EnableControls());
  EXPECT_EQ(Hole().target.Get(), &Controller()->deckController->board->GetTransform());
  EXPECT_EQ(Hole().followOffset, glm::vec3(0.0f, 0.0f, -0.25f));
  EXPECT_EQ(Hole().followSize, glm::vec3(2.0f, 0.1f, 0.3f));
  EXPECT_FALSE(Hole().follow);
  // A line that waits for the player's hand does not go on a click.
  ClickBox();
  // A check that nothing happens needs time to pass, or it would succeed before the dialogue had a
  // chance to move on.
  harness.RunFor(0.5);
  EXPECT_EQ(Text(), kPair);
  // A high card keeps the script waiting; the pair moves the hole to the attack button.
  ClickRune(InHand(r.rank10, shield));
  harness.RunFor(0.3);
  EXPECT_EQ(Text(), kPair);
  // The second click deselects the 10. Otherwise the play recorded below would hold three runes
  // instead of the two queens.
  ClickRune(InHand(r.rank10, shield));
  RunePtr queen1 = InHand(r.queen, attack);
  // InHand would return the first queen again, so the second is taken by its position. The hand
  // lies in rank order from the highest, which puts the queens at 0 and 1.
  RunePtr queen2 = TheDeck().ActiveRunes().ToVector()[1];
  ASSERT_EQ(queen2->Rank().Value(), r.queen);
  ClickRune(queen1);
  ClickRune(queen2);
  WaitForLine(kAttack);
  // The hole may still be on its way when the line can be clicked, so a few more frames run before
  // its target is read.
  harness.RunFor(0.1);
  EXPECT_EQ(Hole().maskTarget.Get(), Controller()->attackButton->RectTransform());
  EXPECT_EQ(Hole().padding, glm::vec2(20.0f, 20.0f));
  // Losing the pair before the attack sends the player back to the board.
  ClickRune(queen2);
  // The wait has started over: the earlier line is back and the hole is on the board, and
  // selecting the queen again must lead to the attack line a second time.
  WaitForLine(kPair);
  EXPECT_EQ(Hole().target.Get(), &Controller()->deckController->board->GetTransform());
  ClickRune(queen2);
  WaitForLine(kAttack);
  harness.RunFor(0.1);
  // The stand-in's play (0.2 s) ends before the attack's Hide does (0.3 s): the script must have been
  // listening for it since before the click.
  Press(Controller()->attackButton.Get());

  WaitForLine("Bam! What a strike!");
  // Exactly one play shows that losing and regaining the pair did not trigger an attack of its
  // own.
  ASSERT_EQ(fight->plays.size(), 1u);
  EXPECT_EQ(fight->plays[0], (std::vector<RunePtr>{queen1, queen2}));
  EXPECT_TRUE(fight->controlsAtPlay[0]);
  EXPECT_EQ(fight->enemyTurns, 0) << "a scripted play is followed by no enemy turn";
  // Controls were on when the play began and are off once the script talks again, so no rune can
  // be selected during the next lines.
  EXPECT_FALSE(Controller()->EnableControls());
  EXPECT_EQ(dialogue->Current()->position, Brackenkit::DialogueContentOptions::Position::Center);
  ClickLine("Bam! What a strike!");
  WaitForLine("Here you see the enemy's health and later even other effects.");
  EXPECT_EQ(Hole().maskTarget.Get(), fight->enemyStats.Get());
  EXPECT_EQ(Hole().padding, glm::vec2(30.0f, 30.0f));
  ClickBox();

  WaitForLine("Uff! I hope, you are okay.");
  // This attack is the one the script asks for. It is counted apart from enemyTurns, which stays
  // at 0 while the fight is scripted.
  EXPECT_EQ(fight->enemyAttacks, 1);
  EXPECT_TRUE(fight->playerStatsShown);
  EXPECT_FALSE(Mask().IsUnmask());
  ClickLines({"Uff! I hope, you are okay.", "Lucky for you, this enemy is not the strongest one."});

  WaitForLine("Let's show this guy how it's done!");
  EXPECT_FALSE(Controller()->EnableControls());
  ClickBox();
  WaitForLine("And don't worry if you don't know all scoring hand combinations, yet.");
  // The 10, 9 and 8 stayed in the hand after the queens were played. Drawing 7 and 6 completes the
  // run from 6 to 10.
  EXPECT_EQ(HandKinds(), (std::multiset<std::pair<const RankAsset*, const SymbolAsset*>>{
                             {r.rank10, shield}, {r.rank9, attack}, {r.rank8, shield}, {r.rank7, attack}, {r.rank6, attack}}));
  ClickBox();
  WaitForLine("I've prepared a handy list for you. Check it out!");
  Brackenkit::UiElement* handsButton = level->ScoringHandsInfoViewButton();
  // The button was hidden at set-up and appears just when its line points at it.
  EXPECT_TRUE(handsButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(Hole().maskTarget.Get(), handsButton->RectTransform());
  EXPECT_EQ(Hole().padding, glm::vec2(20.0f, 20.0f));
  Press(handsButton);
  ASSERT_TRUE(harness.RunUntil([&] { return !dialogue->IsShowing() && !Mask().IsShowing(); }, 300));
  // The script polls for the view to close. A full second with the view open shows that it does
  // not go on too early.
  harness.RunFor(1.0);
  EXPECT_FALSE(dialogue->IsShowing()) << "the script waits while the hands view is open";
  // The hide task is started without waiting for it. It runs on in the frames of the next wait,
  // and the script then sees the view closed.
  level->ScoringHandsInfoView()->Hide().Forget();
  ClickLine("Oh! See there, you can make a straight!");

  WaitForLine(kStraight);
  WaitForBoardHole();
  EXPECT_TRUE(Controller()->EnableControls());
  EXPECT_EQ(Hole().target.Get(), &Controller()->deckController->board->GetTransform());
  for (const RunePtr& rune : TheDeck().ActiveRunes().ToVector()) ClickRune(rune);
  WaitForLine("Here you can see what scoring hand you are playing and what it does.");
  harness.RunFor(0.1);
  EXPECT_EQ(Hole().maskTarget.Get(), fight->scoringHandView.Get());
  EXPECT_EQ(Hole().padding, glm::vec2(30.0f, 30.0f));
  // The fight is still scripted during the explanation. The flags are cleared between the
  // multiplier line and the attack line, so that the attack itself is played under normal rules.
  EXPECT_TRUE(fight->isScripted);
  ClickBox();
  WaitForLine("This is the mult, all effects are multiplied by this value.");
  EXPECT_EQ(Hole().maskTarget.Get(), fight->multiplier.Get());
  ClickBox();
  WaitForLine(kAttack);
  EXPECT_FALSE(fight->isScripted) << "the last attack runs as in normal play";
  EXPECT_FALSE(level->IsScripted());
  harness.RunFor(0.1);
  EXPECT_EQ(Hole().maskTarget.Get(), Controller()->attackButton->RectTransform());
  // Reaching the last attack is not enough. The tutorial counts as completed after the attack, so
  // leaving at this point would not mark it.
  EXPECT_FALSE(manager->gameState.onboardingLevelCompleted);
  Press(Controller()->attackButton.Get());

  ASSERT_TRUE(harness.RunUntil([&] { return !onboarding->IsRunning(); }, 600));
  EXPECT_TRUE(manager->gameState.onboardingLevelCompleted);
  EXPECT_TRUE(Controller()->EnableControls()) << "a surviving enemy must not freeze the fight";
  // The script can end before the fight's own turn does, so the enemy's turn gets half a second to
  // follow.
  harness.RunFor(0.5);
  EXPECT_EQ(fight->enemyTurns, 1) << "the straight play is followed by the normal turn";
  EXPECT_FALSE(dialogue->IsShowing());
  EXPECT_FALSE(Mask().IsShowing());

  const std::string label = onboarding->levelAsset->Label();
  const auto& events = engine::Publisher::Events();
  // Guards the two index reads below. The level's event and the stage's event come first, and the
  // tutorial's steps follow from index 2.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[0].texts, std::vector<std::string>{label});
  EXPECT_EQ(events[1].texts, (std::vector<std::string>{label, "Stage 0", "Fight"}));
  for (size_t i = 2; i < events.size(); ++i) EXPECT_EQ(events[i].texts[0], label);
  // The list is exact, so it also limits repeats. The pair was recognised twice above, yet
  // {"Select pair", "Attack"} appears once: asking again sends no new step event.
  EXPECT_EQ(Steps(), (std::vector<std::pair<std::string, std::string>>{{"Intro", ""},
                                                                       {"Present enemy", ""},
                                                                       {"Rune into", ""},
                                                                       {"Select pair", ""},
                                                                       {"Select pair", "Attack"},
                                                                       {"Present enemy stats UI", ""},
                                                                       {"Enemy attacking", ""},
                                                                       {"Select straight", ""},
                                                                       {"Select straight", "Show hands info"},
                                                                       {"Select straight", "Wait for open hands view"},
                                                                       {"Select straight", "Select straight"},
                                                                       {"Select straight", "Attack"}}));

  // The fight is won: the level goes on at stage 1, its shop, and from there to the menu.
  level->Next().Forget();
  // Declared outside the wait because the condition fills it in, and the button is pressed through
  // it afterwards.
  Stages::ShopStage* shop = nullptr;
  ASSERT_TRUE(harness.RunUntil(
      [&] {
        shop = dynamic_cast<Stages::ShopStage*>(level->CurrentStage.Value().Get());
        return shop != nullptr;
      },
      300));
  EXPECT_EQ(level->CurrentStageIndex(), 1);
  harness.RunFor(0.5);
  Press(shop->buttonContinue.Get());
  ASSERT_TRUE(harness.RunUntil([&] { return level->winView->GetGameObject().ActiveInHierarchy(); }, 600));
  harness.RunFor(1.0);
  Press(level->winView->continueButton.Get());
  // Both conditions are needed: the menu scene may already be loaded while the transition to it is
  // still running.
  ASSERT_TRUE(harness.RunUntil(
      [&] { return harness.App().Scenes().IsLoaded(kMenuSceneName) && !manager->TransitionRunning(); }, 900));
  // Reads the file itself, which shows that the completion was written to disk and not just set in
  // the running game state.
  engine::Json save = engine::ParseJson(engine::Files::ReadAllText(GameManager::SaveFilePath()));
  EXPECT_TRUE(save["onboardingLevelCompleted"].get<bool>());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

// What the straight step draws, by what the pair step played and what else the hand holds.
struct StraightDrawCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  // The hand's positions selected in the pair step (the hand is queen, queen, 10, 9, 8 by rank).
  std::vector<int> pairSelection;
  // Put into the hand by a forced draw before the straight step's draws: (rank index, shield?).
  bool shieldSevenHeld;
  // The hand after the straight step's draws, as (rank, is attack) in rank order.
  std::vector<std::pair<int, bool>> hand;
};

// The fixture already derives from Test, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second Test base.
class StraightDrawTest : public OnboardingTest, public ::testing::WithParamInterface<StraightDrawCase> {};

TEST_P(StraightDrawTest, DrawsOnlyTheRanksTheHandLacks) {
  const StraightDrawCase& c = GetParam();
  RunToPairStep();
  // The hand is copied before any click, so the case's positions refer to the hand as it was
  // dealt.
  std::vector<RunePtr> hand = TheDeck().ActiveRunes().ToVector();
  std::vector<RunePtr> selection;
  for (int i : c.pairSelection) selection.push_back(hand[static_cast<size_t>(i)]);
  RunToStraightStep(selection);
  if (c.shieldSevenHeld) {
    // Must come before the click below, which lets the script draw. Drawn later, the shield seven
    // would not be there when the script looks for missing ranks.
    ASSERT_TRUE(TheDeck().Draw(shield, settings->ranks.rank7, true));
  }
  ClickBox();
  WaitForLine("And don't worry if you don't know all scoring hand combinations, yet.");
  std::vector<std::pair<int, bool>> kinds;
  // For the runes from 6 to 10, Points() equals the number of the rank. A vector is compared here,
  // so the order of the hand counts as well.
  for (const RunePtr& rune : TheDeck().ActiveRunes().ToVector())
    kinds.emplace_back(rune->Rank().Value()->Points(), rune->Symbol() == attack);
  EXPECT_EQ(kinds, c.hand);
}

// With only the queens played, 7 and 6 are missing and get drawn. With all five played, the 10, 9
// and 8 are gone too, so the whole run is drawn. With a shield seven held, rank 7 is already
// covered and only the 6 is drawn, which is why that case expects {7, false}.
INSTANTIATE_TEST_SUITE_P(
    Draws, StraightDrawTest,
    ::testing::Values(
        StraightDrawCase{"OnlyThePairPlayed", {0, 1}, false, {{10, false}, {9, true}, {8, false}, {7, true}, {6, true}}},
        StraightDrawCase{"AllFivePlayed", {0, 1, 2, 3, 4}, false, {{10, false}, {9, true}, {8, false}, {7, true}, {6, true}}},
        StraightDrawCase{"ARankHeldWithTheOtherSymbol", {0, 1}, true, {{10, false}, {9, true}, {8, false}, {7, false}, {6, true}}}),
    [](const ::testing::TestParamInfo<StraightDrawCase>& info) { return std::string(info.param.name); });

TEST_F(OnboardingTest, ForcedDrawsTakeTheDecksRunesAndCreateOnlyWhatItLacks) {
  // A deck with one attack queen: the second is made for the hand alone.
  database.LoadTexts({{"OneQueenDeck.json", R"({"$type": "DeckAsset", "label": "One queen", "runeInfos": [
      {"rank": "RankQueen", "symbols": [{"count": 1, "element": "SymbolFlame"}]},
      {"rank": "Rank10", "symbols": [{"count": 1, "element": "SymbolWard"}]},
      {"rank": "Rank9", "symbols": [{"count": 1, "element": "SymbolFlame"}]},
      {"rank": "Rank8", "symbols": [{"count": 1, "element": "SymbolWard"}]}]})"}});
  // Set before the harness first runs, since the fight's deck is built from this asset during the
  // tutorial's set-up.
  onboarding->playerDeck = database.Find<DeckAsset>("OneQueenDeck");
  RunToFirstLine();
  // Taken before the script draws, so a rune that is in the hand later but not in this list must
  // have been created. The four entries of the deck give one rune each.
  std::vector<RunePtr> own = TheDeck().Runes().Items().ToVector();
  ASSERT_EQ(own.size(), 4u);
  ClickLines({"Welcome to the dungeon, friend!", "I'm...", "I'm something like a janitor here, hehe.",
              "But it's quiet today, so let me help you out.", "You need to defeat that enemy over there!",
              "To do that, you can play runes.", "It's actually as easy as playing poker."});
  WaitForLine("You can perform actions with these runes.");
  std::vector<RunePtr> hand = TheDeck().ActiveRunes().ToVector();
  ASSERT_EQ(hand.size(), 5u);
  EXPECT_EQ(TheDeck().DrawPile().Count(), 0) << "the deck's own runes come from the draw pile";
  std::vector<RunePtr> created;
  for (const RunePtr& rune : hand)
    if (std::find(own.begin(), own.end(), rune) == own.end()) created.push_back(rune);
  // Five runes in the hand less the deck's four leaves one, and it must be the second attack
  // queen.
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(created[0]->Rank().Value(), settings->ranks.queen);
  EXPECT_EQ(created[0]->Symbol(), attack);
  EXPECT_FALSE(TheDeck().Runes().Contains(created[0])) << "a created rune lies in the hand only";
  // A created rune belongs to no pile of the deck, so the discard is refused with a warning and
  // the rune stays in the hand, as the last check shows.
  EXPECT_FALSE(TheDeck().Discard(created[0]));
  EXPECT_TRUE(harness.Logs().Count(engine::LogLevel::Warning) > 0u);
  std::vector<RunePtr> after = TheDeck().ActiveRunes().ToVector();
  EXPECT_NE(std::find(after.begin(), after.end(), created[0]), after.end());
}

TEST_F(OnboardingTest, ACompletedTutorialNeverStartsAgain) {
  // Replaces the file SetUp removed. This is early enough because no frame has run yet, so the
  // game goes to the menu without asking for the tutorial.
  engine::Files::WriteAllText(GameManager::SaveFilePath(), R"({"onboardingLevelCompleted": true})");
  ASSERT_TRUE(harness.RunUntil(
      [&] { return harness.App().Scenes().IsLoaded(kMenuSceneName) && !manager->TransitionRunning(); }, 900));
  EXPECT_EQ(onboarding->StartRequests(), 0);
  // Asks directly, past the manager's own check, to show that the controller refuses by itself
  // when the game state records the tutorial as completed.
  onboarding->StartOnboarding();
  harness.RunFor(1.0);
  EXPECT_FALSE(onboarding->IsRunning());
  EXPECT_FALSE(harness.App().Scenes().IsLoaded(kLevelSceneName));
  EXPECT_FALSE(dialogue->IsShowing());
}

TEST_F(OnboardingTest, LeavingThroughTheSettingsViewsMainMenuEndsTheTutorialCleanly) {
  // Leaves in the middle of a wait, with the hole open, a line showing and the controls on, so
  // there is something of each to clear away.
  RunToPairStep();
  ASSERT_TRUE(Mask().IsUnmask());
  LevelController* level = Level();
  Press(level->settingsButton.Get());
  auto* view = level->settingsView->GetGameObject().GetComponent<LevelSettingsView>();
  ASSERT_NE(view, nullptr);
  harness.RunFor(0.5);
  Press(view->mainMenuButton.Get());
  ASSERT_TRUE(harness.RunUntil(
      [&] { return harness.App().Scenes().IsLoaded(kMenuSceneName) && !manager->TransitionRunning(); }, 900));
  harness.RunFor(1.0);
  EXPECT_FALSE(onboarding->IsRunning());
  EXPECT_FALSE(dialogue->IsShowing());
  EXPECT_FALSE(Mask().IsShowing());
  EXPECT_FALSE(Mask().IsUnmask());
  // Leaving does not count as finishing, so the next start plays the tutorial again.
  EXPECT_FALSE(manager->gameState.onboardingLevelCompleted);
  // The level going away ends the script as a normal exit. It must not be logged as an error the
  // way a failing step is.
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u)
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

TEST_F(OnboardingTest, AFailingStepFreesThePlayerAndHidesTheDialogue) {
  RunToFirstLine();
  TutorialTestFight* fight = Fight();
  // Set-up has passed by now, so the script fails later, when it tries to present the enemy after
  // the fourth line. The fight stage itself stays, which keeps the pointer usable below.
  engine::Destroy(&fight->enemy->GetGameObject());
  ClickLines({"Welcome to the dungeon, friend!", "I'm...", "I'm something like a janitor here, hehe.",
              "But it's quiet today, so let me help you out."});
  ASSERT_TRUE(harness.RunUntil([&] { return !onboarding->IsRunning(); }, 600));
  harness.RunFor(1.0);
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "The tutorial stopped"));
  // The level and the fight must both leave scripted mode and the controls must come back on, or
  // the player would be stuck in a fight that no script drives any more.
  EXPECT_FALSE(fight->isScripted);
  EXPECT_FALSE(Level()->IsScripted());
  EXPECT_TRUE(Controller()->EnableControls());
  EXPECT_FALSE(dialogue->IsShowing());
  EXPECT_FALSE(Mask().IsShowing());
  EXPECT_FALSE(manager->gameState.onboardingLevelCompleted);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
