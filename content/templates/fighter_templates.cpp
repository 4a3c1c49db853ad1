/*
 * Turns tables of coloured discs and boxes into templates for fighters, level backdrops and the
 * hit spark, and builds the stats panel. A fighter starts as plain data, which BuildFighter
 * expands into a root, a "Model" child with the one animator, and the drawn parts, some of them
 * under a turning "Weapon" pivot. Each drawn part gets a FighterPart that points at that animator
 * and holds tracks with the same clip names and lengths as the body clips, so the two sets must be
 * changed together. RegisterFighterTemplates must run before a fighter is built, because
 * BuildFighter looks the hit spark up by name.
 */
#include "content/templates/fighter_templates.h"

#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "content/scenes/scene_building.h"
#include "content/templates/template_building.h"
#include "engine/assets/resources.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/animation_curve.h"
#include "engine/world/animator.h"
#include "engine/world/camera_impulse_source.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/sprite_renderer.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/fighter_part.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/fighters/haptics_controller.h"
#include "game/play/fighters/impulse_controller.h"
#include "game/play/fighters/play_clip_on_enable.h"
#include "game/play/fighters/simple_enemy.h"
#include "game/play/fighters/timed_deactivation.h"

namespace Tessmor::Glimmerfold {
namespace {

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::PoseChannel;
using glm::vec2;
using glm::vec4;

// The disc sprite is 128 pixels at 100 pixels per unit.
constexpr float kDiscUnits = 1.28f;

// Picks the renderer in MakePart: a disc is a scaled sprite, a box is a mesh with a fixed depth of
// 0.3.
enum class Shape { Disc, Box };

// One drawn part of a fighter, in the fighter's own units (about 2.5 tall, facing +x).
struct Part {
  const char* name;
  Shape shape;
  // The part's centre, x forward and y up. Weapon parts are given in the fighter's units too, not
  // from the pivot; MakePart subtracts the pivot.
  vec2 at;
  vec2 size;
  vec4 color;
  // Degrees about z, authored for a figure that looks right; MakePart negates it for one that
  // looks left.
  float turn = 0.0f;
  // Parts of the weapon swing with it in the attack.
  bool weapon = false;
};

// The full recipe of one figure, always drawn as if it looked right. It holds its data by value,
// so a registered builder can keep its own copy.
struct Fighter {
  // Both the key the template is registered under and the name of the built root object.
  std::string templateName;
  std::string characterName;
  // +1 looks right (the player), -1 looks left (the enemies).
  float facing;
  float scale;
  // Where the weapon turns, in the fighter's units (before facing).
  vec2 weaponPivot;
  // Listed from back to front: the place in the list becomes the drawing layer, so moving an entry
  // changes what covers what.
  std::vector<Part> parts;
};

// Builds a curve from (time, value) pairs and leaves the other two fields of each keyframe at
// zero. Callers list the times in rising order, from 0 to the length of the clip the curve belongs
// to.
AnimationCurve Keys(std::initializer_list<std::pair<float, float>> keys) {
  std::vector<engine::Keyframe> frames;
  for (auto [time, value] : keys) frames.push_back({time, value, 0.0f, 0.0f});
  return AnimationCurve(std::move(frames));
}

// The model's four clips: a breathing idle, a lunge, a recoil and a fall that holds.
void AddBodyClips(engine::Animator& animator, float facing) {
  // Height and stretch peak together at 0.8, and the last keys equal the first, so the loop closes
  // without a jump.
  AnimationClip idle(FighterTemplates::kIdle, 1.6f, true);
  idle.SetCurve(PoseChannel::PositionY, Keys({{0.0f, 0.0f}, {0.8f, 0.08f}, {1.6f, 0.0f}}));
  idle.SetCurve(PoseChannel::ScaleY, Keys({{0.0f, 1.0f}, {0.8f, 1.035f}, {1.6f, 1.0f}}));
  animator.AddClip(idle);

  // Sideways values are multiplied by `facing`, so one set of numbers serves both sides. The
  // player draws back to x = -0.25 and lunges to +0.7; an enemy, with facing -1, goes to +0.25 and
  // then -0.7. Shift and turn share their key times, which keeps the wind-up and the lunge in
  // step.
  AnimationClip attack(FighterTemplates::kAttack, 0.5f);
  attack.SetCurve(PoseChannel::PositionX, Keys({{0.0f, 0.0f}, {0.15f, -0.25f * facing}, {0.25f, 0.7f * facing},
                                                {0.5f, 0.0f}}));
  attack.SetCurve(PoseChannel::RotationZ, Keys({{0.0f, 0.0f}, {0.15f, 8.0f * facing}, {0.25f, -12.0f * facing},
                                                {0.5f, 0.0f}}));
  animator.AddClip(attack);

  // The recoil goes against `facing`, away from the opponent. The squash nearly keeps the drawn
  // area: 1.12 wide by 0.88 high is about 0.99 of the original.
  AnimationClip hit(FighterTemplates::kHit, 0.35f);
  hit.SetCurve(PoseChannel::PositionX, Keys({{0.0f, 0.0f}, {0.08f, -0.35f * facing}, {0.35f, 0.0f}}));
  hit.SetCurve(PoseChannel::ScaleX, Keys({{0.0f, 1.0f}, {0.08f, 1.12f}, {0.35f, 1.0f}}));
  hit.SetCurve(PoseChannel::ScaleY, Keys({{0.0f, 1.0f}, {0.08f, 0.88f}, {0.35f, 1.0f}}));
  animator.AddClip(hit);

  // Unlike the other clips, the last keys do not return to rest, so the final pose is the fallen
  // one: turned 82 degrees backwards, lowered by 0.7 and pushed back by 0.5.
  AnimationClip death(FighterTemplates::kDeath, 0.8f);
  death.SetCurve(PoseChannel::RotationZ, Keys({{0.0f, 0.0f}, {0.8f, 82.0f * facing}}));
  death.SetCurve(PoseChannel::PositionY, Keys({{0.0f, 0.0f}, {0.8f, -0.7f}}));
  death.SetCurve(PoseChannel::PositionX, Keys({{0.0f, 0.0f}, {0.8f, -0.5f * facing}}));
  animator.AddClip(death);
}

// A part's tint in the hit (a red flash) and in the death (greyed and faded), and no tint otherwise.
void AddTintTracks(FighterPart& part, vec4 color) {
  // Name and length repeat those of the body's hit clip in AddBodyClips. Tint keys are whole
  // colours rather than factors, so the flash starts from the part's own colour and comes back to
  // it.
  FighterPart::Track hit{AnimationClip(FighterTemplates::kHit, 0.35f), {}};
  const vec4 flash{1.0f, 0.3f, 0.3f, color.a};
  // Stops before the alpha channel, so the hit track has no alpha keys.
  for (int c = 0; c < 3; ++c) hit.tint[c] = Keys({{0.0f, color[c]}, {0.06f, flash[c]}, {0.35f, color[c]}});
  part.AddTrack(std::move(hit));
  FighterPart::Track death{AnimationClip(FighterTemplates::kDeath, 0.8f), {}};
  // The average of the three channels, darkened to 45%. For kWhite that is (0.97 + 0.97 + 1.0) / 3
  // = 0.98, times 0.45 = 0.441 in each channel, so brighter parts still end up lighter than dark
  // ones.
  const float grey = (color.r + color.g + color.b) / 3.0f * 0.45f;
  for (int c = 0; c < 3; ++c) death.tint[c] = Keys({{0.0f, color[c]}, {0.8f, grey}});
  // Fades to 70% of the part's own alpha, not to a fixed value: the slime's body goes from 0.95 to
  // 0.665, and see-through parts stay fainter than solid ones.
  death.tint[3] = Keys({{0.0f, color.a}, {0.8f, color.a * 0.7f}});
  part.AddTrack(std::move(death));
}

// `origin` is where `parent` stands in the fighter's units: (0, 0) for the model, the weapon pivot
// for the weapon. It has to match the parent, or the part lands in the wrong place.
engine::GameObject* MakePart(engine::GameObject* parent, const Part& part, float facing, vec2 origin, int layer,
                             engine::Animator* animator) {
  auto* object = engine::GameObject::Create(part.name, parent);
  // Makes the position relative to the parent, then mirrors x. The hound's snout at (1.3, -0.15)
  // with the pivot (0.9, -0.1) and facing -1 gets x = (1.3 - 0.9) * -1 = -0.4 and y = -0.05. The
  // camera looks along +z, so the small negative z brings later parts nearer, in agreement with
  // the sorting order.
  object->GetTransform().SetLocalPosition(
      {(part.at.x - origin.x) * facing, part.at.y - origin.y, -0.01f * float(layer)});
  // Mirroring a shape also reverses its turn: the hound's tail, authored at 35 degrees, is set to
  // -35.
  object->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, part.turn * facing});
  engine::WorldRenderer* renderer = nullptr;
  if (part.shape == Shape::Disc) {
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Resources::LoadSprite("disc"));
    // The sprite has a size of its own, so the wanted size is divided by it: a head 0.72 wide gets
    // the scale 0.72 / 1.28 = 0.5625.
    object->GetTransform().SetLocalScale({part.size.x / kDiscUnits, part.size.y / kDiscUnits, 1.0f});
    renderer = sprite;
  } else {
    auto* mesh = object->AddComponent<engine::MeshRenderer>();
    mesh->SetShape(engine::MeshShape::Box);
    object->GetTransform().SetLocalScale({part.size.x, part.size.y, 0.3f});
    renderer = mesh;
  }
  renderer->SetColor(part.color);
  renderer->SetSortingOrder(layer);
  // Each part needs its own FighterPart because its tint tracks are made from its own colour,
  // while the animator is shared by the whole figure.
  auto* tint = object->AddComponent<FighterPart>();
  tint->animator = animator;
  tint->renderer = renderer;
  AddTintTracks(*tint, part.color);
  return object;
}

