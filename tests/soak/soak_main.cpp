// The endurance soak: the real game, headless at a fixed 60 frames a second, played through its real
// scenes by simulated pointer input for many levels in a row, from a fresh save (the tutorial first).
// A seeded mix of good and poor plays gives wins and losses; shops are visited, sometimes with a buy;
// the level's settings view sometimes goes back to the main menu mid-level; the switches in both
// settings are flipped now and then, and buttons are sometimes double-clicked. At every visit of the
// main menu it takes the live engine objects, the pooled instances, the resident memory and the heap in
// use; at the end it checks that the counts never changed, that the memory stayed flat (in runs long
// enough to judge it), that no level got stuck, that no line was logged at error level and that the save
// on disk loads with the game's reader and records the levels won. Exit code 0 only when every check
// holds.
//
//   glimmerfold_soak [--levels N] [--seed S]
//
// The seed fixes the soak's own choices (and the engine's generator); the deck's shuffle draws fresh
// system entropy by design, so two runs of one seed deal different hands and differ in detail.

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "content/scenes/game_scenes.h"
#include "engine/assets/asset_database.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/hand/player_controller.h"
#include "game/play/items/hand_upgrade_rune.h"
#include "game/play/items/pick_up_item.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/level/level_settings_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level_controller.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/play/views/toggle_button.h"
#include "game/rules/deck.h"
#include "game/rules/joker.h"
#include "game/rules/player.h"
#include "game/rules/rank_asset.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_manager.h"
#include "game/shell/game_settings.h"
#include "game/shell/level_asset.h"
#include "game/shell/save_data.h"
#include "game/testing/dialogue_lines.h"
#include "game/testing/play_driver.h"
#include "kit/services/pool_manager.h"
#include "kit/services/read_write_helper.h"
#include "kit/services/service_locator.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/ui_element.h"
#include "tests/soak/memory_trend.h"

#if defined(__SANITIZE_ADDRESS__)
#define GLIMMERFOLD_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLIMMERFOLD_SOAK_ASAN 1
#endif
#endif

#ifdef GLIMMERFOLD_SOAK_ASAN
#include <sanitizer/allocator_interface.h>

// AddressSanitizer keeps freed memory in a quarantine of up to 256 MB by default, so a sanitized run's
// resident memory climbs to that cap whatever the game does; a small one keeps the run light.
// ASAN_OPTIONS can still set another.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=16";
}
// Even so the sanitizer's allocator and shadow memory take a little more resident memory level after
// level (some tens of KB) while the live heap stays flat: a sanitized run reports its resident memory
// and judges only the heap.
constexpr bool kJudgeResidentMemory = false;
#else
constexpr bool kJudgeResidentMemory = true;
#endif

namespace Tessmor::Glimmerfold::soak {
namespace {

using Brackenkit::ServiceLocator;
using Brackenkit::UiElement;
using Stages::FightStage;
using Stages::ShopStage;

// The memory checks compare the quarters of a run (see memory_trend.h): the resident memory may grow by
// 5 % plus 2 MB, the live heap by 5 % plus 1 MB. Pools, caches and the allocators warm up for some 10 to
// 25 levels, so a run is judged from 40 levels on (its first quarter, left out, holds the warm-up); a
// shorter one reports the figures.
constexpr double kMemoryTolerance = 0.05;
constexpr int64_t kRssSlackKb = 2048;
constexpr int64_t kHeapSlackKb = 1024;
constexpr int kLevelsForTheMemoryChecks = 40;
// A level that has not come back to the menu after this many frames (15 minutes of game time) is stuck.
constexpr int kLevelFrameBudget = 60 * 60 * 15;

struct Arguments {
  int levels = 10;
  uint32_t seed = 1;
};

bool ParseArguments(int argc, char** argv, Arguments& out) {
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if ((flag == "--levels" || flag == "--seed") && i + 1 < argc) {
      char* end = nullptr;
      const unsigned long value = std::strtoul(argv[++i], &end, 10);
      if (!end || *end != '\0') return false;
      if (flag == "--levels") {
        if (value < 1 || value > 100000) return false;
        out.levels = int(value);
      } else {
        out.seed = uint32_t(value);
      }
    } else {
      return false;
    }
  }
  return true;
}

// The bytes the program's heap holds for live allocations now, in KB: what the allocator reports, far
// finer than the resident pages.
int64_t HeapInUseKb() {
#ifdef GLIMMERFOLD_SOAK_ASAN
  return int64_t(__sanitizer_get_current_allocated_bytes() / 1024);
#else
  const struct mallinfo2 info = ::mallinfo2();
  return int64_t((info.uordblks + info.hblkhd) / 1024);
#endif
}

int64_t ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * int64_t(::sysconf(_SC_PAGESIZE)) / 1024;
}

