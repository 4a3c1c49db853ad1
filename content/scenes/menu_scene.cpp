/*
 * Builds the whole menu as an object tree in code and hands the parts the player can use to a
 * MenuController through its public fields. BuildMenuScene makes a plain root object that carries
 * the controller, the runes and the pointer logic, while everything flat sits on two canvases made
 * with the helpers of scene_building. The two tab pages take the same place on the menu canvas, so
 * only one should be active at a time. The starting state is set by hand here: play page active
 * and its tab selected, settings page inactive.
 */
#include "content/scenes/menu_scene.h"

#include <string>

#include "content/scenes/scene_building.h"
#include "content/templates/item_templates.h"
#include "engine/assets/resources.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/play/menu/menu_controller.h"
#include "game/play/views/menu_tab_button.h"
#include "game/play/views/pop_on_enable.h"
#include "game/play/views/show_pointer_controller.h"
#include "game/play/views/toggle_button.h"
#include "game/play/views/ui_utils.h"
#include "kit/audio/sound_controller.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold::scenes {
namespace {

constexpr glm::vec4 kGold{0.96f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kPale{0.90f, 0.90f, 0.97f, 1.0f};
constexpr glm::vec4 kMuted{0.68f, 0.68f, 0.80f, 1.0f};
constexpr glm::vec4 kPanel{0.14f, 0.12f, 0.26f, 0.96f};
constexpr glm::vec4 kBar{0.11f, 0.10f, 0.21f, 0.98f};
constexpr glm::vec4 kTabNormal{0.18f, 0.16f, 0.32f, 1.0f};
constexpr glm::vec4 kTabSelected{0.34f, 0.27f, 0.58f, 1.0f};
constexpr glm::vec4 kGoButton{0.86f, 0.62f, 0.22f, 1.0f};
constexpr glm::vec4 kDark{0.08f, 0.07f, 0.14f, 1.0f};

// Where the decorative runes stand (world units; the camera shows 10.8 x 19.2 around the origin), with
// a small turn each, as a fan under the title.
constexpr struct {
  // `turn` is in degrees about z. The places mirror each other across x = 0 (-3.4 turned by 14
  // against 3.4 turned by -14), so a change on one side needs its twin on the other.
  float x, y, turn;
} kRunePlaces[] = {{-3.4f, 3.35f, 14.0f}, {-1.7f, 3.8f, 7.0f}, {0.0f, 3.95f, 0.0f}, {1.7f, 3.8f, -7.0f},
                   {3.4f, 3.35f, -14.0f}};
constexpr float kRuneScale = 4.0f;

// Gives the rectangle's own game object, not one below it; the result mostly serves as the parent
// for the next part.
engine::GameObject* Child(engine::RectTransform* rect) {
  return &rect->GetGameObject();
}

// A tab's content: a panel in the middle of the screen that pops when it is shown.
engine::GameObject* MakeTabPage(engine::GameObject* canvas, const std::string& name) {
  // Centred 150 below the middle and 700 high, the page reaches from 200 above the middle to 500
  // below it. At the reference height of 1920 its lower edge is 460 above the bottom, clear of the
  // 240-high tab bar.
  auto* page = MakeRect(canvas, name, {0.5f, 0.5f}, {0.0f, -150.0f}, {900.0f, 700.0f});
  MakeImage(page, kPanel, false);
  page->GetGameObject().AddComponent<PopOnEnable>()->popContainer = page;
  return Child(page);
}

// A tab button of the bar: half the bar wide, a background for each state, an icon above its label.
MenuTabButton* MakeTabButton(engine::GameObject* bar, const std::string& name, float anchorX, const std::string& label,
                             const char* iconSprite) {
  // `anchorX` is where the button's centre falls on the bar: 0.25 and 0.75 of a 1080-wide bar put
  // the two 540-wide buttons at 0 to 540 and 540 to 1080, edge to edge.
  auto* rect = MakeRect(bar, name, {anchorX, 0.5f}, {0.0f, 0.0f}, {540.0f, 240.0f});
  UIUtils::SetSizeFromParentX(*rect, 0.5f);
  auto* button = Child(rect)->AddComponent<MenuTabButton>();
  // Both backgrounds are raycast targets, so the button can be hit in either state; the icon and
  // the label let presses through.
  auto* normal = MakeStretched(Child(rect), "BgNormal");
  MakeImage(normal, kTabNormal, true);
  auto* selected = MakeStretched(Child(rect), "BgSelected");
  MakeImage(selected, kTabSelected, true);
  button->bgNormal = normal;
  button->bgSelected = selected;
  // The icon sits in a holder so that its rise (a local move) starts from the holder's place.
  auto* holder = MakeRect(Child(rect), "IconHolder", {0.5f, 0.5f}, {0.0f, 20.0f}, {90.0f, 90.0f});
  auto* icon = MakeImage(MakeStretched(Child(holder), "Icon"), kGold, false);
  icon->SetSprite(engine::Resources::LoadSprite(iconSprite));
  button->icon = icon;
  button->label = MakeText(MakeRect(Child(rect), "Label", {0.5f, 0.0f}, {0.0f, 45.0f}, {500.0f, 60.0f}), label, 44.0f,
                           kPale);
  // Comes after the backgrounds, icon and label are assigned, so that the state is applied to a
  // button with all its parts. BuildMenuScene selects the starting tab afterwards.
  button->SetSelected(false);
  return button;
}

// The rune template is looked up by name, so it must be registered before the scene is built;
// without it the menu simply has no runes. Each stand carries the place, turn and scale, which
// leaves the rune instantiated under it free to keep its own local pose.
void MakeDecorativeRunes(engine::GameObject* root) {
  const engine::TemplateAsset* rune = engine::TemplateAsset::Find(ItemTemplates::kRuneVisuals);
  if (!rune) return;
  auto* holder = engine::GameObject::Create("Runes", root);
  for (const auto& place : kRunePlaces) {
    auto* stand = engine::GameObject::Create("RuneStand", holder);
    // The position is set in world space but the turn and scale are local; they fit together
    // because the root and the holder stay at the origin, unturned and unscaled.
    stand->GetTransform().SetPosition({place.x, place.y, 0.0f});
    stand->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, place.turn});
    stand->GetTransform().SetLocalScale(glm::vec3(kRuneScale));
    rune->Instantiate(stand);
  }
}

