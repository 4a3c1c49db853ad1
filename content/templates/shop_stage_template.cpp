/*
 * Builds the shop stage as a tree of objects under one root and registers the function that does
 * so as a template. The root carries the ShopStage component, and the builder stores the
 * containers, popup and buttons in its fields as it makes them. World-space parts (stall, offer
 * rows, player spot) hang directly from the root, while the title, popup and buttons sit on a
 * screen canvas below it. The offer rows start empty: the component is given the slot template
 * instead of finished offers.
 */
#include "content/templates/shop_stage_template.h"

#include <glm/vec4.hpp>

#include "content/scenes/scene_building.h"
#include "content/templates/item_templates.h"
#include "content/templates/template_building.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/mesh_renderer.h"
#include "game/play/items/item_description_ui.h"
#include "game/play/stages/shop_stage.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {
namespace {

using glm::vec4;
using Palette::kDark;
using Palette::kGold;
using Palette::kPale;
using scenes::MakeImage;
using scenes::MakeRect;
using scenes::MakeText;

// The offers' containers scale the natural item sizes up for the stall.
constexpr float kOfferScale = 5.5f;
// The rows of offers, in world units. A selected offer grows and lifts (0.1 of its container, 0.55
// here): a joker then stays below the title, and a hand upgrade below the jokers' price tags. The
// upgrades' price tags stay above the description popup.
constexpr float kJokerRowY = 4.1f;
// Matches the centre of the UpgradeBoard quad in BuildStall, so moving the row means moving its
// board too.
constexpr float kUpgradeRowY = 0.1f;

// Forwards to MakeMesh with order before shape, the reverse of MakeMesh's own parameters, so that
// only the counter has to name a shape.
void Quad(engine::GameObject* parent, const char* name, glm::vec3 at, glm::vec3 size, vec4 color, int order,
          engine::MeshShape shape = engine::MeshShape::Quad) {
  MakeMesh(parent, name, at, size, color, shape, order);
}

// The stall behind the offers: a back board for each row, an awning and a counter.
void BuildStall(engine::GameObject* root) {
  auto* stall = engine::GameObject::Create("Stall", root);
  // The two boards meet without a gap at y = 2.0: this one spans 4.2 ± 2.2 and the next 0.1 ± 1.9.
  // Changing one height or centre needs a matching change in the other.
  Quad(stall, "JokerBoard", {0.0f, 4.2f, 2.0f}, {7.4f, 4.4f, 1.0f}, {0.2f, 0.13f, 0.1f, 1.0f}, -20);
  Quad(stall, "UpgradeBoard", {0.0f, 0.1f, 2.0f}, {7.4f, 3.8f, 1.0f}, {0.16f, 0.11f, 0.09f, 1.0f}, -20);
  // The awning carries the stall's title.
  for (int i = 0; i < 7; ++i)
    Quad(stall, "Awning", {-3.3f + 1.1f * float(i), 6.8f, 1.9f}, {1.1f, 0.62f, 1.0f},
         i % 2 ? vec4{0.36f, 0.09f, 0.12f, 1.0f} : vec4{0.52f, 0.13f, 0.16f, 1.0f}, -19);
  // Covers the lower edge of the upgrade board: it spans y from -2.025 to -1.675, and the board
  // ends at -1.8. Its order of -18 ranks it above the boards at -20 and the awning at -19.
  Quad(stall, "Counter", {0.0f, -1.85f, 1.0f}, {7.6f, 0.35f, 0.6f}, {0.45f, 0.3f, 0.18f, 1.0f}, -18,
       engine::MeshShape::Box);
}

// Makes the popup's rectangle first, then hangs the edge and the three texts from its object, so
// that moving the popup moves them all. The component sits on that same object and is returned
// with its rectangle, canvas group and texts already assigned.
ItemDescriptionUI* BuildDescription(engine::GameObject* canvas) {
  // Shares its bottom-centre anchor with the buttons but stands 300 units higher. Half the two
  // heights together is 125 + 60 = 185, which leaves 115 units between them.
  engine::RectTransform* rect = MakeRect(canvas, "Description", {0.5f, 0.0f}, {0.0f, 630.0f}, {900.0f, 250.0f});
  MakeImage(rect, {0.1f, 0.09f, 0.18f, 0.95f}, false);
  engine::GameObject* popup = &rect->GetGameObject();
  MakeImage(MakeRect(popup, "Edge", {0.5f, 1.0f}, {0.0f, -3.0f}, {900.0f, 6.0f}), kGold, false);
  auto* description = popup->AddComponent<ItemDescriptionUI>();
  description->rectTransform = rect;
  description->canvasGroup = popup->AddComponent<engine::CanvasGroup>();
  description->itemTypeText =
      MakeText(MakeRect(popup, "Type", {0.5f, 1.0f}, {0.0f, -36.0f}, {840.0f, 40.0f}), "", 30.0f, kGold);
  auto* label = MakeText(MakeRect(popup, "Label", {0.5f, 1.0f}, {0.0f, -86.0f}, {840.0f, 60.0f}), "", 50.0f, kPale);
  label->SetFontStyle(engine::FontStyle::Bold);
  description->itemLabelText = label;
  description->itemDescriptionText =
      MakeText(MakeRect(popup, "Text", {0.5f, 0.0f}, {0.0f, 62.0f}, {840.0f, 100.0f}), "", 36.0f, kPale);
  return description;
}

engine::GameObject* BuildShopStage(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(ShopStageTemplate::kName, parent);
  auto* shop = root->AddComponent<Stages::ShopStage>();
  BuildStall(root);
  auto* jokers = engine::GameObject::Create("Jokers", root);
  jokers->GetTransform().SetLocalPosition({0.0f, kJokerRowY, 0.0f});
  // The scale applies to what is placed inside the container, not to the container's own position,
  // which stays in stage units. A joker of natural size 0.36 x 0.48 therefore shows 1.98 x 2.64
  // units large.
  jokers->GetTransform().SetLocalScale(glm::vec3(kOfferScale));
  // The hand-upgrade row is named "Upgrades" in the tree but is stored in the component's
  // runesContainer field.
  auto* runes = engine::GameObject::Create("Upgrades", root);
  runes->GetTransform().SetLocalPosition({0.0f, kUpgradeRowY, 0.0f});
  runes->GetTransform().SetLocalScale(glm::vec3(kOfferScale));
  auto* spot = engine::GameObject::Create("PlayerSpot", root);
  spot->GetTransform().SetLocalPosition({-3.9f, -8.3f, 0.0f});
  shop->jokersContainer = &jokers->GetTransform();
  shop->runesContainer = &runes->GetTransform();
  shop->playerTargetPosition = &spot->GetTransform();
  // Looked up while the stage is being built, so RegisterItemTemplates has to have run by then for
  // the slot to be found.
  shop->slotPrefab = engine::TemplateAsset::Find(ItemTemplates::kShopItemSlot);

  engine::GameObject* canvas = MakeStageScreenCanvas(root, "ShopScreen");
  // Just below the level's top bar, on the awning.
  auto* title = MakeText(MakeRect(canvas, "Title", {0.5f, 1.0f}, {0.0f, -280.0f}, {900.0f, 70.0f}),
                         "The Smuggler's Stall", 52.0f, kGold);
  title->SetFontStyle(engine::FontStyle::Bold);
  shop->descriptionUI = BuildDescription(canvas);
  const vec4 buy{0.86f, 0.62f, 0.22f, 1.0f}, plain{0.3f, 0.24f, 0.52f, 1.0f};
  shop->buttonBuy =
      scenes::MakeButton(canvas, "BuyButton", {0.5f, 0.0f}, {-200.0f, 330.0f}, {340.0f, 120.0f}, "Buy", 52.0f, buy, kDark);
  // Takes exactly the same rectangle as the buy button, so the two are only usable one at a time;
  // nothing here hides either of them.
  shop->buttonSell = scenes::MakeButton(canvas, "SellButton", {0.5f, 0.0f}, {-200.0f, 330.0f}, {340.0f, 120.0f},
                                        "Sell", 52.0f, plain, kPale);
  shop->buttonContinue = scenes::MakeButton(canvas, "ContinueButton", {0.5f, 0.0f}, {200.0f, 330.0f},
                                            {340.0f, 120.0f}, "Continue", 52.0f, plain, kPale);
  return root;
}

}  // namespace

const engine::TemplateAsset* RegisterShopStageTemplate() {
  return engine::TemplateAsset::Register(ShopStageTemplate::kName, BuildShopStage);
}

}  // namespace Tessmor::Glimmerfold