// What is in memory at a visit of the main menu. Pools grow to the most instances they were ever asked
// for at once (the sound pool, say, when many sounds overlap) and keep them parked under their manager:
// that is warm-up, not a leftover. So the counts compared between visits are those outside the pool
// managers' own objects and the instances handed out; the parked instances are reported beside them.
struct MenuVisit {
  int64_t objects = 0;
  int64_t components = 0;
  // The objects and components of the pool managers' objects, with what is parked under them.
  int64_t parkedObjects = 0;
  int64_t parkedComponents = 0;
  int32_t pools = 0;
  int32_t pooled = 0;
  int32_t pooledIdle = 0;
  int64_t rssKb = 0;
  int64_t heapKb = 0;

  int64_t ObjectsOutsidePools() const { return objects - parkedObjects; }
  int64_t ComponentsOutsidePools() const { return components - parkedComponents; }
  int32_t HandedOut() const { return pooled - pooledIdle; }
  bool SameCounts(const MenuVisit& other) const {
    return ObjectsOutsidePools() == other.ObjectsOutsidePools() &&
           ComponentsOutsidePools() == other.ComponentsOutsidePools() && HandedOut() == other.HandedOut() &&
           pools == other.pools;
  }
  std::string Counts() const {
    return fmt::format("{} objects and {} components outside the pools, {} pooled instances handed out of {} in {} "
                       "pool managers",
                       ObjectsOutsidePools(), ComponentsOutsidePools(), HandedOut(), pooled, pools);
  }
};

void CountSubtree(const engine::GameObject& object, int64_t& objects, int64_t& components) {
  ++objects;
  components += int64_t(object.AllComponents().size());
  for (const engine::GameObject* child : object.Children()) CountSubtree(*child, objects, components);
}

enum class Outcome { Win, Loss, MenuExit, Stuck };

const char* Name(Outcome outcome) {
  switch (outcome) {
    case Outcome::Win: return "win";
    case Outcome::Loss: return "loss";
    case Outcome::MenuExit: return "menu-exit";
    case Outcome::Stuck: return "STUCK";
  }
  return "?";
}

struct LevelRun {
  std::string name;
  Outcome outcome = Outcome::Stuck;
  int shopVisits = 0;
  int shopBuys = 0;
  int plays = 0;
  int64_t frames = 0;
};

// How a level is to be played: how often a play is a poor one, and whether (and where) the settings
// view's main-menu button ends it early.
struct LevelPlan {
  double poorChance = 0.0;
  // The play before which (or, with `exitMidPlay`, during which) the level is left; -1: never.
  int exitAtPlay = -1;
  bool exitMidPlay = false;
  bool exitInShop = false;
};

bool Shown(const UiElement* button) {
  return button && button->GetGameObject().ActiveInHierarchy();
}

LevelController* CurrentLevel() {
  LevelController* level = nullptr;
  ServiceLocator::GetService(level);
  return level;
}

class Soak {
 public:
  explicit Soak(const Arguments& arguments)
      : arguments_(arguments),
        random_(arguments.seed),
        harness_(std::make_unique<engine::testing::Harness>(engine::testing::Harness::Options{.seed = arguments.seed})),
        driver_(std::make_unique<testing::PlayDriver>(*harness_)) {
    sinkId_ = engine::Log::AddSink([this](const engine::LogEntry& entry) {
      if (entry.level == engine::LogLevel::Warning && warnings_.size() < 1000) warnings_.insert(entry.message);
      if (entry.level != engine::LogLevel::Error) return;
      errors_.push_back(entry.message);
      std::fprintf(stderr, "error logged: %s\n", entry.message.c_str());
    });
  }
  ~Soak() { engine::Log::RemoveSink(sinkId_); }

  int Run();