// The pointer that follows a held press, on a canvas above everything else.
void MakePointer(engine::GameObject* root) {
  // Sorting order 100 against the menu canvas's 0 keeps the pointer on top. The canvas is an
  // object of its own, while the controller that drives it sits on the scene root.
  auto* canvas = MakeCanvas("PointerCanvas", 100);
  // Anchored to the canvas's lower left corner with a centred pivot, so its anchored position is
  // simply the canvas point it is centred on, measured from that corner.
  auto* pointer = MakeRect(canvas, "Pointer", {0.0f, 0.0f}, {0.0f, 0.0f}, {90.0f, 90.0f});
  // Must not be a raycast target: it lies under the finger and would take the press from the
  // button below it.
  auto* image = MakeImage(pointer, {1.0f, 1.0f, 1.0f, 0.55f}, false);
  image->SetSprite(engine::Resources::LoadSprite("disc"));
  auto* controller = root->AddComponent<ShowPointerController>();
  controller->_pointerCanvas = canvas->GetComponent<Brackenkit::CanvasHelper>();
  controller->_pointer = pointer;
  auto* group = Child(pointer)->AddComponent<engine::CanvasGroup>();
  // Fully transparent at first, so no disc shows in the corner before the first press.
  group->SetAlpha(0.0f);
  controller->_pointerCanvasGroup = group;
}

}  // namespace

MenuController* BuildMenuScene() {
  auto* root = engine::GameObject::Create("Menu");
  auto* menu = root->AddComponent<MenuController>();
  menu->music = engine::Template<Brackenkit::SoundController>(engine::TemplateAsset::Find("MusicMain"));
  MakeDecorativeRunes(root);

  // The camera's night sky is the background, so the runes show through the canvas.
  auto* canvas = MakeCanvas("MenuCanvas", 0);
  auto* title = MakeText(MakeRect(canvas, "Title", {0.5f, 1.0f}, {0.0f, -230.0f}, {1000.0f, 170.0f}), "Glimmerfold",
                         130.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);
  MakeText(MakeRect(canvas, "Tagline", {0.5f, 1.0f}, {0.0f, -350.0f}, {1000.0f, 70.0f}), "Runes, hands and fights",
           44.0f, kMuted);

  auto* playPage = MakeTabPage(canvas, "PlayTab");
  MakeText(MakeRect(playPage, "ChapterCaption", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 70.0f}), "Next chapter",
           46.0f, kMuted);
  // Left empty here; the menu controller gets the text object to put the chapter's name in.
  auto* chapter = MakeText(MakeRect(playPage, "Chapter", {0.5f, 1.0f}, {0.0f, -230.0f}, {820.0f, 150.0f}), "", 76.0f,
                           kPale);
  chapter->SetFontStyle(engine::FontStyle::Bold);
  menu->chapterText = chapter;
  menu->playButton = MakeButton(playPage, "PlayButton", {0.5f, 0.0f}, {0.0f, 150.0f}, {600.0f, 170.0f}, "Play", 80.0f,
                                kGoButton, kDark);

  auto* settingsPage = MakeTabPage(canvas, "SettingsTab");
  auto* settingsTitle = MakeText(MakeRect(settingsPage, "Title", {0.5f, 1.0f}, {0.0f, -110.0f}, {800.0f, 110.0f}),
                                 "Settings", 72.0f, kGold);
  settingsTitle->SetFontStyle(engine::FontStyle::Bold);
  menu->toggleMusicButton = MakeToggle(settingsPage, "ToggleMusic", -280.0f, "Music");
  menu->toggleSFXButton = MakeToggle(settingsPage, "ToggleSfx", -450.0f, "Sound");
  // Switched off only after its toggles are built and wired. The play page stays active, which has
  // to agree with the tab selected below.
  settingsPage->SetActive(false);

  // The offset of 120 is half the height of 240, so the bar stands flush on the bottom edge.
  auto* bar = MakeRect(canvas, "TabBar", {0.5f, 0.0f}, {0.0f, 120.0f}, {1080.0f, 240.0f});
  MakeImage(bar, kBar, false);
  MenuTabButton* playTab = MakeTabButton(Child(bar), "PlayTabButton", 0.25f, "Play", "symbol_flame");
  MenuTabButton* settingsTab = MakeTabButton(Child(bar), "SettingsTabButton", 0.75f, "Settings", "gem");
  playTab->SetSelected(true);
  // Each item pairs the buttons of a tab with the pages it shows; a new tab needs both, and a
  // narrower share of the bar for every button.
  menu->tabs = {TabItem{{playTab}, {playPage}}, TabItem{{settingsTab}, {settingsPage}}};

  MakePointer(root);
  return menu;
}

}  // namespace Tessmor::Glimmerfold::scenes
