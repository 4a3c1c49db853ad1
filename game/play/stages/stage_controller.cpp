/*
 * Starts stages and announces the ones that have started. The public StartStage stores the level
 * and settings, then launches the stage's own overridden sequence without awaiting it.
 * PublishStarted sends the stage through one subject shared by all stages, which Started exposes
 * for subscribing. Two helpers stand apart from that flow: one places the player character, the
 * other names a settings type.
 */
#include "game/play/stages/stage_controller.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/rx/subject.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/level_controller.h"
#include "game/play/stages/i_stage_settings.h"
#include "kit/services/service_locator.h"

namespace Tessmor::Glimmerfold::Stages {

namespace {

// The function-local static is built on first use, so subscribing works whatever the order of
// static initialisation.
engine::Subject<StageController*>& StartedSubject() {
  static engine::Subject<StageController*> subject;
  return subject;
}

}  // namespace

engine::Observable<StageController*> StageController::Started() {
  return StartedSubject().AsObservable();
}

void StageController::PublishStarted() {
  StartedSubject().OnNext(this);
}

engine::Task<StageController*> StageController::StartStage(IStageSettings* settings) {
  LevelController* level = nullptr;
  Brackenkit::ServiceLocator::GetService(level);
  level_ = engine::Ref<LevelController>(level);
  settings_ = settings;
  // Runs after both fields are stored, because the sequence may read them straight away.
  StartStage().Forget();
  return engine::Task<StageController*>::FromResult(this);
}

GameEntity* StageController::PlacePlayerCharacter(engine::Transform* target) {
  LevelController* level = Level();
  GameEntity* character = level ? level->GetPlayerCharacter() : nullptr;
  if (!character) return nullptr;
  character->GetGameObject().SetActive(true);
  if (target) {
    character->GetTransform().SetPosition(target->Position());
    character->GetTransform().SetRotation(target->Rotation());
  }
  return character;
}

std::string StageSettingsTypeName(const IStageSettings& settings) {
  const char* mangled = typeid(settings).name();
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free deleter; if it fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : mangled;
  // Keeps what follows the last "::", so "A::B::FightStageSettings" becomes "FightStageSettings".
  size_t scope = name.rfind("::");
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace Tessmor::Glimmerfold::Stages