// The clips write positions close to zero, so they play on the "Model" child; on the root they
// would overwrite the place the fighter is given in its parent.
engine::GameObject* BuildFighter(const Fighter& spec, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(spec.templateName, parent);
  auto* model = engine::GameObject::Create("Model", root);
  model->GetTransform().SetLocalScale(glm::vec3(spec.scale));
  auto* animator = model->AddComponent<engine::Animator>();
  AddBodyClips(*animator, spec.facing);

  // Made even when no part is marked as a weapon, as for the Gate Slime; the swing then turns an
  // empty object and only the body's lunge shows.
  auto* weapon = engine::GameObject::Create("Weapon", model);
  weapon->GetTransform().SetLocalPosition({spec.weaponPivot.x * spec.facing, spec.weaponPivot.y, 0.0f});
  auto* swing = weapon->AddComponent<FighterPart>();
  swing->animator = animator;
  // Shares the name and length of the body's attack clip. The weapon is drawn back 35 degrees and
  // swept to -75, a turn of 110 degrees, and reaches the end at 0.27, just after the body's
  // furthest point at 0.25. As a child of the model it also takes the body's own lean.
  FighterPart::Track strike{AnimationClip(FighterTemplates::kAttack, 0.5f), {}};
  strike.motion.SetCurve(PoseChannel::RotationZ, Keys({{0.0f, 0.0f}, {0.15f, 35.0f * spec.facing},
                                                      {0.27f, -75.0f * spec.facing}, {0.5f, 0.0f}}));
  swing->AddTrack(std::move(strike));

  // One count runs over body and weapon parts alike, so the list order also decides whether a
  // weapon lies before or behind the body. It is raised before use, so the first part gets layer
  // 1.
  int layer = 0;
  for (const Part& part : spec.parts) {
    ++layer;
    if (part.weapon)
      MakePart(weapon, part, spec.facing, spec.weaponPivot, layer, animator);
    else
      MakePart(model, part, spec.facing, {0.0f, 0.0f}, layer, animator);
  }

  auto* entity = root->AddComponent<GameEntity>();
  entity->clipPlayer = animator;
  // These names must be those of the clips that AddBodyClips put on the same animator.
  entity->idleAnim = {FighterTemplates::kIdle, 0.15f};
  entity->attackAnim = {FighterTemplates::kAttack, 0.05f};
  entity->hitAnim = {FighterTemplates::kHit, 0.03f};
  entity->deathAnim = {FighterTemplates::kDeath, 0.1f};
  entity->characterName = spec.characterName;
  // Looked up when a fighter is built, not when its template is registered, so the spark's
  // template must exist by then.
  entity->hitPrefab = engine::TemplateAsset::Find(FighterTemplates::kHitEffect);
  return root;
}

