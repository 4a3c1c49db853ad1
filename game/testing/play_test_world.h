#pragma once

// A small world for the level-play tests: a stepped engine, the rules' test content with its settings
// and state registered, the sound service, the input hub and a registered level with a pool. Sound
// templates made here record when each copy is activated (which is when it sounds).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/time.h"
#include "engine/testing/harness.h"
#include "game/play/level_controller.h"
#include "testing/rules_test_content.h"
#include "game/shell/game_events.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold::testing {

// Notes the game time of each activation of its object in a shared list.
class ActivationLog : public engine::Component {
 public:
  std::shared_ptr<std::vector<double>> times;

 protected:
  void OnActivated() override {
    if (times) times->push_back(engine::Time::Now());
  }
};

class PlayTestWorld {
 public:
  PlayTestWorld() {
    auto* hub = engine::GameObject::Create("GameEvents");
    events = hub->AddComponent<GameEvents>();
    Brackenkit::ServiceLocator::RegisterService(events);
    sounds = engine::GameObject::Create("SoundManager")->AddComponent<Brackenkit::SoundManager>();
    auto* object = engine::GameObject::Create("Level");
    pool = engine::GameObject::Create("Pool", object)->AddComponent<Brackenkit::PoolManager>();
    level = object->AddComponent<LevelController>();
    level->poolManager = pool;
    // The level is driven by the test: no stage of the test content's levels starts by itself.
    level->SetIsScripted(true);
  }
  ~PlayTestWorld() {
    Brackenkit::ServiceLocator::RemoveService(events);
    Brackenkit::ServiceLocator::RemoveService(sounds);
    Brackenkit::ServiceLocator::RemoveService(static_cast<LevelController*>(nullptr));
  }
  PlayTestWorld(const PlayTestWorld&) = delete;
  PlayTestWorld& operator=(const PlayTestWorld&) = delete;

  // A sound template named `name` whose copies log their activations in the returned list.
  static std::shared_ptr<std::vector<double>> SoundTemplate(const std::string& name, bool playOnEnable = false) {
    auto times = std::make_shared<std::vector<double>>();
    engine::TemplateAsset::Register(name, [times, playOnEnable](engine::GameObject* parent) {
      auto* object = engine::GameObject::Create("Sound", parent);
      object->AddComponent<ActivationLog>()->times = times;
      auto* sound = object->AddComponent<Brackenkit::SoundController>();
      sound->playOnEnable = playOnEnable;
      sound->stopAction = Brackenkit::StopActions::Disable;
      return object;
    });
    return times;
  }

  engine::testing::Harness harness;
  RulesTestContent content;
  GameEvents* events = nullptr;
  Brackenkit::SoundManager* sounds = nullptr;
  Brackenkit::PoolManager* pool = nullptr;
  LevelController* level = nullptr;
};

}  // namespace Tessmor::Glimmerfold::testing
