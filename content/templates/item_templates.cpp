#include "content/templates/item_templates.h"

#include <glm/vec4.hpp>

#include "content/scenes/scene_building.h"
#include "content/templates/template_building.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/box_collider.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/outline.h"
#include "game/play/items/hand_upgrade_rune_visuals.h"
#include "game/play/items/joker_visuals.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/items/shop_item_slot.h"
#include "game/rules/joker_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using Palette::kDark;
using Palette::kGold;
using Palette::kPale;
using scenes::MakeImage;
using scenes::MakeRect;
using scenes::MakeText;

// How far in front of its tile a face is drawn, so that it sorts before it.
constexpr float kFaceLift = -0.04f;

engine::MeshRenderer* MakeTile(engine::GameObject* parent, const char* name, vec3 size, vec4 color, float z = 0.0f) {
  return MakeMesh(parent, name, {0.0f, 0.0f, z}, size, color, engine::MeshShape::Box);
}

// White leaves the sprite's own colours unchanged. No sprite is set here; the joker's builder sets
// one at once, while the rune and the upgrade hand the image to their visuals component.
engine::Image* MakeIcon(engine::RectTransform* parent, const char* name, vec2 at, float size) {
  engine::Image* image = MakeImage(MakeRect(&parent->GetGameObject(), name, {0.5f, 0.5f}, at, {size, size}),
                                   vec4(1.0f), false);
  return image;
}

// The pickable item's common parts: collider, outline with its two looks, and the highlight transform,
// which holds what is drawn, at `drawScale` of the natural `size`. The highlight lifts the drawn part in
// units of that scale, so a card that a shop slot scales back to its natural size lifts as far as one
// drawn at it.
template <class Item>
Item* MakeItem(engine::GameObject* root, vec2 size, float drawScale = 1.0f) {
  auto* collider = root->AddComponent<engine::BoxCollider>();
  collider->SetSize({size.x * drawScale, size.y * drawScale, 0.1f * drawScale});
  auto* outline = root->AddComponent<engine::Outline>();
  auto* item = root->AddComponent<Item>();
  item->outline = outline;
  item->defaultProfile = {"Default", {0.05f, 0.04f, 0.1f, 0.0f}, 0.0f};
  item->highlightedProfile = {"Highlighted", {1.0f, 0.86f, 0.3f, 1.0f}, 6.0f};
  outline->SetProfiles({item->defaultProfile, item->highlightedProfile});
  outline->LoadProfile(item->defaultProfile);
  engine::GameObject* body = root;
  if (drawScale != 1.0f) {
    body = engine::GameObject::Create("Body", root);
    body->GetTransform().SetLocalScale(vec3(drawScale));
  }
  item->highlightTransform = &engine::GameObject::Create("Highlight", body)->GetTransform();
  return item;
}