 private:
  bool InMenu() { return testing::PlayDriver::InMenu(harness_->App(), *manager_); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(random_) < p; }
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  bool PlayTheTutorial(LevelRun& run);
  void PlayTutorialStep(OnboardingController& onboarding, Brackenkit::DialogueController& dialogue);
  void UseTheMenu(MenuController& menu);
  void FlipTwice(ToggleButton* toggle);
  // Presses a button; now and then twice in a row at the same point, as an impatient player does.
  void Click(UiElement& button);
  // Plays the level that is open until the game is back in the menu (or the budget runs out).
  void PlayOn(LevelRun& run, const LevelPlan& plan);
  // One play; with `exitRun`, the settings view goes back to the main menu while the play runs.
  void PlayOnce(FightStage& fight, bool poor, LevelRun* exitRun);
  // The settings view's way back to the main menu, in the middle of the level; false when it failed.
  bool ExitToTheMenu(LevelController& level, LevelRun& run);
  void LookAtTheHands(LevelController& level);
  void VisitShop(ShopStage& shop, LevelRun& run, bool exit);
  bool BuyOne(ShopStage& shop, LevelController& level);
  // Opens the level's settings view; false when it did not open.
  LevelSettingsView* OpenSettings(LevelController& level);
  MenuVisit TakeVisit();
  void Report(int index, const LevelRun& run, const MenuVisit& visit);
  bool CheckSave();

  Arguments arguments_;
  std::mt19937 random_;
  engine::AssetDatabase database_;
  // Ended before the checks of the log, so that what the game logs on its way out counts too.
  std::unique_ptr<engine::testing::Harness> harness_;
  std::unique_ptr<testing::PlayDriver> driver_;
  GameManager* manager_ = nullptr;
  int sinkId_ = 0;
  std::vector<std::string> errors_;
  std::set<std::string> warnings_;
  std::vector<MenuVisit> visits_;
  std::vector<LevelRun> runs_;
  std::map<std::string, int> winsByLevel_;
  int settingsPeeks_ = 0;
  int toggleFlips_ = 0;
  int doubleClicks_ = 0;
  // The level with which every configured level had been won once, or -1.
  int allWonAt_ = -1;
};

// ---- The tutorial ----

// The first two runes of the hand with the same rank, or none.
std::vector<RunePtr> SameRankPair(const std::vector<RunePtr>& hand) {
  for (size_t i = 0; i < hand.size(); ++i)
    for (size_t j = i + 1; j < hand.size(); ++j)
      if (hand[i]->Rank().Value() == hand[j]->Rank().Value()) return {hand[i], hand[j]};
  return {};
}

void Soak::PlayTutorialStep(OnboardingController& onboarding, Brackenkit::DialogueController& dialogue) {
  LevelController* level = CurrentLevel();
  FightStage* fight = testing::PlayDriver::CurrentFight();
  const auto& line = dialogue.Current();
  if (onboarding.HandsViewOpen() && !dialogue.IsShowing()) {
    ScoringHandsInfoView* view = level ? level->ScoringHandsInfoView() : nullptr;
    harness_->RunFor(0.6);
    if (view && !view->closeButtons.empty()) driver_->Press(*view->closeButtons.front());
    harness_->RunFor(0.3);
    return;
  }
  // A line is answered once it has been up long enough to take a click and its mask hole has settled.
  if (!dialogue.IsShowing() || !line || dialogue.CurrentContentTime() < 0.8f || !level || !fight) {
    harness_->Step();
    return;
  }
  const std::string text = testing::LineText(dialogue);
  Player* player = level->player.get();
  if (line->defaultContinue) {
    driver_->Press(*dialogue.bgElement);
  } else if (text.rfind("I've prepared a handy list", 0) == 0) {
    if (UiElement* button = level->ScoringHandsInfoViewButton()) driver_->Press(*button);
  } else if (text.rfind("Great, now let's attack", 0) == 0) {
    driver_->Press(*fight->playerController->attackButton);
  } else if (text.rfind("Now let's try and select a 'one pair'", 0) == 0 && !onboarding.PairSelected() &&
             player->SelectedRunes().Count() == 0) {
    for (const RunePtr& rune : SameRankPair(player->Deck().ActiveRunes().ToVector())) {
      driver_->ClickRune(rune);
      harness_->StepFrames(2);
    }
  } else if (text.rfind("Now select a straight", 0) == 0 && !onboarding.StraightSelected() &&
             player->SelectedRunes().Count() == 0) {
    for (const RunePtr& rune : player->Deck().ActiveRunes().ToVector()) {
      driver_->ClickRune(rune);
      harness_->StepFrames(2);
    }
  }
  harness_->RunFor(0.2);
}

