#include "content/scenes/bootstrap_scene.h"

#include "content/scenes/scene_building.h"
#include "content/tutorial_content.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/world/camera.h"
#include "engine/world/camera_impulse_listener.h"
#include "game/onboarding/onboarding_controller.h"
#include "game/play/stages/fight_stage_settings.h"
#include "game/shell/game_manager.h"
#include "kit/audio/sound_manager.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/main_camera.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/ui_element.h"
#include "kit/ui/ui_manager.h"

namespace Tessmor::Glimmerfold::scenes {
namespace {

constexpr glm::vec4 kNight{0.06f, 0.05f, 0.12f, 1.0f};
constexpr glm::vec4 kGold{0.96f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kPale{0.85f, 0.85f, 0.95f, 1.0f};

// Registers a factory rather than a finished object: a new line is built under the given parent
// whenever the factory runs. It captures nothing, so it can outlive this call. The 860 width fits
// inside the 880 wide content column of the dialogue box.
engine::Template<engine::Text> DialogueLineTemplate() {
  return engine::Template<engine::Text>(
      engine::TemplateAsset::Register("DialogueLine", [](engine::GameObject* parent) {
        auto* object = engine::GameObject::CreateUi("Line", parent);
        object->GetRectTransform()->SetSizeDelta({860.0f, 60.0f});
        auto* text = object->AddComponent<engine::Text>();
        text->SetFontSize(44.0f);
        text->SetColor(kPale);
        // Text that is no raycast target leaves clicks to whatever lies behind it.
        text->SetRaycastTarget(false);
        return object;
      }));
}

// The canvas must already carry a CanvasHelper, because it is looked up here and not added. The
// CanvasGroup sits on the inner Group object, so it covers the dim and the hole together, while
// the MaskOverlay component stays one level above it.
Brackenkit::MaskOverlay* BuildMask(engine::GameObject* canvas) {
  auto* maskObject = &MakeStretched(canvas, "MaskOverlay")->GetGameObject();
  auto* groupObject = &MakeStretched(maskObject, "Group")->GetGameObject();
  auto* group = groupObject->AddComponent<engine::CanvasGroup>();
  auto* dim = MakeImage(MakeStretched(groupObject, "Dim"), {0.0f, 0.0f, 0.0f, 0.72f});
  // Zero size at the lower-left corner, so the hole marks no area until it is given a position and
  // a size.
  auto* hole = MakeRect(groupObject, "Hole", {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
  auto* mask = maskObject->AddComponent<Brackenkit::MaskOverlay>();
  mask->canvasHelper = canvas->GetComponent<Brackenkit::CanvasHelper>();
  mask->maskOverlay = dim;
  mask->maskGroup = group;
  mask->unmaskItem = hole;
  return mask;
}

Brackenkit::DialogueController* BuildDialogue(engine::GameObject* canvas, Brackenkit::MaskOverlay* mask) {
  auto* root = &MakeStretched(canvas, "Dialogue")->GetGameObject();
  auto* main = &MakeStretched(root, "Main")->GetGameObject();
  auto* group = main->AddComponent<engine::CanvasGroup>();
  // Where the box goes, on the fight's screen. "Center" lies below the fighters and above the hand's
  // first row, so a line there hides neither the enemy (nor its stats panel) nor the runes the tutorial
  // points at. "Top" lies between the level's buttons at the top of the screen and the scoring-hand
  // panel, clear of the holes over the hands button and over that panel; it covers the coin counter and
  // the stats panels, which no line said there talks about. "Bottom", which no line asks for, lies over
  // the board's lowest row.
  auto* center = MakeRect(main, "Center", {0.5f, 0.5f}, {0.0f, -330.0f}, {0.0f, 0.0f});
  auto* top = MakeRect(main, "Top", {0.5f, 1.0f}, {0.0f, -261.0f}, {0.0f, 0.0f});
  auto* bottom = MakeRect(main, "Bottom", {0.5f, 0.0f}, {0.0f, 300.0f}, {0.0f, 0.0f});
  auto* box = engine::GameObject::CreateUi("Box", &center->GetGameObject())->GetRectTransform();
  // Three lines of text and a margin; as wide as the stats panels' row, so that it covers them whole.
  box->SetSizeDelta({1000.0f, 202.0f});
  auto* background = engine::GameObject::CreateUi("Background", &box->GetGameObject())->GetRectTransform();
  background->SetSizeDelta({10.0f, 10.0f});
  MakeImage(background, {0.14f, 0.12f, 0.26f, 0.96f});
  auto* backgroundElement = background->GetGameObject().AddComponent<Brackenkit::UiElement>();
  auto* content = engine::GameObject::CreateUi("Content", &box->GetGameObject())->GetRectTransform();
  content->SetSizeDelta({880.0f, 0.0f});
  auto* column = content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildControlHeight(false);
  column->SetChildControlWidth(false);
  content->GetGameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);

  auto* dialogue = root->AddComponent<Brackenkit::DialogueController>();
  dialogue->mainGroup = group;
  dialogue->contentContainer = content;
  dialogue->backgroundContainer = background;
  dialogue->textPrefab = DialogueLineTemplate();
  dialogue->bgElement = backgroundElement;
  dialogue->maskOverlay = mask;
  dialogue->contentBox = box;
  dialogue->containerPositionCenter = center;
  dialogue->containerPositionTop = top;
  dialogue->containerPositionBottom = bottom;
  return dialogue;
}

}  // namespace

void BuildBootstrapScene(GameSettings* settings, const TutorialContent& tutorial) {
  // The camera and the event system first; the sound service before the UI service, which fetches it.
  auto* cameraObject = engine::GameObject::Create("Main Camera");
  // Set back along z, so that objects at z = 0 do not lie in the camera's own plane.
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetMainCamera(true);
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(9.6f);
  camera->SetBackgroundColor(kNight);
  cameraObject->AddComponent<Brackenkit::MainCamera>();
  // Hits shake the view through the impulses their effects send.
  cameraObject->AddComponent<engine::CameraImpulseListener>();
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();

  auto* soundObject = engine::GameObject::Create("SoundManager");
  soundObject->AddComponent<Brackenkit::SoundManager>();
  auto* uiObject = engine::GameObject::Create("UiManager");
  auto* ui = uiObject->AddComponent<Brackenkit::UiManager>();
  // Looked up by name, so the click sound's template has to be registered before this scene is
  // built. StartGlimmerfold registers the sound templates before it loads the scene.
  ui->buttonPressPrefab =
      engine::Template<Brackenkit::SoundController>(engine::TemplateAsset::Find("SoundClick"));

  // The mask and the dialogue box above every screen; the loading view above them.
  auto* overlayCanvas = MakeCanvas("OverlayCanvas", 50);
  auto* mask = BuildMask(overlayCanvas);
  auto* dialogue = BuildDialogue(overlayCanvas, mask);

  // Order 100 beats the overlay's 50, which in turn beats the 10 and 20 of the level scene's
  // canvases.
  auto* loadingCanvas = MakeCanvas("LoadingCanvas", 100);
  auto* loadingView = &MakeStretched(loadingCanvas, "LoadingView")->GetGameObject();
  // One group on the view's root covers the panel, the title and the bar, so they fade as one.
  auto* fade = loadingView->AddComponent<engine::CanvasGroup>();
  MakeImage(MakeStretched(loadingView, "Panel"), kNight);
  MakeText(MakeRect(loadingView, "Title", {0.5f, 0.5f}, {0.0f, 220.0f}, {900.0f, 160.0f}), "Glimmerfold",
           110.0f, kGold);
  auto* barBack = MakeRect(loadingView, "ProgressBack", {0.5f, 0.5f}, {0.0f, -60.0f}, {720.0f, 36.0f});
  MakeImage(barBack, {0.2f, 0.18f, 0.32f, 1.0f});
  auto* fill = MakeImage(MakeStretched(&barBack->GetGameObject(), "ProgressFill"), kGold);
  // A filled image shows part of itself without being resized: an amount of 0.25 shows 180 of the
  // bar's 720 units.
  fill->SetType(engine::ImageType::Filled);
  fill->SetFillMethod(engine::FillMethod::Horizontal);
  fill->SetFillOrigin(engine::Image::kOrigin0);
  fill->SetFillAmount(0.0f);
  // Hidden only after its children are in place. The manager gets the pointer below, so the view
  // can be switched on without a search.
  loadingView->SetActive(false);

  auto* onboarding = engine::GameObject::Create("Onboarding")->AddComponent<OnboardingController>();
  onboarding->levelAsset = tutorial.level;
  // Comes from the same factory whose result StartGlimmerfold passes to ValidateTutorial, so a
  // change there reaches both the check and the fight.
  onboarding->firstFightSettings = TutorialContent::MakeFirstFightSettings();
  onboarding->playerDeck = tutorial.deck;
  onboarding->attackSymbol = tutorial.attackSymbol;
  onboarding->shieldSymbol = tutorial.shieldSymbol;

  // Comes last because its fields point at objects built above. The settings are held by pointer
  // and must outlive the manager.
  auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
  manager->settings = settings;
  manager->loadingScreenUI = loadingView;
  manager->progressBar = fill;
  manager->fadeCanvasGroup = fade;
  manager->maskOverlay = mask;
  manager->dialogueController = dialogue;
  manager->onboardingController = onboarding;
}

}  // namespace Tessmor::Glimmerfold::scenes
