/*
 * Registers a template holding a hand and an attack button without the rest of a fight. The
 * builder makes the hand with BuildHand, puts a canvas with the button beside it under one root,
 * and gives the button to the hand's player controller.
 */
#include "content/templates/test_fight_template.h"

#include "content/scenes/scene_building.h"
#include "content/templates/board_templates.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "game/play/hand/player_controller.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold {

namespace {
const glm::vec4 kButtonColor{0.78f, 0.24f, 0.20f, 1.0f};
const glm::vec4 kLabelColor{1.0f, 0.95f, 0.85f, 1.0f};
}  // namespace

void RegisterTestFightTemplate(int32_t maxHandSize) {
  engine::TemplateAsset::Register(kTestFightTemplate, [maxHandSize](engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("TestFight", parent);
    HandParts hand = BuildHand(root, maxHandSize);
    auto* canvas = scenes::MakeCanvas("FightCanvas", 10);
    // MakeCanvas takes no parent, so the canvas has to be moved under the root to belong to the
    // object the builder returns.
    canvas->GetTransform().SetParent(&root->GetTransform(), false);
    auto* button = scenes::MakeRect(canvas, "AttackButton", {0.5f, 0.0f}, {0.0f, 110.0f}, {420.0f, 140.0f});
    scenes::MakeImage(button, kButtonColor);
    scenes::MakeText(scenes::MakeStretched(&button->GetGameObject(), "Label"), "Attack", 64.0f, kLabelColor);
    hand.playerController->attackButton = button->GetGameObject().AddComponent<Brackenkit::UiElement>();
    return root;
  });
}

}  // namespace Tessmor::Glimmerfold
