/*
 * Builds a working hand for tests without a whole fight scene. The constructor registers visual,
 * sound and cell templates, points the settings at them, creates the camera and the object tree,
 * and wires the controllers to each other. A test then makes runes with MakeRune and passes them
 * to Bind, which gives the player and its deck to the controller. VisualsOf and Playing let the
 * test observe the outcome.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/device/haptics.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "game/play/hand/board_controller.h"
#include "game/play/hand/deck_controller.h"
#include "game/play/hand/player_controller.h"
#include "game/play/items/joker_visuals.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/level_controller.h"
#include "game/testing/play_test_world.h"
#include "game/rules/entity_stats.h"
#include "game/rules/i_visuals.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"
#include "game/rules/player.h"
#include "testing/rules_test_content.h"
#include "game/shell/game_events.h"
#include "game/shell/i_can_pick_up.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Glimmerfold::hand_test {

// Each call makes a new clip, even for a name used before. The static list owns the clips until
// the program ends, and because it holds them by unique_ptr, pointers returned earlier stay valid
// when it grows.
inline engine::AudioClip* TestClip(const std::string& name) {
  static std::vector<std::unique_ptr<engine::AudioClip>> clips;
  clips.push_back(std::make_unique<engine::AudioClip>(name, std::vector<float>(2000, 0.1f), 1000));
  return clips.back().get();
}

// A bare item visual of type T: no art, no collider.
template <class T>
engine::TemplateAsset* VisualsTemplate(const std::string& name) {
  return engine::TemplateAsset::Register(name, [](engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("Visuals", parent);
    object->AddComponent<T>();
    return object;
  });
}

inline engine::TemplateAsset* SoundTemplate(const std::string& name) {
  // The clip is made once, here, and shared by every sound built from this template. The builder
  // may keep the raw pointer because TestClip's list owns the clip.
  engine::AudioClip* clip = TestClip(name);
  return engine::TemplateAsset::Register(name, [clip](engine::GameObject* parent) {
    engine::BuildScope build;
    auto* object = engine::GameObject::Create("Sound", parent);
    object->AddComponent<engine::AudioSource>()->SetClip(clip);
    object->AddComponent<Brackenkit::SoundController>();
    return object;
  });
}

// The hand of a fight with nothing else around it: a player with a deck of known runes, the level's
// pool, the sounds, the input hub, a camera looking at the board and the three controllers wired as a
// fight stage wires them.
struct Rig {
  // Must stay the first member: harness, content, events and level below are initialised from it,
  // and members are initialised in the order they are declared.
  testing::PlayTestWorld world;
  engine::testing::Harness& harness = world.harness;
  RulesTestContent& content = world.content;
  engine::Ref<engine::Camera> camera;
  engine::Ref<GameEvents> events{world.events};
  engine::Ref<LevelController> level{world.level};
  engine::Ref<engine::Transform> handContainer;
  engine::Ref<engine::Transform> spawnPoint;
  engine::Ref<engine::Transform> jokers;
  engine::Ref<Brackenkit::UiElement> attackButton;
  engine::Ref<BoardController> board;
  engine::Ref<DeckController> deck;
  engine::Ref<PlayerController> controller;
  std::shared_ptr<Player> player;
  // AddJoker passes the address of this member to each joker, so the jokers of a rig share one
  // asset.
  JokerAsset jokerAsset;

  explicit Rig(glm::ivec2 gridSize = {5, 2}) {
    // The name ties this reference to the template registered on the next line, so the two strings
    // must match. The joker and sound references below work the same way.
    content.settings->runePrefab = engine::TemplateReference<RuneVisuals>("HandTest.Rune");
    VisualsTemplate<RuneVisuals>("HandTest.Rune");
    VisualsTemplate<JokerVisuals>("HandTest.Joker");
    jokerAsset.jokerVisuals = engine::TemplateReference<JokerVisuals>("HandTest.Joker");
    SoundTemplate("HandTest.Draw");
    SoundTemplate("HandTest.Click");
    SoundTemplate("HandTest.Evaluate");
    content.settings->sounds.runeDraw = SoundSettings::Sound("HandTest.Draw");
    content.settings->sounds.runeClick = SoundSettings::Sound("HandTest.Click");
    content.settings->sounds.runeEvaluate = SoundSettings::Sound("HandTest.Evaluate");
    auto* cell = engine::TemplateAsset::Register("HandTest.Cell", [](engine::GameObject* parent) {
      auto* object = engine::GameObject::Create("Cell", parent);
      object->AddComponent<BoardCellController>();
      return object;
    });

    auto* cameraObject = engine::GameObject::Create("Camera");
    // The camera sits on the negative z side. Turning the hand by -90 degrees about x takes its up
    // axis from (0, 1, 0) to (0, 0, -1), which is towards the camera.
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMainCamera(true);

    // Lasts until the constructor returns, so the fight's objects are created and wired within one
    // scope. The camera is made before it opens.
    engine::BuildScope build;
    auto* fight = engine::GameObject::Create("Fight");
    auto* handObject = engine::GameObject::Create("Hand", fight);
    // The hand plane faces the camera: its up axis points at it.
    handObject->GetTransform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    handContainer = &handObject->GetTransform();
    auto* boardObject = engine::GameObject::Create("Board", handObject);
    board = boardObject->AddComponent<BoardController>();
    board->gridSize = gridSize;
    board->cellSize = 1.0f;
    // The cell template is passed by its asset pointer, unlike the rune, joker and sound
    // templates, which are referred to by name.
    board->cellPrefab = engine::Template<BoardCellController>(cell);
    auto* spawn = engine::GameObject::Create("Spawn", fight);
    spawn->GetTransform().SetPosition({4.0f, -4.0f, 0.0f});
    spawnPoint = &spawn->GetTransform();
    jokers = &engine::GameObject::Create("Jokers", fight)->GetTransform();
    attackButton = engine::GameObject::CreateUi("Attack", fight)->AddComponent<Brackenkit::UiElement>();
    auto* controllerObject = engine::GameObject::Create("Player", fight);
    // The deck and the player controller refer to each other, so both components are added before
    // either is wired.
    deck = controllerObject->AddComponent<DeckController>();
    controller = controllerObject->AddComponent<PlayerController>();
    deck->runeSpawnPoint = spawnPoint;
    deck->playerController = controller;
    deck->board = board;
    controller->attackButton = attackButton;
    controller->jokersContainer = jokers;
    controller->deckController = deck;
    controller->handContainer = handContainer;

    // The player gets its stats here but reaches the controller only in Bind, so a test can still
    // change stats or add jokers before that.
    player = std::make_shared<Player>();
    player->SetStats(controller->Stats());
    controller->Stats()->HandSize().SetValue(5);
  }

  // A deck of the given runes, bound to the controller, draw pile in this order.
  void Bind(const std::vector<RunePtr>& runes) {
    // Adds the runes to the deck before the controller is given the player. The draw pile is
    // filled in a second pass after SetPlayer, in the order of the list, so a test knows which
    // runes lie where.
    for (const RunePtr& rune : runes) player->Deck().Add(rune);
    controller->SetPlayer(player);
    for (const RunePtr& rune : runes) player->Deck().DrawPile().Add(rune);
  }

  RunePtr MakeRune(RankAsset* rank, SymbolAsset* symbol = nullptr) {
    // Without a symbol the rune gets the fire symbol of the test content; the rank is passed on as
    // it is.
    return std::make_shared<Rune>(symbol ? symbol : content.fire, rank);
  }

  std::shared_ptr<Joker> AddJoker() {
    auto joker = std::make_shared<Joker>(&jokerAsset);
    // The joker goes to the player, not to the controller, and is returned so that the test can
    // follow it.
    player->AddJoker(joker);
    return joker;
  }

  // Gives nullptr when the rune has no visuals or visuals of another type, so check the result
  // before using it. The rune itself must not be null.
  RuneVisuals* VisualsOf(const RunePtr& rune) const { return dynamic_cast<RuneVisuals*>(rune->Visuals()); }

  // How many sources of that sound are playing.
  static int Playing(const std::string& soundName) {
    int playing = 0;
    auto* app = engine::Application::TryCurrent();
    std::vector<engine::Scene*> scenes = app->Scenes().LoadedScenes();
    // The persistent scene is fetched separately and may be absent; sounds that live there are
    // counted too.
    if (auto* persistent = app->Scenes().PersistentScene()) scenes.push_back(persistent);
    // Sources are matched by the name of their clip, which SoundTemplate makes equal to the
    // template's name. Two draw sounds playing at once therefore make Playing("HandTest.Draw")
    // return 2, while sources without a clip are passed over.
    for (engine::Scene* scene : scenes)
      for (engine::GameObject* root : scene->RootObjects())
        for (auto* source : root->GetComponentsInChildren<engine::AudioSource>(true))
          if (source->IsPlaying() && source->Clip() && source->Clip()->Name() == soundName) ++playing;
    return playing;
  }
};

}  // namespace Tessmor::Glimmerfold::hand_test