// The game started without a save opens the tutorial: its lines are clicked through, the pair and the
// straight it asks for are selected and attacked with, and the rest of its level is played as any other.
bool Soak::PlayTheTutorial(LevelRun& run) {
  Brackenkit::DialogueController* dialogue = nullptr;
  ServiceLocator::GetService(dialogue);
  OnboardingController* onboarding = manager_->onboardingController.Get();
  if (!dialogue || !onboarding) return false;
  run.name = "tutorial";
  const int64_t start = engine::Time::FrameCount();
  if (!harness_->RunUntil([&] { return onboarding->IsRunning(); }, 900)) return false;
  for (int guard = 0; guard < 20000 && onboarding->IsRunning(); ++guard) PlayTutorialStep(*onboarding, *dialogue);
  if (onboarding->IsRunning() || !manager_->gameState.onboardingLevelCompleted) return false;
  PlayOn(run, LevelPlan{});
  run.frames = engine::Time::FrameCount() - start;
  return run.outcome != Outcome::Stuck;
}

// ---- The menu ----

void Soak::Click(UiElement& button) {
  const glm::vec2 point = button.GetScreenRect().Center();
  driver_->Pointer().Click(point);
  if (Chance(0.15)) {
    driver_->Pointer().Click(point);
    ++doubleClicks_;
  }
}

void Soak::FlipTwice(ToggleButton* toggle) {
  if (!Shown(toggle)) return;
  driver_->Press(*toggle);
  harness_->RunFor(0.2);
  driver_->Press(*toggle);
  harness_->RunFor(0.2);
  toggleFlips_ += 2;
}

// Sometimes the settings tab: a switch flipped off and on again (so every visit of the menu finds the
// same sound state), then back to the play tab.
void Soak::UseTheMenu(MenuController& menu) {
  if (!Chance(0.3) || menu.tabs.size() < 2 || menu.tabs[1].buttons.empty() || menu.tabs[0].buttons.empty()) return;
  driver_->Press(*menu.tabs[1].buttons[0]);
  harness_->RunFor(0.3);
  if (Chance(0.5)) FlipTwice(menu.toggleMusicButton.Get());
  if (Chance(0.5)) FlipTwice(menu.toggleSFXButton.Get());
  driver_->Press(*menu.tabs[0].buttons[0]);
  harness_->RunFor(0.3);
}

// ---- A level ----

LevelSettingsView* Soak::OpenSettings(LevelController& level) {
  if (!Shown(level.settingsButton.Get()) || !level.settingsView) return nullptr;
  driver_->Press(*level.settingsButton);
  harness_->StepFrames(2);
  if (!level.settingsView->GetGameObject().ActiveInHierarchy()) return nullptr;
  harness_->RunFor(0.3);
  ++settingsPeeks_;
  return level.settingsView->GetGameObject().GetComponent<LevelSettingsView>();
}

// A good play is the picked best hand; a poor one is the lowest attack rune alone or a few runes at
// random.
void Soak::PlayOnce(FightStage& fight, bool poor, LevelRun* exitRun) {
  PlayerController* controller = fight.playerController.Get();
  Player* player = controller ? controller->Player() : nullptr;
  if (!player) return;
  std::vector<RunePtr> runes;
  std::vector<RunePtr> hand = player->Deck().ActiveRunes().ToVector();
  if (!poor) {
    runes = testing::PlayDriver::PickHand(*player);
  } else if (Chance(0.5)) {
    runes.push_back(testing::PlayDriver::WeakestAttackRune(*player));
  } else {
    std::shuffle(hand.begin(), hand.end(), random_);
    runes.assign(hand.begin(), hand.begin() + std::min<long>(long(hand.size()), Between(1, 3)));
  }
  if (runes.empty()) runes.push_back(hand.front());
  for (const RunePtr& rune : runes) {
    driver_->ClickRune(rune);
    harness_->StepFrames(2);
  }
  if (Shown(controller->attackButton.Get())) Click(*controller->attackButton);
  harness_->StepFrames(1);
  if (exitRun) {
    harness_->StepFrames(Between(1, 90));
    LevelController* level = CurrentLevel();
    if (level && ExitToTheMenu(*level, *exitRun)) return;
  }
  harness_->RunUntil([&] { return !fight.IsPlaying(); }, 1200);
}