constexpr vec4 kSkin{0.96f, 0.80f, 0.64f, 1.0f};
constexpr vec4 kInk{0.08f, 0.07f, 0.12f, 1.0f};
constexpr vec4 kWhite{0.97f, 0.97f, 1.0f, 1.0f};
constexpr vec4 kSteel{0.78f, 0.82f, 0.88f, 1.0f};
constexpr vec4 kGold{0.96f, 0.78f, 0.25f, 1.0f};

// The player's figure and the only one with facing +1. The pivot lies between the guard and the
// middle of the hilt, so the sword turns about the hand. The legs end at -1.0 - 0.275 = -1.275,
// and the other figures stand on nearly the same line before their scale.
Fighter Delver() {
  const vec4 tunic{0.22f, 0.45f, 0.88f, 1.0f}, leather{0.45f, 0.28f, 0.16f, 1.0f}, shield{0.72f, 0.22f, 0.2f, 1.0f};
  return {FighterTemplates::kPlayerCharacter, "Delver", 1.0f, 1.0f, {0.62f, -0.25f},
          {{"LegBack", Shape::Box, {-0.22f, -1.0f}, {0.26f, 0.55f}, leather},
           {"LegFront", Shape::Box, {0.2f, -1.0f}, {0.26f, 0.55f}, leather},
           {"Body", Shape::Box, {0.0f, -0.3f}, {0.9f, 0.95f}, tunic},
           {"Belt", Shape::Box, {0.0f, -0.66f}, {0.94f, 0.13f}, leather},
           {"Head", Shape::Disc, {0.02f, 0.5f}, {0.72f, 0.72f}, kSkin},
           {"Helmet", Shape::Box, {0.0f, 0.78f}, {0.8f, 0.3f}, kSteel},
           {"Eye", Shape::Disc, {0.2f, 0.5f}, {0.12f, 0.14f}, kInk},
           {"Shield", Shape::Disc, {-0.55f, -0.3f}, {0.8f, 0.8f}, shield},
           {"ShieldBoss", Shape::Disc, {-0.55f, -0.3f}, {0.26f, 0.26f}, kGold},
           {"Blade", Shape::Box, {0.62f, 0.45f}, {0.14f, 1.25f}, kSteel, 0.0f, true},
           {"Guard", Shape::Box, {0.62f, -0.18f}, {0.46f, 0.1f}, kGold, 0.0f, true},
           {"Hilt", Shape::Box, {0.62f, -0.33f}, {0.1f, 0.24f}, leather, 0.0f, true}}};
}

// Has no weapon parts, so its pivot moves nothing that is drawn. Eyes, pupils and mouth sit
// towards +x, which after mirroring turns the face to the player.
Fighter GateSlime() {
  const vec4 slime{0.36f, 0.82f, 0.42f, 0.95f}, shine{0.7f, 0.98f, 0.72f, 0.9f};
  return {"EnemyGateSlime", "Gate Slime", -1.0f, 1.0f, {0.0f, -0.3f},
          {{"Body", Shape::Disc, {0.0f, -0.55f}, {2.0f, 1.45f}, slime},
           {"Shine", Shape::Disc, {-0.45f, -0.1f}, {0.45f, 0.3f}, shine},
           {"EyeBack", Shape::Disc, {-0.1f, -0.35f}, {0.42f, 0.46f}, kWhite},
           {"EyeFront", Shape::Disc, {0.42f, -0.35f}, {0.42f, 0.46f}, kWhite},
           {"PupilBack", Shape::Disc, {0.0f, -0.38f}, {0.17f, 0.2f}, kInk},
           {"PupilFront", Shape::Disc, {0.52f, -0.38f}, {0.17f, 0.2f}, kInk},
           {"Mouth", Shape::Box, {0.2f, -0.8f}, {0.5f, 0.08f}, {0.15f, 0.4f, 0.2f, 1.0f}}}};
}