engine::GameObject* BuildRuneVisuals(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(ItemTemplates::kRuneVisuals, parent);
  const vec2 size = ItemTemplates::kRuneSize;
  auto* visuals = MakeItem<RuneVisuals>(root, size);
  // A rune stands upright on the board, facing the camera, so its highlight lifts it towards the
  // camera rather than up the screen, where it would cover the rune in the row above: the highlight
  // moves along the tilt's up axis, which points at the camera, and the tile turns back to face it.
  auto* tilt = engine::GameObject::Create("Tilt", root);
  tilt->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
  // Passing false keeps the local pose, so the transform takes on the tilt. The 90 degrees of the
  // child below cancel the tilt's -90, leaving the tile upright.
  visuals->highlightTransform->SetParent(&tilt->GetTransform(), false);
  auto* upright = engine::GameObject::Create("Upright", &visuals->highlightTransform->GetGameObject());
  upright->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
  // A separate level for the idle sway, so that turning it disturbs neither the highlight's
  // movement nor the two cancelling turns above.
  auto* wobble = engine::GameObject::Create("Wobble", upright);
  visuals->autoRotation = &wobble->GetTransform();
  visuals->autoRotationAmount = 4.0f;
  visuals->autoRotationSpeed = 1.6f;
  MakeTile(wobble, "Rim", {size.x + 0.02f, size.y + 0.02f, 0.05f}, {0.55f, 0.5f, 0.68f, 1.0f}, 0.01f);
  visuals->renderer = MakeTile(wobble, "Tile", {size.x, size.y, 0.06f}, {0.16f, 0.14f, 0.26f, 1.0f});
  visuals->meshCollider = root->GetComponent<engine::BoxCollider>();
  engine::RectTransform* face = MakeWorldCanvas(wobble, "Face", {100.0f, 133.0f}, size.x, {0.0f, 0.0f, kFaceLift});
  // On a face 133 high, the rank covers -1 to 61 and the symbol -62 to -4 around the centre, so
  // they do not touch. Enlarging either one soon closes the gap of 3.
  visuals->rankImages = {MakeIcon(face, "Rank", {0.0f, 30.0f}, 62.0f)};
  visuals->symbolImages = {MakeIcon(face, "Symbol", {0.0f, -33.0f}, 58.0f)};
  engine::RectTransform* level = MakeRect(&face->GetGameObject(), "Level", {0.5f, 0.0f}, {0.0f, 8.0f}, {70.0f, 22.0f});
  MakeImage(level, kGold, false);
  auto* levelText = MakeText(scenes::MakeStretched(&level->GetGameObject(), "Text"), "LV. 1", 15.0f,
                             {0.12f, 0.08f, 0.16f, 1.0f});
  levelText->SetFontStyle(engine::FontStyle::Bold);
  visuals->levelTextContainer = level;
  visuals->levelText = levelText;
  // Starts hidden, with a sample text in it; it has to be switched on before a level can be seen.
  level->GetGameObject().SetActive(false);
  return root;
}

engine::GameObject* BuildJokerVisuals(const std::string& name, const JokerAsset& joker, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(name, parent);
  const vec2 size = ItemTemplates::kJokerSize;
  auto* visuals = MakeItem<JokerVisuals>(root, size, ItemTemplates::kCardScale);
  engine::GameObject* card = &visuals->highlightTransform->GetGameObject();
  MakeTile(card, "Trim", {size.x + ItemTemplates::kCardTrim, size.y + ItemTemplates::kCardTrim, 0.04f}, kGold, 0.01f);
  MakeTile(card, "Card", {size.x, size.y, 0.05f}, {0.28f, 0.16f, 0.4f, 1.0f});
  engine::RectTransform* face = MakeWorldCanvas(card, "Face", {100.0f, 133.0f}, size.x, {0.0f, 0.0f, kFaceLift});
  MakeImage(MakeRect(&face->GetGameObject(), "Glow", {0.5f, 0.5f}, {0.0f, 26.0f}, {76.0f, 76.0f}),
            {0.45f, 0.3f, 0.62f, 1.0f}, false)
      ->SetSprite(engine::Resources::LoadSprite("disc"));
  MakeIcon(face, "Icon", {0.0f, 26.0f}, 66.0f)->SetSprite(engine::Resources::LoadSprite(joker.icon));
  // The name takes the card's lower third, a word a line, so that it stays readable on the small cards
  // of the fight's row.
  auto* label = MakeText(MakeRect(&face->GetGameObject(), "Label", {0.5f, 0.0f}, {0.0f, 28.0f}, {96.0f, 48.0f}),
                         joker.label, 20.0f, kPale);
  label->SetFontStyle(engine::FontStyle::Bold);
  label->SetLineSpacing(0.9f);
  return root;
}