bool Soak::BuyOne(ShopStage& shop, LevelController& level) {
  std::vector<ShopItemSlot*> affordable;
  for (const auto* slots : {&shop.JokerSlots(), &shop.UpgradeSlots()})
    for (const auto& held : *slots) {
      ShopItemSlot* slot = held.Get();
      auto* visual = slot ? dynamic_cast<PickUpItem*>(slot->Visuals()) : nullptr;
      if (!visual || !visual->GetGameObject().ActiveInHierarchy()) continue;
      int32_t cost = -1;
      if (auto* joker = dynamic_cast<Joker*>(visual->Owner())) cost = joker->costCurrency1;
      if (auto* rune = dynamic_cast<HandUpgradeRune*>(visual->Owner())) cost = rune->costCurrency1;
      if (cost >= 0 && cost <= level.Currency1().Value()) affordable.push_back(slot);
    }
  if (affordable.empty()) return false;
  ShopItemSlot* slot = affordable[size_t(Between(0, int(affordable.size()) - 1))];
  auto* visual = dynamic_cast<PickUpItem*>(slot->Visuals());
  const int32_t before = level.Currency1().Value();
  driver_->Pointer().Click(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(visual->GetTransform().Position())));
  harness_->RunFor(0.4);
  if (shop.HighlightedItem() != visual || !Shown(shop.buttonBuy.Get())) return false;
  Click(*shop.buttonBuy);
  harness_->RunFor(0.4);
  return level.Currency1().Value() < before;
}

void Soak::VisitShop(ShopStage& shop, LevelRun& run, bool exit) {
  LevelController* level = CurrentLevel();
  ++run.shopVisits;
  harness_->RunFor(0.5);
  if (level && Chance(0.6)) {
    for (int tries = 0; tries < 4 && BuyOne(shop, *level); ++tries) {
      ++run.shopBuys;
      if (!Chance(0.5)) break;
    }
  }
  if (exit && level && ExitToTheMenu(*level, run)) return;
  Click(*shop.buttonContinue);
}

bool Soak::ExitToTheMenu(LevelController& level, LevelRun& run) {
  LevelSettingsView* settings = OpenSettings(level);
  if (!settings) return false;
  if (Chance(0.5)) FlipTwice(settings->toggleSfxButton.Get());
  if (!Shown(settings->mainMenuButton.Get())) return false;
  Click(*settings->mainMenuButton);
  run.outcome = Outcome::MenuExit;
  harness_->RunUntil([&] { return InMenu(); }, 1200);
  return true;
}

// The table of scoring hands, opened from its button and closed again.
void Soak::LookAtTheHands(LevelController& level) {
  UiElement* button = level.ScoringHandsInfoViewButton();
  ScoringHandsInfoView* view = level.ScoringHandsInfoView();
  if (!Shown(button) || !view) return;
  driver_->Press(*button);
  harness_->RunFor(0.4);
  if (!view->closeButtons.empty() && Shown(view->closeButtons.front().Get())) driver_->Press(*view->closeButtons.front());
  harness_->RunFor(0.4);
}