// Head, snout and eye are the weapon parts and the pivot lies inside the head, so the attack swing
// becomes a snap of the jaws.
Fighter RootHound() {
  const vec4 bark{0.5f, 0.33f, 0.18f, 1.0f}, dark{0.33f, 0.2f, 0.1f, 1.0f}, glow{0.6f, 1.0f, 0.35f, 1.0f};
  return {"EnemyRootHound", "Root Hound", -1.0f, 1.0f, {0.9f, -0.1f},
          {{"LegBackA", Shape::Box, {-0.55f, -1.0f}, {0.2f, 0.6f}, dark},
           {"LegBackB", Shape::Box, {0.45f, -1.0f}, {0.2f, 0.6f}, dark},
           {"Tail", Shape::Box, {-1.0f, -0.2f}, {0.6f, 0.14f}, dark, 35.0f},
           {"Body", Shape::Box, {0.0f, -0.45f}, {1.6f, 0.72f}, bark},
           {"LegFrontA", Shape::Box, {-0.35f, -1.05f}, {0.2f, 0.55f}, bark},
           {"LegFrontB", Shape::Box, {0.65f, -1.05f}, {0.2f, 0.55f}, bark},
           {"Ear", Shape::Box, {0.7f, 0.35f}, {0.16f, 0.4f}, dark, -20.0f},
           {"Head", Shape::Box, {0.9f, -0.05f}, {0.72f, 0.6f}, bark, 0.0f, true},
           {"Snout", Shape::Box, {1.3f, -0.15f}, {0.4f, 0.3f}, dark, 0.0f, true},
           {"Eye", Shape::Disc, {1.05f, 0.05f}, {0.16f, 0.16f}, glow, 0.0f, true},
           {"Moss", Shape::Disc, {-0.2f, -0.1f}, {0.6f, 0.3f}, {0.3f, 0.6f, 0.25f, 1.0f}}}};
}

// The arm spans y from -0.45 to 0.35 and turns about a point in its upper half, so the fist below
// makes the larger arc. The fist comes before the arm in the list, so the arm is drawn over it.
Fighter MossGolem() {
  const vec4 stone{0.52f, 0.55f, 0.52f, 1.0f}, moss{0.33f, 0.62f, 0.28f, 1.0f}, glow{1.0f, 0.9f, 0.35f, 1.0f};
  return {"EnemyMossGolem", "Moss Golem", -1.0f, 1.1f, {0.8f, 0.0f},
          {{"LegBack", Shape::Box, {-0.35f, -1.05f}, {0.4f, 0.5f}, stone},
           {"LegFront", Shape::Box, {0.35f, -1.05f}, {0.4f, 0.5f}, stone},
           {"ArmBack", Shape::Box, {-0.85f, -0.35f}, {0.38f, 1.1f}, stone},
           {"Torso", Shape::Box, {0.0f, -0.3f}, {1.4f, 1.2f}, stone},
           {"MossBack", Shape::Disc, {-0.3f, 0.15f}, {0.9f, 0.4f}, moss},
           {"Head", Shape::Box, {0.1f, 0.6f}, {0.8f, 0.6f}, stone},
           {"MossTop", Shape::Disc, {0.05f, 0.88f}, {0.8f, 0.25f}, moss},
           {"Eye", Shape::Box, {0.3f, 0.6f}, {0.3f, 0.1f}, glow},
           {"Fist", Shape::Box, {0.85f, -0.55f}, {0.5f, 0.5f}, stone, 0.0f, true},
           {"Arm", Shape::Box, {0.85f, -0.05f}, {0.38f, 0.8f}, stone, 0.0f, true}}};
}

// The pivot is near the lower end of the fork's shaft, which spans y from -0.45 to 0.65, so the
// tine, 1.05 above the pivot, sweeps a wide arc.
Fighter CinderImp() {
  const vec4 ember{0.9f, 0.28f, 0.15f, 1.0f}, wing{0.6f, 0.16f, 0.12f, 1.0f}, eye{1.0f, 0.9f, 0.2f, 1.0f},
      horn{0.92f, 0.86f, 0.7f, 1.0f};
  return {"EnemyCinderImp", "Cinder Imp", -1.0f, 0.95f, {0.6f, -0.4f},
          {{"WingBack", Shape::Box, {-0.55f, 0.1f}, {0.9f, 0.3f}, wing, 30.0f},
           {"WingFront", Shape::Box, {-0.45f, -0.1f}, {0.9f, 0.3f}, wing, -15.0f},
           {"Tail", Shape::Box, {-0.6f, -0.85f}, {0.6f, 0.1f}, ember, -25.0f},
           {"Body", Shape::Disc, {0.0f, -0.45f}, {1.05f, 1.15f}, ember},
           {"HornBack", Shape::Box, {-0.2f, 0.3f}, {0.12f, 0.4f}, horn, 20.0f},
           {"HornFront", Shape::Box, {0.25f, 0.3f}, {0.12f, 0.4f}, horn, -20.0f},
           {"EyeBack", Shape::Disc, {0.05f, -0.2f}, {0.2f, 0.24f}, eye},
           {"EyeFront", Shape::Disc, {0.35f, -0.2f}, {0.2f, 0.24f}, eye},
           {"Grin", Shape::Box, {0.22f, -0.6f}, {0.4f, 0.07f}, kInk},
           {"Fork", Shape::Box, {0.6f, 0.1f}, {0.08f, 1.1f}, horn, 0.0f, true},
           {"Tine", Shape::Box, {0.6f, 0.65f}, {0.3f, 0.08f}, horn, 0.0f, true}}};
}