engine::GameObject* BuildHandUpgradeVisuals(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(ItemTemplates::kHandUpgradeRuneVisuals, parent);
  const vec2 size = ItemTemplates::kUpgradeSize;
  auto* visuals = MakeItem<HandUpgradeRuneVisuals>(root, size, ItemTemplates::kCardScale);
  // The shop turns upgrades about their vertical axis; the face is authored turned, so it looks out.
  auto* flip = engine::GameObject::Create("Flip", &visuals->highlightTransform->GetGameObject());
  flip->GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  MakeTile(flip, "Rim", {size.x + 0.02f, size.y + 0.02f, 0.05f}, {0.35f, 0.8f, 0.8f, 1.0f}, 0.01f);
  MakeTile(flip, "Tile", {size.x, size.y, 0.06f}, {0.1f, 0.24f, 0.3f, 1.0f});
  engine::RectTransform* face = MakeWorldCanvas(flip, "Face", {100.0f, 100.0f}, size.x, {0.0f, 0.0f, kFaceLift});
  auto* badge = MakeText(MakeRect(&face->GetGameObject(), "Badge", {0.5f, 1.0f}, {0.0f, -11.0f}, {96.0f, 18.0f}),
                         "+1 LEVEL", 12.0f, {0.55f, 1.0f, 0.9f, 1.0f});
  badge->SetFontStyle(engine::FontStyle::Bold);
  visuals->symbol = MakeIcon(face, "Icon", {0.0f, 4.0f}, 50.0f);
  // Small enough that the longest hand name ("Three of a Kind") stays on one line.
  auto* label = MakeText(MakeRect(&face->GetGameObject(), "Label", {0.5f, 0.0f}, {0.0f, 14.0f}, {98.0f, 24.0f}),
                         "", 10.5f, kPale);
  label->SetFontStyle(engine::FontStyle::Bold);
  visuals->label = label;
  return root;
}

engine::GameObject* BuildShopItemSlot(engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(ItemTemplates::kShopItemSlot, parent);
  auto* slot = root->AddComponent<ShopItemSlot>();
  auto* holder = engine::GameObject::Create("Holder", root);
  holder->GetTransform().SetLocalPosition({0.0f, 0.03f, 0.0f});
  holder->GetTransform().SetLocalScale(vec3(1.0f / ItemTemplates::kCardScale));
  slot->visualsContainer = &holder->GetTransform();
  engine::RectTransform* price = MakeWorldCanvas(root, "Price", {100.0f, 34.0f}, 0.36f, {0.0f, -0.3f, -0.05f});
  MakeImage(scenes::MakeStretched(&price->GetGameObject(), "Plate"), {0.1f, 0.08f, 0.16f, 0.95f}, false);
  MakeImage(MakeRect(&price->GetGameObject(), "Coin", {0.5f, 0.5f}, {-22.0f, 0.0f}, {24.0f, 24.0f}), kGold, false)
      ->SetSprite(engine::Resources::LoadSprite("disc"));
  auto* cost = MakeText(MakeRect(&price->GetGameObject(), "Cost", {0.5f, 0.5f}, {14.0f, 0.0f}, {50.0f, 30.0f}), "0",
                        24.0f, kGold);
  cost->SetFontStyle(engine::FontStyle::Bold);
  slot->ui = price;
  slot->costText = cost;
  return root;
}

}  // namespace

// The joker builders keep a pointer to their asset and read it at each build, so the database's
// assets must outlive the registered templates. The name is copied into the lambda, since the
// local string ends with its loop pass.
void RegisterItemTemplates(const engine::AssetDatabase& database) {
  engine::TemplateAsset::Register(ItemTemplates::kRuneVisuals, BuildRuneVisuals);
  engine::TemplateAsset::Register(ItemTemplates::kHandUpgradeRuneVisuals, BuildHandUpgradeVisuals);
  engine::TemplateAsset::Register(ItemTemplates::kShopItemSlot, BuildShopItemSlot);
  for (const JokerAsset* joker : database.All<JokerAsset>()) {
    const std::string name = joker->jokerVisuals.Name();
    // An asset without a visuals name gets no template, as there would be nothing to find it by.
    if (name.empty()) continue;
    engine::TemplateAsset::Register(
        name, [name, joker](engine::GameObject* parent) { return BuildJokerVisuals(name, *joker, parent); });
  }
}

}  // namespace Tessmor::Glimmerfold