void Soak::PlayOn(LevelRun& run, const LevelPlan& plan) {
  std::unordered_set<int32_t> shopsVisited;
  const int64_t start = engine::Time::FrameCount();
  while (engine::Time::FrameCount() - start < kLevelFrameBudget && !InMenu()) {
    LevelController* level = CurrentLevel();
    if (!level || manager_->loadingScreenUI->ActiveSelf()) {
      harness_->Step();
      continue;
    }
    FightStage* fight = testing::PlayDriver::CurrentFight();
    auto* shop = dynamic_cast<ShopStage*>(level->CurrentStage.Value().Get());
    if (level->failedView && level->failedView->ActiveInHierarchy()) {
      run.outcome = Outcome::Loss;
      if (Shown(level->failContinueButton.Get())) Click(*level->failContinueButton);
      harness_->RunFor(0.3);
    } else if (LevelWinView* rewards = level->winView.Get(); rewards && rewards->GetGameObject().ActiveInHierarchy()) {
      run.outcome = Outcome::Win;
      if (Shown(rewards->continueButton.Get())) Click(*rewards->continueButton);
      harness_->RunFor(0.3);
    } else if (fight && fight->winView && Shown(fight->winView->continueButton.Get())) {
      harness_->RunFor(0.2);
      Click(*fight->winView->continueButton);
      harness_->Step();
    } else if (fight && testing::PlayDriver::ReadyForPlay(*fight)) {
      // The last drawn runes settle on their cells.
      harness_->RunFor(0.5);
      const bool exitNow = run.plays == plan.exitAtPlay;
      if (exitNow && !plan.exitMidPlay && ExitToTheMenu(*level, run)) continue;
      if (Chance(0.05)) LookAtTheHands(*level);
      if (Chance(0.08)) {
        // A look at the settings, closed again with continue.
        if (LevelSettingsView* settings = OpenSettings(*level)) {
          if (Chance(0.5)) FlipTwice(settings->toggleMusicButton.Get());
          if (Shown(settings->continueButton.Get())) Click(*settings->continueButton);
          harness_->RunFor(0.3);
        }
      }
      ++run.plays;
      PlayOnce(*fight, Chance(plan.poorChance), exitNow && plan.exitMidPlay ? &run : nullptr);
      if (run.outcome == Outcome::MenuExit) continue;
    } else if (shop && Shown(shop->buttonContinue.Get()) && shopsVisited.insert(shop->GetInstanceID()).second) {
      VisitShop(*shop, run, plan.exitInShop);
      if (run.outcome == Outcome::MenuExit) continue;
    } else {
      harness_->Step();
    }
  }
  if (!InMenu()) run.outcome = Outcome::Stuck;
}

// ---- Records and checks ----

MenuVisit Soak::TakeVisit() {
  MenuVisit visit;
  visit.objects = engine::GameObject::LiveCount();
  visit.components = engine::Component::LiveCount();
  std::vector<engine::Scene*> scenes = harness_->App().Scenes().LoadedScenes();
  if (auto* persistent = harness_->App().Scenes().PersistentScene()) scenes.push_back(persistent);
  for (engine::Scene* scene : scenes)
    for (engine::GameObject* root : scene->RootObjects())
      for (Brackenkit::PoolManager* pool : root->GetComponentsInChildren<Brackenkit::PoolManager>(true)) {
        ++visit.pools;
        CountSubtree(pool->GetGameObject(), visit.parkedObjects, visit.parkedComponents);
        visit.pooled += pool->CountAll();
        visit.pooledIdle += pool->CountInactive();
      }
  visit.rssKb = ResidentKb();
  visit.heapKb = HeapInUseKb();
  return visit;
}

void Soak::Report(int index, const LevelRun& run, const MenuVisit& visit) {
  std::printf("level %3d  %-18s %-9s shops %d (bought %d)  plays %2d  frames %5lld  objects %lld (%lld outside "
              "pools)  components %lld (%lld)  pooled %d (%d out)  rss %lld KB  heap %lld KB\n",
              index, run.name.c_str(), Name(run.outcome), run.shopVisits, run.shopBuys, run.plays,
              static_cast<long long>(run.frames), static_cast<long long>(visit.objects),
              static_cast<long long>(visit.ObjectsOutsidePools()), static_cast<long long>(visit.components),
              static_cast<long long>(visit.ComponentsOutsidePools()), visit.pooled, visit.HandedOut(),
              static_cast<long long>(visit.rssKb), static_cast<long long>(visit.heapKb));
  std::fflush(stdout);
}

// The save on disk loads with the game's reader, records the tutorial and every level won as often as
// it was won here.
bool Soak::CheckSave() {
  harness_->RunUntil([&] { return !manager_->SaveLoad().Value(); }, 600);
  bool ok = true;
  try {
    std::optional<SaveData> save = Brackenkit::ReadWriteHelper().ReadSync<SaveData>(GameManager::SaveFilePath());
    if (!save) {
      std::printf("CHECK FAILED: there is no save file at %s\n", GameManager::SaveFilePath().c_str());
      return false;
    }
    if (!save->onboardingLevelCompleted) {
      std::printf("CHECK FAILED: the save does not record the tutorial as completed\n");
      ok = false;
    }
    for (LevelAsset* level : manager_->settings->levels) {
      int32_t saved = 0;
      save->numLevelsCompleted.TryGetValue(level->Name(), saved);
      const int won = winsByLevel_.count(level->Name()) ? winsByLevel_[level->Name()] : 0;
      if (saved != won) {
        std::printf("CHECK FAILED: the save records %s completed %d times, it was won %d times\n",
                    level->Name().c_str(), saved, won);
        ok = false;
      }
    }
  } catch (const std::exception& failure) {
    std::printf("CHECK FAILED: the save does not load: %s\n", failure.what());
    return false;
  }
  return ok;
}