// Shared by the Ash Knight and the Ash King. `crowned` changes the cape's colour and the headgear;
// body, sword and pivot are the same, so an edit here changes both enemies.
Fighter Knight(const char* templateName, const char* characterName, float scale, bool crowned) {
  const vec4 armour{0.3f, 0.3f, 0.34f, 1.0f}, dark{0.18f, 0.18f, 0.2f, 1.0f}, plume{0.85f, 0.2f, 0.18f, 1.0f},
      slit{1.0f, 0.55f, 0.15f, 1.0f};
  Fighter f{templateName, characterName, -1.0f, scale, {0.7f, -0.3f},
            {{"Cape", Shape::Box, {-0.3f, -0.35f}, {0.8f, 1.3f}, crowned ? plume : dark, -6.0f},
             {"LegBack", Shape::Box, {-0.22f, -1.02f}, {0.3f, 0.55f}, dark},
             {"LegFront", Shape::Box, {0.22f, -1.02f}, {0.3f, 0.55f}, dark},
             {"Body", Shape::Box, {0.0f, -0.3f}, {1.0f, 1.0f}, armour},
             {"Pauldron", Shape::Disc, {-0.2f, 0.05f}, {0.6f, 0.45f}, dark},
             {"Helm", Shape::Box, {0.05f, 0.55f}, {0.7f, 0.7f}, armour},
             {"Visor", Shape::Box, {0.25f, 0.58f}, {0.4f, 0.09f}, slit},
             {"Blade", Shape::Box, {0.7f, 0.55f}, {0.2f, 1.6f}, {0.55f, 0.55f, 0.6f, 1.0f}, 0.0f, true},
             {"Guard", Shape::Box, {0.7f, -0.25f}, {0.55f, 0.12f}, dark, 0.0f, true}}};
  // Appended after the nine common parts, so the headgear is drawn over the helm. The jewel has
  // the same centre as the crown and must follow it, or the crown would cover it.
  if (crowned) {
    f.parts.push_back({"Crown", Shape::Box, {0.05f, 1.0f}, {0.7f, 0.22f}, kGold});
    f.parts.push_back({"CrownJewel", Shape::Disc, {0.05f, 1.0f}, {0.16f, 0.16f}, plume});
  } else {
    f.parts.push_back({"Plume", Shape::Disc, {-0.1f, 1.0f}, {0.55f, 0.35f}, plume});
  }
  return f;
}

// The bell's centre is 0.25 below the pivot and most of the rope is above it, so in the swing the
// two move in opposite directions.
Fighter BellKeeper() {
  const vec4 robe{0.45f, 0.25f, 0.6f, 1.0f}, hood{0.32f, 0.16f, 0.45f, 1.0f}, face{0.12f, 0.08f, 0.18f, 1.0f};
  return {"EnemyBellKeeper", "Bell Keeper", -1.0f, 1.0f, {0.7f, -0.1f},
          {{"Robe", Shape::Box, {0.0f, -0.55f}, {1.2f, 1.3f}, robe},
           {"Hem", Shape::Box, {0.0f, -1.15f}, {1.35f, 0.2f}, hood},
           {"Hood", Shape::Disc, {0.0f, 0.35f}, {0.9f, 0.9f}, hood},
           {"Face", Shape::Disc, {0.12f, 0.3f}, {0.55f, 0.55f}, face},
           {"EyeBack", Shape::Disc, {0.02f, 0.35f}, {0.1f, 0.1f}, kGold},
           {"EyeFront", Shape::Disc, {0.25f, 0.35f}, {0.1f, 0.1f}, kGold},
           {"Rope", Shape::Box, {0.7f, 0.15f}, {0.06f, 0.6f}, {0.6f, 0.45f, 0.3f, 1.0f}, 0.0f, true},
           {"Bell", Shape::Disc, {0.7f, -0.35f}, {0.6f, 0.65f}, kGold, 0.0f, true},
           {"Clapper", Shape::Disc, {0.7f, -0.62f}, {0.16f, 0.16f}, {0.55f, 0.4f, 0.1f, 1.0f}, 0.0f, true}}};
}

// Body, head and hand are see-through, so overlaps show and the order of the list matters even
// where nothing is fully covered. In the death `mist` fades further, from 0.78 to 0.546.
Fighter ChoirWraith() {
  const vec4 mist{0.7f, 0.85f, 1.0f, 0.78f}, deep{0.45f, 0.6f, 0.9f, 0.7f};
  return {"EnemyChoirWraith", "Choir Wraith", -1.0f, 1.0f, {0.6f, -0.2f},
          {{"Tail", Shape::Disc, {-0.15f, -1.0f}, {0.6f, 0.5f}, deep},
           {"Body", Shape::Disc, {0.0f, -0.45f}, {1.1f, 1.4f}, mist},
           {"Head", Shape::Disc, {0.05f, 0.4f}, {0.9f, 0.95f}, mist},
           {"EyeBack", Shape::Disc, {-0.08f, 0.5f}, {0.2f, 0.28f}, kInk},
           {"EyeFront", Shape::Disc, {0.26f, 0.5f}, {0.2f, 0.28f}, kInk},
           {"Mouth", Shape::Disc, {0.1f, 0.12f}, {0.24f, 0.34f}, kInk},
           {"Hand", Shape::Disc, {0.6f, -0.3f}, {0.35f, 0.35f}, mist, 0.0f, true}}};
}

