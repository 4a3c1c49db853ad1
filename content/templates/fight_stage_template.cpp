#include "content/templates/fight_stage_template.h"

#include <glm/vec4.hpp>

#include "content/scenes/scene_building.h"
#include "content/templates/board_templates.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/scoring_views.h"
#include "content/templates/template_building.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/fight_win_view.h"
#include "game/play/hand/player_controller.h"
#include "game/play/stages/fight_stage.h"
#include "game/play/views/scoring_hand_view.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

using glm::vec4;
using scenes::MakeImage;
using scenes::MakeRect;
using scenes::MakeText;
using namespace Palette;

constexpr vec4 kAttack{0.78f, 0.24f, 0.20f, 1.0f};
constexpr vec4 kPanel{0.14f, 0.12f, 0.26f, 1.0f};
constexpr vec4 kDim{0.0f, 0.0f, 0.0f, 0.6f};
// The screen from the top down: the level's top bar (240 units), the stats panels, the scoring-hand
// panel, the fighters, the joker row, the board and the attack button. The fighters stand low enough
// that the tallest of them (the training dummy's head, the Ash King's crown) stays below the scoring
// panel, and high enough that their feet stay above the joker row, whatever their attacks and hits do.
constexpr float kFightersY = 1.0f;
constexpr float kFightersX = 2.6f;
// The middle of the stats panels, below the level's top bar.
constexpr float kStatsPanelY = -310.0f;
// The top edge of the scoring-hand panel, below the stats panels.
constexpr float kScoringPanelTop = 382.0f;

// A stats panel in a holder at its place: the panel rests at (0, 0) in it and slides in from aside.
EntityStatsUI* MakeStatsPanel(engine::GameObject* canvas, const char* name, float anchorX, float offsetX) {
  auto* holder =
      MakeRect(canvas, std::string(name) + "Place", {anchorX, 1.0f}, {offsetX, kStatsPanelY},
               {kStatsPanelWidth, kStatsPanelHeight});
  EntityStatsUI* panel = BuildEntityStatsPanel(&holder->GetGameObject(), name, 0.5f, 0.5f, 0.0f, 0.0f);
  if (!panel->canvasGroup) panel->canvasGroup = panel->GetGameObject().AddComponent<engine::CanvasGroup>();
  return panel;
}

// Built complete but inactive, so it stays hidden until it is activated. The dim layer fills the
// canvas and is a raycast target, which keeps presses from the fight controls behind it while the
// view is up.
FightWinView* BuildWinView(engine::GameObject* canvas) {
  auto* layer = &scenes::MakeStretched(canvas, "FightWinView")->GetGameObject();
  MakeImage(scenes::MakeStretched(layer, "Dim"), kDim, true);
  auto* view = layer->AddComponent<FightWinView>();
  auto* panel = MakeRect(layer, "Panel", {0.5f, 0.5f}, {0.0f, 100.0f}, {820.0f, 640.0f});
  MakeImage(panel, kPanel, true);
  auto* panelObject = &panel->GetGameObject();
  auto* title = MakeText(MakeRect(panelObject, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {760.0f, 120.0f}), "Victory!",
                         96.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);
  auto* row = MakeRect(panelObject, "Reward", {0.5f, 0.5f}, {0.0f, 10.0f}, {600.0f, 110.0f});
  // The coin covers -110 to -30 around the row's centre and the amount starts at -10, aligned
  // left, so the gap of 20 stays the same however many digits the number has.
  auto* coin = MakeImage(MakeRect(&row->GetGameObject(), "Coin", {0.5f, 0.5f}, {-70.0f, 0.0f}, {80.0f, 80.0f}), kGold,
                         false);
  coin->SetSprite(engine::Resources::LoadSprite("disc"));
  auto* amount = MakeText(MakeRect(&row->GetGameObject(), "Amount", {0.5f, 0.5f}, {90.0f, 0.0f}, {200.0f, 100.0f}),
                          "", 80.0f, kGold, engine::TextAnchor::MiddleLeft);
  amount->SetFontStyle(engine::FontStyle::Bold);
  view->baseWinCurrency1Container = row;
  view->currency1Text = amount;
  view->continueButton = scenes::MakeButton(panelObject, "ContinueButton", {0.5f, 0.0f}, {0.0f, 120.0f},
                                            {520.0f, 130.0f}, "Continue", 56.0f, kGold, kDark);
  layer->SetActive(false);
  return view;
}

engine::GameObject* BuildFightStage(engine::GameObject* parent, int32_t maxHandSize) {
  auto* root = engine::GameObject::Create(FightStageTemplate::kName, parent);
  auto* fight = root->AddComponent<Stages::FightStage>();
  HandParts hand = BuildHand(root, maxHandSize);
  fight->playerController = hand.playerController;

  auto* spot = engine::GameObject::Create("PlayerSpot", root);
  spot->GetTransform().SetLocalPosition({-kFightersX, kFightersY, 0.0f});
  fight->playerTargetPosition = &spot->GetTransform();
  auto* enemies = engine::GameObject::Create("EnemyContainer", root);
  enemies->GetTransform().SetLocalPosition({kFightersX, kFightersY, 0.0f});
  fight->enemyContainer = &enemies->GetTransform();

  engine::GameObject* canvas = MakeStageScreenCanvas(root, "FightScreen");
  fight->playerStatsUI = MakeStatsPanel(canvas, "PlayerStats", 0.0f, 260.0f);
  fight->enemyStatsUI = MakeStatsPanel(canvas, "EnemyStats", 1.0f, -260.0f);

  // Wide enough for a count of four digits.
  auto* pile = MakeRect(canvas, "DeckInfo", {1.0f, 0.0f}, {-120.0f, 110.0f}, {180.0f, 120.0f});
  MakeImage(pile, kPanel, false);
  MakeText(MakeRect(&pile->GetGameObject(), "Caption", {0.5f, 1.0f}, {0.0f, -24.0f}, {170.0f, 40.0f}), "Draw pile",
           26.0f, kPale);
  auto* count = MakeText(MakeRect(&pile->GetGameObject(), "Count", {0.5f, 0.0f}, {0.0f, 40.0f}, {170.0f, 70.0f}), "0",
                         52.0f, kGold);
  count->SetFontStyle(engine::FontStyle::Bold);
  fight->deckInfoText = count;

  auto* button = scenes::MakeButton(canvas, "AttackButton", {0.5f, 0.0f}, {0.0f, 110.0f}, {420.0f, 140.0f}, "Attack",
                                    64.0f, kAttack, kPale);
  hand.playerController->attackButton = button;
  button->GetGameObject().SetActive(false);

  fight->scoringHandView = BuildScoringHandView(canvas, kScoringPanelTop);
  fight->winView = BuildWinView(canvas);
  return root;
}

}  // namespace

// The builder keeps its own copy of `maxHandSize`, because it can run long after this call has
// returned; each stage built from the template gets the size given at registration. The board cell
// template is looked up during the build, so RegisterBoardTemplates has to run before a stage is
// built.
const engine::TemplateAsset* RegisterFightStageTemplate(int32_t maxHandSize) {
  return engine::TemplateAsset::Register(FightStageTemplate::kName, [maxHandSize](engine::GameObject* parent) {
    return BuildFightStage(parent, maxHandSize);
  });
}

}  // namespace Tessmor::Glimmerfold
