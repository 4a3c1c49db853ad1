#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/tasks/awaitables.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/level_controller.h"
#include "game/play/stages/stage_controller.h"
#include "game/play/stages/stage_settings.h"

// Small stages for tests of the level run: they start, take the run's player character, and move the
// level on or fail it only when a test tells them to.
namespace Tessmor::Glimmerfold::testing {

class TestStage : public Stages::StageController {
 public:
  std::string label = "Test";
  bool startEnded = false;
  engine::Ref<GameEntity> character;

  std::string GetLabel() const override { return label; }
  void Clear() override { engine::Destroy(&GetGameObject()); }
  // What a won room does: the level moves on.
  void Finish() { Level()->Next().Forget(); }
  // What a lost fight does.
  void Lose() { Level()->Fail(); }

 protected:
  engine::Task<void> StartStage() override {
    if (LevelController* level = Level()) character = engine::Ref<GameEntity>(level->GetPlayerCharacter());
    co_await engine::NextFrame();
    startEnded = true;
    PublishStarted();
  }
};

// Settings of a stage type that has no template anywhere.
class UnmappedStageSettings : public StageSettings {
 public:
  void Read(engine::AssetReader& reader) { ReadBase(reader); }
};

// A test stage template whose stages show `label`.
inline engine::Template<Stages::StageController> TestStageTemplate(const std::string& label) {
  return engine::Template<Stages::StageController>(
      engine::TemplateAsset::Register("TestStage." + label, [label](engine::GameObject* parent) {
        auto* object = engine::GameObject::Create("TestStage " + label, parent);
        object->AddComponent<TestStage>()->label = label;
        return object;
      }));
}

// A bare player character.
inline engine::Template<GameEntity> TestCharacterTemplate() {
  return engine::Template<GameEntity>(engine::TemplateAsset::Register("TestCharacter", [](engine::GameObject* parent) {
    auto* object = engine::GameObject::Create("TestCharacter", parent);
    object->AddComponent<GameEntity>();
    return object;
  }));
}

// The stage in the level's CurrentStage as a test stage, or nullptr.
inline TestStage* CurrentTestStage(const LevelController& level) {
  return dynamic_cast<TestStage*>(level.CurrentStage.Value().Get());
}

}  // namespace Tessmor::Glimmerfold::testing
