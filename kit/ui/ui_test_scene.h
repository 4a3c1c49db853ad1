#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"
#include "engine/world/camera.h"
#include "kit/audio/sound_controller.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/ui_element.h"

// Builders of small UI scenes for the kit's UI tests: a canvas with its helper, rectangles and images
// placed in canvas units from the canvas's bottom-left corner, an event system, a camera, a dimming
// mask and a dialogue box.
namespace Tessmor::Brackenkit::testing {

// A root canvas with a scaler and a canvas helper.
struct TestCanvas {
  engine::GameObject* object = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  CanvasHelper* helper = nullptr;
};

inline TestCanvas MakeCanvas(const std::string& name, glm::vec2 reference = {1080.0f, 1920.0f},
                             float match = 0.0f, engine::Camera* worldCamera = nullptr,
                             int sortingOrder = 0) {
  TestCanvas made;
  {
    engine::BuildScope build;
    made.object = engine::GameObject::CreateUi(name);
    made.canvas = made.object->AddComponent<engine::Canvas>();
    if (worldCamera) {
      made.canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
      made.canvas->SetWorldCamera(worldCamera);
    }
    made.canvas->SetSortingOrder(sortingOrder);
    made.scaler = made.object->AddComponent<engine::CanvasScaler>();
    made.scaler->SetReferenceResolution(reference);
    made.scaler->SetMatchWidthOrHeight(match);
    made.helper = made.object->AddComponent<CanvasHelper>();
  }
  engine::Canvas::ForceUpdateCanvases();
  return made;
}

// A rectangle under `parent` whose centre lies at `centre` canvas units from the parent's bottom-left
// corner.
inline engine::RectTransform* MakeRect(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                                       glm::vec2 size) {
  engine::GameObject* object = engine::GameObject::CreateUi(name, parent);
  engine::RectTransform* rect = object->GetRectTransform();
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetPivot({0.5f, 0.5f});
  rect->SetAnchoredPosition(centre);
  rect->SetSizeDelta(size);
  return rect;
}

// A flat-coloured image that catches the pointer, placed like MakeRect.
inline engine::Image* MakeImage(engine::GameObject* parent, const std::string& name, glm::vec2 centre,
                                glm::vec2 size, glm::vec4 color = {1.0f, 1.0f, 1.0f, 1.0f}) {
  engine::RectTransform* rect = MakeRect(parent, name, centre, size);
  auto* image = rect->GetGameObject().AddComponent<engine::Image>();
  image->SetColor(color);
  return image;
}

// A rectangle stretched over the whole of its parent.
inline engine::RectTransform* MakeStretched(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* object = engine::GameObject::CreateUi(name, parent);
  engine::RectTransform* rect = object->GetRectTransform();
  rect->StretchToParent();
  return rect;
}

inline engine::EventSystem* MakeEventSystem() {
  return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
}

// An orthographic camera at `position` looking along +z.
inline engine::Camera* MakeCamera(const std::string& name, glm::vec3 position,
                                  float orthographicSize = 5.0f) {
  engine::BuildScope build;
  engine::GameObject* object = engine::GameObject::Create(name);
  object->GetTransform().SetPosition(position);
  auto* camera = object->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(orthographicSize);
  return camera;
}

// A sound template named `name` whose copies play a two-second clip.
inline engine::Template<SoundController> SoundTemplate(const std::string& name) {
  static engine::AudioClip* clip = new engine::AudioClip("beep", std::vector<float>(2000, 0.1f), 1000);
  return engine::Template<SoundController>(
      engine::TemplateAsset::Register(name, [name](engine::GameObject* parent) {
        engine::BuildScope build;
        auto* object = engine::GameObject::Create(name, parent);
        object->AddComponent<engine::AudioSource>()->SetClip(clip);
        object->AddComponent<SoundController>();
        return object;
      }));
}

// A dimming mask over the whole of `canvas`: a fading group with a dark image and the hole's rectangle.
struct TestMask {
  MaskOverlay* mask = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::Image* dim = nullptr;
  engine::RectTransform* hole = nullptr;
};

inline TestMask MakeMask(const TestCanvas& canvas, glm::vec4 dimColor = {0.0f, 0.0f, 0.0f, 0.7f}) {
  TestMask made;
  engine::BuildScope build;
  engine::GameObject* maskObject = &MakeStretched(canvas.object, "Mask")->GetGameObject();
  engine::GameObject* groupObject = &MakeStretched(maskObject, "Group")->GetGameObject();
  made.group = groupObject->AddComponent<engine::CanvasGroup>();
  made.dim = MakeStretched(groupObject, "Dim")->GetGameObject().AddComponent<engine::Image>();
  made.dim->SetColor(dimColor);
  made.hole = MakeRect(groupObject, "Hole", {0.0f, 0.0f}, {0.0f, 0.0f});
  made.mask = maskObject->AddComponent<MaskOverlay>();
  made.mask->canvasHelper = canvas.helper;
  made.mask->maskOverlay = made.dim;
  made.mask->maskGroup = made.group;
  made.mask->unmaskItem = made.hole;
  return made;
}

// The text label every dialogue line is shown in; it lets clicks through to the box's background.
inline engine::Template<engine::Text> DialogueLineTemplate() {
  return engine::Template<engine::Text>(
      engine::TemplateAsset::Register("KitUiTest.DialogueLine", [](engine::GameObject* parent) {
        engine::GameObject* object = engine::GameObject::CreateUi("Line", parent);
        object->GetRectTransform()->SetSizeDelta({700.0f, 40.0f});
        auto* text = object->AddComponent<engine::Text>();
        text->SetRaycastTarget(false);
        return object;
      }));
}

// A dialogue box on `canvas`: three position containers, the moving box with its clickable background
// (10 × 10 until a step resizes it to the box's 800 × 300) and a content column.
struct TestDialogue {
  DialogueController* dialogue = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* box = nullptr;
  engine::RectTransform* background = nullptr;
  engine::RectTransform* content = nullptr;
  engine::RectTransform* center = nullptr;
  engine::RectTransform* top = nullptr;
  engine::RectTransform* bottom = nullptr;
  UiElement* backgroundElement = nullptr;
};

inline TestDialogue MakeDialogue(const TestCanvas& canvas, MaskOverlay* mask) {
  TestDialogue made;
  engine::BuildScope build;
  engine::GameObject* root = &MakeStretched(canvas.object, "Dialogue")->GetGameObject();
  engine::GameObject* main = &MakeStretched(root, "Main")->GetGameObject();
  made.group = main->AddComponent<engine::CanvasGroup>();
  made.center = MakeRect(main, "Center", {540.0f, 960.0f}, {0.0f, 0.0f});
  made.top = MakeRect(main, "Top", {540.0f, 1700.0f}, {0.0f, 0.0f});
  made.bottom = MakeRect(main, "Bottom", {540.0f, 250.0f}, {0.0f, 0.0f});
  made.box = engine::GameObject::CreateUi("Box", &made.center->GetGameObject())->GetRectTransform();
  made.box->SetSizeDelta({800.0f, 300.0f});
  made.background =
      engine::GameObject::CreateUi("Background", &made.box->GetGameObject())->GetRectTransform();
  made.background->SetSizeDelta({10.0f, 10.0f});
  made.background->GetGameObject().AddComponent<engine::Image>()->SetColor({0.2f, 0.2f, 0.3f, 1.0f});
  made.backgroundElement = made.background->GetGameObject().AddComponent<UiElement>();
  made.content = engine::GameObject::CreateUi("Content", &made.box->GetGameObject())->GetRectTransform();
  made.content->SetSizeDelta({760.0f, 0.0f});
  auto* column = made.content->GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  column->SetChildControlHeight(false);
  column->SetChildControlWidth(false);
  made.content->GetGameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);

  made.dialogue = root->AddComponent<DialogueController>();
  made.dialogue->mainGroup = made.group;
  made.dialogue->contentContainer = made.content;
  made.dialogue->backgroundContainer = made.background;
  made.dialogue->textPrefab = DialogueLineTemplate();
  made.dialogue->bgElement = made.backgroundElement;
  made.dialogue->maskOverlay = mask;
  made.dialogue->contentBox = made.box;
  made.dialogue->containerPositionCenter = made.center;
  made.dialogue->containerPositionTop = made.top;
  made.dialogue->containerPositionBottom = made.bottom;
  return made;
}

}  // namespace Tessmor::Brackenkit::testing