int Soak::Run() {
  const auto wallStart = std::chrono::steady_clock::now();
  std::filesystem::remove(GameManager::SaveFilePath());
  std::string error;
  if (!StartGlimmerfold(harness_->App(), database_, error)) {
    std::printf("the game did not start: %s\n", error.c_str());
    return 2;
  }
  ServiceLocator::GetService(manager_);
  if (!manager_) {
    std::printf("the game has no game manager\n");
    return 2;
  }
  std::printf("soak: %d levels after the tutorial, seed %u%s\n", arguments_.levels, arguments_.seed,
#ifdef GLIMMERFOLD_SOAK_ASAN
              " (AddressSanitizer build)"
#else
              ""
#endif
  );

  bool stuck = false;
  for (int index = 0; index <= arguments_.levels && !stuck; ++index) {
    LevelRun run;
    if (index == 0) {
      stuck = !PlayTheTutorial(run);
    } else {
      auto* menu = engine::FindFirstObjectByType<MenuController>();
      if (!menu || !menu->SelectedLevel()) {
        std::printf("CHECK FAILED: no menu with a level to play before level %d\n", index);
        stuck = true;
        break;
      }
      run.name = menu->SelectedLevel()->Label();
      const std::string asset = menu->SelectedLevel()->Name();
      const int64_t start = engine::Time::FrameCount();
      UseTheMenu(*menu);
      // A level's temper: mostly strong, sometimes mixed, sometimes hopeless.
      LevelPlan plan;
      plan.poorChance = Chance(0.5) ? 0.05 : Chance(0.5) ? 0.4 : 0.9;
      plan.exitAtPlay = Chance(0.14) ? Between(0, 3) : -1;
      plan.exitMidPlay = Chance(0.5);
      plan.exitInShop = Chance(0.06);
      Click(*menu->playButton);
      PlayOn(run, plan);
      run.frames = engine::Time::FrameCount() - start;
      stuck = run.outcome == Outcome::Stuck;
      if (run.outcome == Outcome::Win) ++winsByLevel_[asset];
      if (allWonAt_ < 0 && std::all_of(manager_->settings->levels.begin(), manager_->settings->levels.end(),
                                       [&](LevelAsset* level) { return winsByLevel_.count(level->Name()) > 0; }))
        allWonAt_ = index;
    }
    if (stuck) {
      LevelController* level = CurrentLevel();
      std::printf("CHECK FAILED: %s got stuck (scene %s, stage %d)\n", run.name.c_str(),
                  harness_->App().Scenes().GetActiveScene() ? harness_->App().Scenes().GetActiveScene()->Name().c_str()
                                                           : "none",
                  level ? level->CurrentStageIndex() : -1);
    } else {
      // The menu has settled: its runes popped in, what the level gave back to pools is back.
      harness_->RunFor(MenuController::kRunePopMaxDelay + MenuController::kRunePopMaxSeconds + 0.5);
      visits_.push_back(TakeVisit());
    }
    Report(index, run, visits_.empty() ? MenuVisit{} : visits_.back());
    runs_.push_back(run);
    // Only the error lines matter and they are kept above; the harness's own capture would grow.
    harness_->Logs().Clear();
  }

  // ---- The checks ----
  bool ok = !stuck;
  int wins = 0, losses = 0, exits = 0, shopVisits = 0, buys = 0;
  int64_t frames = 0;
  for (const LevelRun& run : runs_) {
    wins += run.outcome == Outcome::Win;
    losses += run.outcome == Outcome::Loss;
    exits += run.outcome == Outcome::MenuExit;
    shopVisits += run.shopVisits;
    buys += run.shopBuys;
    frames += run.frames;
  }
  bool countsEqual = true;
  for (size_t i = 1; i < visits_.size(); ++i)
    if (!visits_[i].SameCounts(visits_[0])) {
      countsEqual = false;
      std::printf("CHECK FAILED: menu visit %zu has %s, the first had %s\n", i, visits_[i].Counts().c_str(),
                  visits_[0].Counts().c_str());
      ok = false;
    }
  std::vector<int64_t> rss, heap;
  for (const MenuVisit& visit : visits_) {
    rss.push_back(visit.rssKb);
    heap.push_back(visit.heapKb);
  }
  const bool judgeMemory = arguments_.levels >= kLevelsForTheMemoryChecks;
  MemoryTrend trend = CheckMemoryTrend(rss, kMemoryTolerance, kRssSlackKb);
  MemoryTrend heapTrend = CheckMemoryTrend(heap, kMemoryTolerance, kHeapSlackKb);
  if (!judgeMemory) {
    const std::string note = fmt::format(" (reported only: a run is judged from {} levels)", kLevelsForTheMemoryChecks);
    trend.verdict += note;
    heapTrend.verdict += note;
  } else {
    if (!kJudgeResidentMemory) trend.verdict += " (reported only under AddressSanitizer)";
    if (kJudgeResidentMemory && !trend.flat) {
      std::printf("CHECK FAILED: the resident memory grows: %s\n", trend.verdict.c_str());
      ok = false;
    }
    if (!heapTrend.flat) {
      std::printf("CHECK FAILED: the heap in use grows: %s\n", heapTrend.verdict.c_str());
      ok = false;
    }
  }
  if (!stuck && !CheckSave()) ok = false;
  ServiceLocator::Clear();
  driver_.reset();
  harness_.reset();
  if (!errors_.empty()) {
    std::printf("CHECK FAILED: %zu lines logged at error level, the first: %s\n", errors_.size(), errors_[0].c_str());
    ok = false;
  }

  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  int64_t rssMin = rss.empty() ? 0 : rss[0], rssMax = rssMin;
  for (int64_t kb : rss) rssMin = std::min(rssMin, kb), rssMax = std::max(rssMax, kb);
  std::printf("summary: levels %zu (tutorial + %d), wins %d, losses %d, main-menu exits %d, shop visits %d, "
              "shop buys %d, settings opened %d, switches flipped %d, double clicks %d\n",
              runs_.size(), int(runs_.size()) - 1, wins, losses, exits, shopVisits, buys, settingsPeeks_,
              toggleFlips_, doubleClicks_);
  if (allWonAt_ >= 0)
    std::printf("summary: every level won once by level %d; the menu's play went on with the last level after it\n",
                allWonAt_);
  std::printf("summary: frames %lld, game seconds %.1f, wall seconds %.1f, errors logged %zu, distinct warnings %zu\n",
              static_cast<long long>(frames), double(frames) / 60.0, wall, errors_.size(), warnings_.size());
  for (const std::string& warning : warnings_) std::printf("  warning: %s\n", warning.c_str());
  if (!visits_.empty())
    std::printf("summary: menu visits %zu, every one with %s: %s\n", visits_.size(), visits_[0].Counts().c_str(),
                countsEqual ? "equal" : "NOT EQUAL");
  if (!visits_.empty())
    std::printf("summary: objects first %lld, last %lld; pooled instances first %d, last %d (the pools' warm-up)\n",
                static_cast<long long>(visits_.front().objects), static_cast<long long>(visits_.back().objects),
                visits_.front().pooled, visits_.back().pooled);
  std::printf("summary: rss KB first %lld, min %lld, max %lld, last %lld; %s\n",
              static_cast<long long>(rss.empty() ? 0 : rss.front()), static_cast<long long>(rssMin),
              static_cast<long long>(rssMax), static_cast<long long>(rss.empty() ? 0 : rss.back()),
              trend.verdict.c_str());
  std::printf("summary: heap in use KB first %lld, last %lld; %s\n", static_cast<long long>(heap.empty() ? 0 : heap.front()),
              static_cast<long long>(heap.empty() ? 0 : heap.back()), heapTrend.verdict.c_str());
  std::printf("soak %s\n", ok ? "passed" : "FAILED");
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace Tessmor::Glimmerfold::soak

int main(int argc, char** argv) {
  using namespace Tessmor::Glimmerfold;
  soak::Arguments arguments;
  if (!soak::ParseArguments(argc, argv, arguments)) {
    std::fprintf(stderr, "usage: %s [--levels N] [--seed S]\n", argv[0]);
    return 2;
  }
  Tessmor::Brackenkit::ServiceLocator::Clear();
  engine::Screen::SetSize(1080, 1920);
  int result = 0;
  {
    soak::Soak soak(arguments);
    result = soak.Run();
  }
  Tessmor::Brackenkit::ServiceLocator::Clear();
  return result;
}