// The tutorial's enemy: a straw dummy on a post. Its sack and head stand in the two units above its
// feet line's pivot, where the tutorial cuts the mask's hole.
Fighter TrainingDummy() {
  // The head reaches 1.5 + 0.4 = 1.9 above the origin. With the fight stage's fighters at y = 1.0
  // its top is at 2.9, so a taller dummy has to be checked against the scoring panel above. The
  // paddle spans y from 0.5 to 1.2 and turns about a point just below its lower end.
  const vec4 wood{0.55f, 0.36f, 0.2f, 1.0f}, dark{0.36f, 0.22f, 0.12f, 1.0f}, straw{0.9f, 0.78f, 0.42f, 1.0f},
      rope{0.7f, 0.52f, 0.3f, 1.0f};
  return {"EnemyTrainingDummy", "Training Dummy", -1.0f, 1.0f, {0.8f, 0.45f},
          {{"Base", Shape::Box, {0.0f, -1.2f}, {0.9f, 0.14f}, dark},
           {"Post", Shape::Box, {0.0f, -0.55f}, {0.18f, 1.4f}, wood},
           {"Arms", Shape::Box, {0.0f, 0.65f}, {1.8f, 0.16f}, wood},
           {"Sack", Shape::Disc, {0.0f, 0.55f}, {1.2f, 1.3f}, straw},
           {"Belt", Shape::Box, {0.0f, 0.2f}, {1.0f, 0.1f}, rope},
           {"Head", Shape::Disc, {0.0f, 1.5f}, {0.8f, 0.8f}, straw},
           {"EyeBack", Shape::Disc, {-0.08f, 1.56f}, {0.12f, 0.12f}, kInk},
           {"EyeFront", Shape::Disc, {0.2f, 1.56f}, {0.12f, 0.12f}, kInk},
           {"Stitches", Shape::Box, {0.06f, 1.33f}, {0.32f, 0.05f}, kInk},
           {"Paddle", Shape::Box, {0.8f, 0.85f}, {0.16f, 0.7f}, wood, 0.0f, true}}};
}

// The one list behind both EnemyNames and the registration, so an enemy added here appears in
// both, in this order. The player's figure is left out and registered separately. Each call builds
// the list anew.
std::vector<Fighter> Enemies() {
  return {TrainingDummy(), GateSlime(),  RootHound(),   MossGolem(),
          CinderImp(),  Knight("EnemyAshKnight", "Ash Knight", 1.0f, false),
          BellKeeper(), ChoirWraith(), Knight("EnemyAshKing", "Ash King", 1.2f, true)};
}

// A level's surroundings: a wall, a floor and pillars in the level's colours, and a wisp drifting above.
struct Environment {
  const char* name;
  vec4 wall;
  vec4 floor;
  // Also the colour of the arch that joins the pillars.
  vec4 pillar;
  vec4 wisp;
};

// Feeds both EnvironmentNames and the registration, so a new row needs no other change here.
const Environment kEnvironments[] = {
    {"EnvironmentSunkenGate", {0.1f, 0.2f, 0.28f, 1}, {0.14f, 0.3f, 0.34f, 1}, {0.2f, 0.32f, 0.4f, 1},
     {0.5f, 0.9f, 1.0f, 0.8f}},
    {"EnvironmentMossyHalls", {0.12f, 0.2f, 0.13f, 1}, {0.2f, 0.32f, 0.18f, 1}, {0.26f, 0.36f, 0.24f, 1},
     {0.7f, 1.0f, 0.5f, 0.8f}},
    {"EnvironmentEmberVaults", {0.22f, 0.1f, 0.08f, 1}, {0.34f, 0.16f, 0.1f, 1}, {0.4f, 0.2f, 0.14f, 1},
     {1.0f, 0.6f, 0.2f, 0.85f}},
    {"EnvironmentDrownedChoir", {0.12f, 0.12f, 0.26f, 1}, {0.16f, 0.18f, 0.36f, 1}, {0.24f, 0.24f, 0.44f, 1},
     {0.8f, 0.8f, 1.0f, 0.8f}},
    {"EnvironmentCrownOfAsh", {0.16f, 0.14f, 0.15f, 1}, {0.26f, 0.22f, 0.22f, 1}, {0.34f, 0.3f, 0.3f, 1},
     {1.0f, 0.85f, 0.4f, 0.85f}},
};

