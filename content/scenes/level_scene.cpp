/*
 * Builds the level scene in code: a level controller with its pool and stage templates, then the
 * widgets, which are wired into the fields of the controller and its views. The top bar has a
 * canvas of its own; the settings, hands, win and failed views share a second one above it and
 * start inactive. Stage templates come from one static table that outlives any single scene. Each
 * build hands that table to the new controller, so an entry has to be in place before the scene is
 * built.
 */
#include "content/scenes/level_scene.h"

#include <string>
#include <vector>

#include "content/scenes/scene_building.h"
#include "content/templates/fight_stage_template.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/shop_stage_template.h"
#include "engine/assets/resources.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/level/level_settings_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level/reward_info_ui.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/play/stages/shop_stage_settings.h"
#include "game/play/stages/stage_controller.h"
#include "game/play/views/hand_info_view_row_ui.h"
#include "game/play/views/scoring_hands_info_view.h"
#include "game/play/views/toggle_button.h"
#include "game/shell/game_settings.h"
#include "kit/services/pool_manager.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold::scenes {
namespace {

constexpr glm::vec4 kGold{0.96f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kPale{0.90f, 0.90f, 0.97f, 1.0f};
constexpr glm::vec4 kMuted{0.68f, 0.68f, 0.80f, 1.0f};
constexpr glm::vec4 kBar{0.13f, 0.12f, 0.24f, 0.94f};
constexpr glm::vec4 kPanel{0.14f, 0.12f, 0.26f, 0.98f};
constexpr glm::vec4 kRow{0.20f, 0.18f, 0.34f, 1.0f};
// Translucent, so the room stays visible behind the settings and hands views, whereas kNight has
// alpha 1 and hides it behind the win and failed views.
constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.72f};
constexpr glm::vec4 kButton{0.30f, 0.24f, 0.52f, 1.0f};
constexpr glm::vec4 kGoButton{0.86f, 0.62f, 0.22f, 1.0f};
constexpr glm::vec4 kDark{0.08f, 0.07f, 0.14f, 1.0f};
constexpr glm::vec4 kRed{0.92f, 0.36f, 0.36f, 1.0f};
constexpr glm::vec4 kNight{0.06f, 0.05f, 0.12f, 1.0f};

// The stage templates that every level scene starts with: the fight (registered with the content, its
// board sized for the content's largest hand) and the shop.
void AddFightStageTemplate(LevelController::StageTemplates& templates) {
  // An entry that is already there wins, so a fight template put into the table by a caller is not
  // overwritten, and calling this repeatedly does no harm.
  if (templates.count(std::type_index(typeid(FightStageSettings)))) return;
  // While the fight's template is not registered the key stays absent instead of holding an empty
  // template, so a later call can still fill it in.
  if (const engine::TemplateAsset* fight = engine::TemplateAsset::Find(FightStageTemplate::kName))
    templates[std::type_index(typeid(FightStageSettings))] = engine::Template<Stages::StageController>(fight);
}

// The shop's template is registered on the spot and its result used, so the shop entry does not
// depend on an earlier registration. The fight's template is only looked up, and its entry may be
// missing from the result.
LevelController::StageTemplates AuthoredStageTemplates() {
  LevelController::StageTemplates templates{
      {std::type_index(typeid(ShopStageSettings)),
       engine::Template<Stages::StageController>(RegisterShopStageTemplate())}};
  AddFightStageTemplate(templates);
  return templates;
}

// Bridges the building helpers: they return a RectTransform but take a GameObject as parent.
// `rect` is dereferenced unchecked, so it must not be null.
engine::GameObject* Child(engine::RectTransform* rect) {
  return &rect->GetGameObject();
}

// The panel along the top: settings and hands-table buttons, the room counter with its bar, the coins.
void BuildMainView(LevelController& level) {
  auto* canvas = MakeCanvas("LevelMainView", 10);
  // The helper is fetched, not added, so this relies on MakeCanvas having put a CanvasHelper on
  // the canvas.
  level.mainView = canvas->GetComponent<Brackenkit::CanvasHelper>();
  auto* top = MakeRect(canvas, "TopBar", {0.5f, 1.0f}, {0.0f, -120.0f}, {1080.0f, 240.0f});
  MakeImage(top, kBar, false);
  auto* topObject = Child(top);

  level.settingsButton =
      MakeButton(topObject, "SettingsButton", {0.0f, 1.0f}, {120.0f, -90.0f}, {190.0f, 110.0f}, "Settings", 34.0f,
                 kButton, kPale);
  level.scoringHandsInfoViewButton = MakeButton(topObject, "HandsButton", {1.0f, 1.0f}, {-120.0f, -90.0f},
                                                {190.0f, 110.0f}, "Hands", 34.0f, kButton, kPale);

  auto* progress = MakeRect(topObject, "LevelProgress", {0.5f, 1.0f}, {0.0f, -95.0f}, {560.0f, 150.0f});
  level.levelProgressUIContainer = progress;
  auto* counter = MakeText(MakeRect(Child(progress), "RoomCounter", {0.5f, 1.0f}, {0.0f, -40.0f}, {560.0f, 80.0f}),
                           "Room 0 of 0", 54.0f, kPale);
  counter->SetFontStyle(engine::FontStyle::Bold);
  level.stageNumberText = counter;
  auto* barBack = MakeRect(Child(progress), "ProgressBack", {0.5f, 1.0f}, {0.0f, -112.0f}, {500.0f, 30.0f});
  MakeImage(barBack, kDark, false);
  auto* fill = MakeImage(MakeStretched(Child(barBack), "ProgressFill"), kGold, false);
  // A filled image shows part of itself according to an amount from 0 to 1, so progress changes
  // without resizing the rect: 0.5 would show 250 of the bar's 500 units. It starts at 0, an empty
  // bar.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(engine::Image::kOrigin0);
  fill->SetFillAmount(0.0f);
  level.levelProgressImageFill = fill;

  // The coin sits just left of the centre line and the number starts just right of it.
  auto* coins = MakeRect(topObject, "Currency1", {0.5f, 0.0f}, {0.0f, 50.0f}, {320.0f, 70.0f});
  auto* coin = MakeImage(MakeRect(Child(coins), "Coin", {0.5f, 0.5f}, {-40.0f, 0.0f}, {56.0f, 56.0f}), kGold, false);
  coin->SetSprite(engine::Resources::LoadSprite("disc"));
  // Positions refer to a rect's centre, so the box starts at 85 - 170 / 2 = 0, on the centre line.
  // Left alignment keeps that start fixed, and a longer number grows to the right, away from the
  // coin, which ends at -40 + 28 = -12.
  auto* amount = MakeText(MakeRect(Child(coins), "Amount", {0.5f, 0.5f}, {85.0f, 0.0f}, {170.0f, 70.0f}), "0", 50.0f,
                          kGold, engine::TextAnchor::MiddleLeft);
  amount->SetFontStyle(engine::FontStyle::Bold);
  level.currency1Text = amount;
}

// A full-screen layer of the views canvas that dims what lies below it and catches stray clicks.
engine::GameObject* MakeOverlayLayer(engine::GameObject* canvas, const std::string& name) {
  auto* layer = Child(MakeStretched(canvas, name));
  MakeImage(MakeStretched(layer, "Dim"), kDim, true);
  return layer;
}

// A full-screen layer of the views canvas that hides what lies below it and catches every click: the end
// of a level is a screen of its own, where no text or button of the room behind reads through.
engine::GameObject* MakeBackedLayer(engine::GameObject* canvas, const std::string& name) {
  auto* layer = Child(MakeStretched(canvas, name));
  MakeImage(MakeStretched(layer, "Backing"), kNight, true);
  return layer;
}

// Returns the layer's rect, not the LevelSettingsView on it, because that is what the controller's
// `settingsView` field takes. The view component holds the four buttons.
engine::RectTransform* BuildSettingsView(engine::GameObject* canvas) {
  auto* layer = MakeOverlayLayer(canvas, "SettingsView");
  auto* panel = MakeRect(layer, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {840.0f, 900.0f});
  MakeImage(panel, kPanel, true);
  auto* title = MakeText(MakeRect(Child(panel), "Title", {0.5f, 1.0f}, {0.0f, -100.0f}, {760.0f, 110.0f}), "Settings",
                         72.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);
  auto* view = layer->AddComponent<LevelSettingsView>();
  view->toggleMusicButton = MakeToggle(Child(panel), "ToggleMusic", -260.0f, "Music");
  view->toggleSfxButton = MakeToggle(Child(panel), "ToggleSfx", -410.0f, "Sound");
  // Both buttons are measured from the panel's bottom edge. In a panel 900 high, their centres lie
  // 610 and 770 below the top, which leaves 40 units between the two 120-high buttons.
  view->continueButton = MakeButton(Child(panel), "ContinueButton", {0.5f, 0.0f}, {0.0f, 290.0f}, {560.0f, 120.0f},
                                    "Continue", 50.0f, kGoButton, kDark);
  view->mainMenuButton = MakeButton(Child(panel), "MainMenuButton", {0.5f, 0.0f}, {0.0f, 130.0f}, {560.0f, 120.0f},
                                    "Main menu", 50.0f, kButton, kPale);
  // Has to start inactive: the dim fills the screen on a canvas above the top bar and takes
  // clicks, so an active layer would block the bar's buttons.
  layer->SetActive(false);
  return layer->GetRectTransform();
}

// Builds its own dim instead of calling MakeOverlayLayer, because here the dim needs two more
// components: a CanvasGroup, separate from the panel's, so that each can have its own opacity, and
// a UiElement, so that it can be pressed like a button.
ScoringHandsInfoView* BuildHandsInfoView(engine::GameObject* canvas, GameSettings* settings) {
  auto* layer = Child(MakeStretched(canvas, "ScoringHandsInfoView"));
  auto* view = layer->AddComponent<ScoringHandsInfoView>();
  auto* dimObject = Child(MakeStretched(layer, "Dim"));
  view->bgOverlay = dimObject->AddComponent<engine::CanvasGroup>();
  MakeImage(dimObject->GetRectTransform(), kDim, true);
  auto* dimButton = dimObject->AddComponent<Brackenkit::UiElement>();
  // The dim covers the whole screen, so scaling it on a press would visibly move its edges.
  dimButton->scaleOnPress = false;

  auto* panel = MakeRect(layer, "Panel", {0.5f, 0.5f}, {0.0f, 0.0f}, {980.0f, 1620.0f});
  view->mainGroup = Child(panel)->AddComponent<engine::CanvasGroup>();
  // Must take clicks: the panel lies over the dim, which is one of the close buttons, and a press
  // on an empty part of the panel would otherwise reach the dim behind it.
  MakeImage(panel, kPanel, true);
  auto* title = MakeText(MakeRect(Child(panel), "Title", {0.5f, 1.0f}, {0.0f, -85.0f}, {900.0f, 100.0f}),
                         "Scoring hands", 66.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);

  // Without settings the view still gets nine rows, each with a null hand asset, so the layout can
  // be built without content. With settings there is one row for each entry of `scoringHands`, in
  // the same order.
  std::vector<ScoringHandAsset*> hands =
      settings ? settings->scoringHands.AsArray() : std::vector<ScoringHandAsset*>(9, nullptr);
  constexpr float kRowHeight = 128.0f;
  constexpr float kRowStep = 138.0f;
  for (size_t i = 0; i < hands.size(); ++i) {
    // Row 0 is centred 200 below the panel's top, and the step of 138 leaves 10 units between rows
    // 128 high. The ninth row is centred at -200 - 138 * 8 = -1304 and ends 1368 down, above the
    // close button, whose top edge is at 1620 - 95 - 55 = 1470. A tenth row would end at 1506 and
    // overlap that button, so more hands need a taller panel or a smaller step.
    float y = -200.0f - kRowStep * static_cast<float>(i);
    auto* rowRect = MakeRect(Child(panel), "HandRow" + std::to_string(i), {0.5f, 1.0f}, {0.0f, y}, {900.0f, kRowHeight});
    MakeImage(rowRect, kRow, false);
    auto* row = Child(rowRect)->AddComponent<HandInfoViewRowUI>();
    // May be null, as described for `hands` above. The row's texts are created empty, so nothing
    // is read from the asset here.
    row->handAsset = hands[i];
    row->labelText = MakeText(MakeRect(Child(rowRect), "Label", {0.0f, 0.5f}, {270.0f, 0.0f}, {500.0f, 110.0f}), "",
                              44.0f, kPale, engine::TextAnchor::MiddleLeft);
    auto* levelText = MakeText(MakeRect(Child(rowRect), "Level", {1.0f, 0.5f}, {-310.0f, 0.0f}, {150.0f, 120.0f}),
                               "", 38.0f, kMuted);
    levelText->SetLineSpacing(0.9f);
    row->levelText = levelText;
    // Right alignment makes the multipliers of all rows end on one line, at 900 - 110 + 95 = 885,
    // which is 15 units inside the row's right edge.
    auto* mult = MakeText(MakeRect(Child(rowRect), "Mult", {1.0f, 0.5f}, {-110.0f, 0.0f}, {190.0f, 110.0f}), "", 50.0f,
                          kGold, engine::TextAnchor::MiddleRight);
    mult->SetFontStyle(engine::FontStyle::Bold);
    row->multText = mult;
    view->handInfos.push_back(row);
  }
  auto* close = MakeButton(Child(panel), "CloseButton", {0.5f, 0.0f}, {0.0f, 95.0f}, {520.0f, 110.0f}, "Close", 50.0f,
                           kGoButton, kDark);
  // A press beside the panel counts as closing, just like the button; leaving `dimButton` out
  // would make the dim swallow presses without any effect.
  view->closeButtons = {close, dimButton};
  layer->SetActive(false);
  return view;
}

// Creates the reward card with blank texts and no sprite on its icon; the widgets are handed to
// RewardInfoUI, and the view reaches them through `rewardInfoUI`.
LevelWinView* BuildWinView(engine::GameObject* canvas) {
  auto* layer = MakeBackedLayer(canvas, "LevelWinView");
  auto* view = layer->AddComponent<LevelWinView>();
  auto* title = MakeText(MakeRect(layer, "Title", {0.5f, 1.0f}, {0.0f, -260.0f}, {1000.0f, 140.0f}),
                         "Level complete!", 96.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);

  auto* card = MakeRect(layer, "RewardCard", {0.5f, 0.5f}, {0.0f, 80.0f}, {860.0f, 860.0f});
  // Need not take clicks, since the layer's backing already catches those that miss the button.
  MakeImage(card, kPanel, false);
  auto* reward = Child(card)->AddComponent<RewardInfoUI>();
  auto* category = MakeText(MakeRect(Child(card), "Category", {0.5f, 1.0f}, {0.0f, -90.0f}, {780.0f, 90.0f}), "", 58.0f,
                            kGold);
  category->SetFontStyle(engine::FontStyle::Bold);
  reward->categoryText = category;
  // The card is laid out downwards from its top edge: category 45 to 135, icon 160 to 500, label
  // 540 to 640, description 640 to 830, in a height of 860. Changing one height means moving
  // everything below it.
  auto* iconBack = MakeRect(Child(card), "IconBack", {0.5f, 1.0f}, {0.0f, -330.0f}, {340.0f, 340.0f});
  MakeImage(iconBack, kRow, false);
  reward->icon = MakeImage(MakeRect(Child(iconBack), "Icon", {0.5f, 0.5f}, {0.0f, 0.0f}, {280.0f, 280.0f}),
                           {1.0f, 1.0f, 1.0f, 1.0f}, false);
  auto* label = MakeText(MakeRect(Child(card), "Label", {0.5f, 1.0f}, {0.0f, -590.0f}, {780.0f, 100.0f}), "", 62.0f,
                         kPale);
  label->SetFontStyle(engine::FontStyle::Bold);
  reward->labelText = label;
  // Aligned to the top of its box, so that a short description stays right under the label instead
  // of floating in the middle of 190 units.
  reward->descriptionText = MakeText(
      MakeRect(Child(card), "Description", {0.5f, 1.0f}, {0.0f, -735.0f}, {740.0f, 190.0f}), "", 42.0f, kMuted,
      engine::TextAnchor::UpperCenter);
  view->rewardInfoUI = reward;
  view->continueButton = MakeButton(layer, "ContinueButton", {0.5f, 0.0f}, {0.0f, 440.0f}, {600.0f, 140.0f},
                                    "Continue", 60.0f, kGoButton, kDark);
  layer->SetActive(false);
  return view;
}

// This view has no component of its own, unlike the other three, so its button goes straight into
// the controller, which is why `level` is passed in. The caller stores the returned layer.
engine::GameObject* BuildFailedView(engine::GameObject* canvas, LevelController& level) {
  auto* layer = MakeBackedLayer(canvas, "LevelFailedView");
  auto* panel = MakeRect(layer, "Panel", {0.5f, 0.5f}, {0.0f, 60.0f}, {940.0f, 760.0f});
  MakeImage(panel, kPanel, true);
  auto* title = MakeText(MakeRect(Child(panel), "Title", {0.5f, 0.5f}, {0.0f, 200.0f}, {880.0f, 140.0f}),
                         "Level failed", 100.0f, kRed);
  title->SetFontStyle(engine::FontStyle::Bold);
  MakeText(MakeRect(Child(panel), "Subtitle", {0.5f, 0.5f}, {0.0f, 50.0f}, {840.0f, 120.0f}),
           "The runes fell silent. Gather yourself and delve again.", 44.0f, kPale);
  level.failContinueButton = MakeButton(Child(panel), "ContinueButton", {0.5f, 0.5f}, {0.0f, -200.0f},
                                        {600.0f, 140.0f}, "Continue", 60.0f, kGoButton, kDark);
  layer->SetActive(false);
  return layer;
}

}  // namespace