// Layers the backdrop by depth and sorting order together: wall (5.0, -30), floor (4.9, -29),
// pillars and arch (4.8, -28), wisp (4.5, -27). The orders are negative so that the fighters,
// whose layers start at 1, are drawn in front.
engine::GameObject* BuildEnvironment(const Environment& look, engine::GameObject* parent) {
  auto* root = engine::GameObject::Create(look.name, parent);
  auto box = [&](const char* name, glm::vec3 at, glm::vec3 size, vec4 color, int order) {
    MakeMesh(root, name, at, size, color, engine::MeshShape::Quad, order);
  };
  // The floor comes up to the fighters' feet; the joker row and the board lie on it.
  box("Wall", {0.0f, 1.0f, 5.0f}, {12.0f, 17.6f, 1.0f}, look.wall, -30);
  // Covers y from -9.9 to -0.5. It overlaps the wall, which ends at -7.8, so no gap opens between
  // them.
  box("Floor", {0.0f, -5.2f, 4.9f}, {12.0f, 9.4f, 1.0f}, look.floor, -29);
  // Each pillar spans y from -0.9 to 7.5, so its foot overlaps the floor by 0.4.
  for (float x : {-4.4f, 4.4f}) box("Pillar", {x, 3.3f, 4.8f}, {1.1f, 8.4f, 1.0f}, look.pillar, -28);
  // Its width of 9.9 reaches x = 4.95 on either side, exactly the pillars' outer edges (4.4 +
  // 0.55), and its lower edge at 6.75 overlaps their tops.
  box("Arch", {0.0f, 7.2f, 4.8f}, {9.9f, 0.9f, 1.0f}, look.pillar, -28);

  // The wisp drifts above the fighters' heads and below the stats panels; the scoring-hand panel hides it
  // while a hand is selected.
  auto* wisp = engine::GameObject::Create("Wisp", root);
  // The same x and y as the first keys of "Drift", so the wisp does not jump when the clip starts.
  wisp->GetTransform().SetLocalPosition({-2.0f, 3.6f, 4.5f});
  auto* glow = engine::GameObject::Create("Glow", wisp);
  // The small size sits on a child because "Flare" writes the wisp's own scale around 1. The two
  // multiply: at the peak the glow is 0.35 * 1.6 = 0.56.
  glow->GetTransform().SetLocalScale(glm::vec3(0.35f));
  auto* sprite = glow->AddComponent<engine::SpriteRenderer>();
  sprite->SetSprite(engine::Resources::LoadSprite("disc"));
  sprite->SetColor(look.wisp);
  sprite->SetSortingOrder(-27);
  auto* animator = wisp->AddComponent<engine::Animator>();
  // x goes across and back once while y rises twice, so the wisp follows the same arc in both
  // directions, highest near the middle. The last keys repeat the first to close the loop.
  AnimationClip drift("Drift", 6.0f, true);
  drift.SetCurve(PoseChannel::PositionX, Keys({{0.0f, -2.0f}, {3.0f, 2.0f}, {6.0f, -2.0f}}));
  drift.SetCurve(PoseChannel::PositionY, Keys({{0.0f, 3.6f}, {1.5f, 4.0f}, {3.0f, 3.6f}, {4.5f, 4.0f}, {6.0f, 3.6f}}));
  animator->AddClip(drift);
  // Has only scale curves, which come back to 1, so the clip itself sets no position.
  AnimationClip flare("Flare", 0.4f);
  flare.SetCurve(PoseChannel::ScaleX, Keys({{0.0f, 1.0f}, {0.2f, 1.6f}, {0.4f, 1.0f}}));
  flare.SetCurve(PoseChannel::ScaleY, Keys({{0.0f, 1.0f}, {0.2f, 1.6f}, {0.4f, 1.0f}}));
  animator->AddClip(flare);
  auto* driver = wisp->AddComponent<SimpleEnemy>();
  driver->clipPlayer = animator;
  // The clip names here and below must match those added to the animator above; attack, hit and
  // death share the one flare.
  driver->idleAnim = "Drift";
  driver->attackAnim = {"Flare", 0.1f};
  driver->hitAnim = "Flare";
  driver->dieAnim = "Flare";
  return root;
}

// The spark of a landed blow: a star that bursts and fades, a small camera shake and a soft haptic. It
// switches itself off, which returns it to its pool.
engine::GameObject* BuildHitEffect(engine::GameObject* parent) {
  // The root carries the timing, shake and haptic, and the "Burst" child carries the animated
  // pose, so the star's growth and turn leave the root's own pose alone.
  auto* root = engine::GameObject::Create(FighterTemplates::kHitEffect, parent);
  auto* burst = engine::GameObject::Create("Burst", root);
  auto* animator = burst->AddComponent<engine::Animator>();
  AnimationClip pop("Burst", 0.35f);
  pop.SetCurve(PoseChannel::ScaleX, Keys({{0.0f, 0.3f}, {0.12f, 1.3f}, {0.35f, 0.9f}}));
  pop.SetCurve(PoseChannel::ScaleY, Keys({{0.0f, 0.3f}, {0.12f, 1.3f}, {0.35f, 0.9f}}));
  pop.SetCurve(PoseChannel::RotationZ, Keys({{0.0f, 0.0f}, {0.35f, 40.0f}}));
  animator->AddClip(pop);
  const vec4 colors[] = {{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 0.55f, 0.2f, 1.0f}};
  // Higher than any fighter's layer, the highest being 12 for the player's last part, so the star
  // is drawn over whoever is hit.
  int order = 40;
  // Each ray is a bar through the centre and makes two points, so four bars 45 degrees apart give
  // an eight-pointed star. The colours alternate: 0 and 90 degrees are yellow, 45 and 135 orange.
  for (int i = 0; i < 4; ++i) {
    auto* ray = engine::GameObject::Create("Ray", burst);
    ray->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f * float(i)});
    ray->GetTransform().SetLocalScale({1.4f, 0.18f, 0.1f});
    ray->GetTransform().SetLocalPosition({0.0f, 0.0f, -0.3f});
    auto* mesh = ray->AddComponent<engine::MeshRenderer>();
    mesh->SetShape(engine::MeshShape::Quad);
    mesh->SetColor(colors[i % 2]);
    mesh->SetSortingOrder(order);
    auto* fade = ray->AddComponent<FighterPart>();
    fade->animator = animator;
    fade->renderer = mesh;
    FighterPart::Track track{AnimationClip("Burst", 0.35f), {}};
    // Only alpha has keys. It stays full until 0.2, after the star's largest size at 0.12, and
    // reaches zero exactly when the clip ends.
    track.tint[3] = Keys({{0.0f, 1.0f}, {0.2f, 1.0f}, {0.35f, 0.0f}});
    fade->AddTrack(std::move(track));
  }
  auto* play = root->AddComponent<PlayClipOnEnable>();
  play->clipPlayer = animator;
  play->clip = "Burst";
  // Slightly longer than the 0.35 burst, so the fade finishes before the object is switched off. A
  // longer burst needs a longer lifetime.
  root->AddComponent<TimedDeactivation>()->lifetime = 0.4f;
  auto* source = root->AddComponent<engine::CameraImpulseSource>();
  source->SetDefaultVelocity({0.12f, -0.18f, 0.0f});
  auto* impulse = root->AddComponent<ImpulseController>();
  impulse->_source = source;
  impulse->force = 1.0f;
  root->AddComponent<HapticsController>()->playOnEnable = true;
  return root;
}

}  // namespace