// Returns the shared table itself, not a copy: a change made through the reference lasts for later
// level scenes until ResetLevelStageTemplates is called.
LevelController::StageTemplates& LevelStageTemplates() {
  // Runs on the first call only, so a fight template registered afterwards would be missed without
  // the repeated lookup below.
  static LevelController::StageTemplates templates = AuthoredStageTemplates();
  // The fight's template comes with the content, which may be loaded after the first use.
  AddFightStageTemplate(templates);
  return templates;
}

void ResetLevelStageTemplates() {
  // Drops every entry a caller has added or replaced. The fight's entry comes back only if its
  // template is registered by now; otherwise a later LevelStageTemplates call adds it.
  LevelStageTemplates() = AuthoredStageTemplates();
}

// `settings` is used only for the rows of the hands view and may be null. The player and fight
// templates should be registered before this runs, as both are looked up by name.
void BuildLevelScene(GameSettings* settings, DeckAsset* starterDeck) {
  auto* object = engine::GameObject::Create("LevelController");
  auto* level = object->AddComponent<LevelController>();
  level->poolManager =
      engine::GameObject::Create("PoolManager", object)->AddComponent<Brackenkit::PoolManager>();
  level->selectedDeck = starterDeck;
  level->playerCharacterPrefab =
      engine::Template<GameEntity>(engine::TemplateAsset::Find(FighterTemplates::kPlayerCharacter));
  level->stageControllers = LevelStageTemplates();
  // A missing stage yields an empty template rather than an error, so a level can be built before
  // the fight's template exists; `fightStagePrefab` is then empty. The lookup reads the
  // controller's own table, which keeps the two prefab fields in step with it.
  auto find = [&](const std::type_info& type) {
    auto found = level->stageControllers.find(std::type_index(type));
    return found == level->stageControllers.end() ? engine::Template<Stages::StageController>() : found->second;
  };
  level->fightStagePrefab = find(typeid(FightStageSettings));
  level->shopStagePrefab = find(typeid(ShopStageSettings));

  BuildMainView(*level);
  // The value 20, against 10 for the main view, puts these views over the top bar, while the
  // bootstrap scene's overlays, at 50 and 100, stay above both.
  auto* views = MakeCanvas("LevelViews", 20);
  level->settingsView = BuildSettingsView(views);
  level->scoringHandsInfoView = BuildHandsInfoView(views, settings);
  level->winView = BuildWinView(views);
  level->failedView = BuildFailedView(views, *level);
}

}  // namespace Tessmor::Glimmerfold::scenes