// The list is made on the first call and kept for the rest of the program, so the returned
// reference stays valid. Full figures are built for it, but only their names are kept.
const std::vector<std::string>& FighterTemplates::EnemyNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Fighter& enemy : Enemies()) out.push_back(enemy.templateName);
    return out;
  }();
  return names;
}

const std::vector<std::string>& FighterTemplates::EnvironmentNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Environment& look : kEnvironments) out.push_back(look.name);
    return out;
  }();
  return names;
}

// Registers the spark, the enemies with the player's figure, and the backdrops. Nothing is built
// here; each builder runs when its template is used.
void RegisterFighterTemplates() {
  engine::TemplateAsset::Register(FighterTemplates::kHitEffect, BuildHitEffect);
  std::vector<Fighter> fighters = Enemies();
  fighters.push_back(Delver());
  // The builder captures its spec by value: `fighters` is gone when this function returns, so a
  // captured reference would dangle.
  for (const Fighter& fighter : fighters)
    engine::TemplateAsset::Register(fighter.templateName,
                                    [fighter](engine::GameObject* parent) { return BuildFighter(fighter, parent); });
  for (const Environment& look : kEnvironments)
    engine::TemplateAsset::Register(look.name, [look](engine::GameObject* parent) { return BuildEnvironment(look, parent); });
}

// Builds the panel under `parent` and wires its parts into the returned EntityStatsUI. The name
// and number texts start empty. Its images are made with the raycast flag off, so the panel is no
// touch target.
EntityStatsUI* BuildEntityStatsPanel(engine::GameObject* parent, const std::string& name, float anchorX,
                                     float anchorY, float offsetX, float offsetY) {
  using scenes::MakeImage;
  using scenes::MakeRect;
  using scenes::MakeText;
  const vec4 plate{0.1f, 0.09f, 0.18f, 0.92f}, pale{0.92f, 0.92f, 0.98f, 1.0f};
  engine::RectTransform* rect = MakeRect(parent, name, {anchorX, anchorY}, {offsetX, offsetY},
                                         {kStatsPanelWidth, kStatsPanelHeight});
  MakeImage(rect, plate, false);
  engine::GameObject* panel = &rect->GetGameObject();
  auto* stats = panel->AddComponent<EntityStatsUI>();
  // Placed on the panel's own object so that it covers the whole panel. The fight stage's
  // MakeStatsPanel adds a group only if this field is unset.
  stats->canvasGroup = panel->AddComponent<engine::CanvasGroup>();
  auto* label = MakeText(MakeRect(panel, "Name", {0.5f, 1.0f}, {0.0f, -30.0f}, {400.0f, 50.0f}), "", 38.0f, pale);
  label->SetFontStyle(engine::FontStyle::Bold);
  stats->label = label;

  // The bar and the armour box share the lower row; each holds its number on one line up to 9999.9.
  engine::RectTransform* bar = MakeRect(panel, "Health", {0.5f, 0.0f}, {-70.0f, 40.0f}, {260.0f, 44.0f});
  stats->healthContainer = bar;
  MakeImage(bar, {0.05f, 0.04f, 0.08f, 1.0f}, false);
  // Makes a layer stretched over the bar that shows its value as a filled fraction, so the
  // rectangle itself never has to be resized.
  auto fill = [&](const char* partName, vec4 color) {
    engine::Image* image = MakeImage(scenes::MakeStretched(&bar->GetGameObject(), partName), color, false);
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    return image;
  };
  // The order of creation matters: the trail comes first, so the fill covers it and it shows only
  // where it is longer, and the number comes last to stay readable on top of both.
  stats->healthFillDelay = fill("Trail", {0.95f, 0.85f, 0.35f, 1.0f});
  stats->healthFill = fill("Fill", {0.35f, 0.85f, 0.4f, 1.0f});
  auto* number = MakeText(scenes::MakeStretched(&bar->GetGameObject(), "Number"), "", 32.0f, pale);
  number->SetFontStyle(engine::FontStyle::Bold);
  stats->healthText = number;

  // Anchored to the right edge, unlike the bar, so a change of the panel's width moves the two
  // relative to each other. The number is a child of the box and goes wherever the box goes.
  engine::RectTransform* armor = MakeRect(panel, "Armor", {1.0f, 0.0f}, {-85.0f, 40.0f}, {130.0f, 56.0f});
  MakeImage(armor, {0.3f, 0.5f, 0.95f, 1.0f}, false);
  stats->armorContainer = armor;
  auto* armorNumber = MakeText(scenes::MakeStretched(&armor->GetGameObject(), "Number"), "", 30.0f, pale);
  armorNumber->SetFontStyle(engine::FontStyle::Bold);
  stats->armorText = armorNumber;
  return stats;
}

}  // namespace Tessmor::Glimmerfold
