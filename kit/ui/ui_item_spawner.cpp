/*
 * Throws pooled UI items out from a point and sends them to a target, each with a tween sequence
 * of its own that ends by playing a sound and switching the item off. The sound manager is fetched
 * on activation and handed to those sequences, which run on after the spawning call has returned.
 */
#include "kit/ui/ui_item_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/tween/sequence.h"
#include "engine/tween/transform_tweens.h"
#include "kit/audio/sound_controller.h"
#include "kit/audio/sound_manager.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "kit/ui/canvas_helper.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {

// If no manager is found the reference stays null and items land silently.
void UiItemSpawner::OnActivated() {
  SoundManager* sounds = nullptr;
  ServiceLocator::GetService(sounds);
  soundManager = sounds;
}

void UiItemSpawner::SpawnItems(engine::Template<engine::RectTransform> prefab, int count,
                               glm::vec3 worldPosition, engine::RectTransform* target,
                               engine::Template<SoundController> completedSound) {
  if (!poolManager || !target) return;
  // Looked up on first use and then kept; a failed search is repeated at the next spawn.
  if (!_ch) _ch = GetGameObject().GetComponentInParent<CanvasHelper>();
  // Without a canvas helper the items start at the spawner's own point.
  const glm::vec2 start = _ch ? _ch->GetCanvasPos(worldPosition) : glm::vec2(0.0f);
  const glm::vec3 end = target->Position();
  for (int n = 0; n < count; ++n) {
    auto* item = poolManager->Get<engine::RectTransform>(prefab, true, nullptr);
    // A pool that yields nothing ends the batch, while items already launched fly on.
    if (!item) return;
    Utils::SetParentReset(*item, &GetTransform());
    item->GetGameObject().SetActive(true);
    // Has to follow the reparenting, which resets the item's placement.
    item->SetAnchoredPosition(start);
    const glm::vec2 burst = engine::Random::InsideUnitCircle();
    const float radius = engine::Random::Range(100.0f, 200.0f);
    const float delay = engine::Random::Range(0.0f, 0.2f);
    engine::Sequence sequence;
    sequence.Append(engine::DOAnchorPos(*item, start + radius * burst, 0.3f).SetEase(engine::Ease::OutCubic));
    // The random wait spreads the arrivals: an item lands 0.3 + 0.5 = 0.8 s after the spawn at the
    // earliest and 1.0 s at the latest.
    sequence.AppendInterval(delay);
    sequence.Append(engine::DOMove(*item, end, 0.5f).SetEase(engine::Ease::InCubic));
    engine::Ref<engine::RectTransform> landed = item;
    engine::Ref<SoundManager> sounds = soundManager;
    // Item and manager may be destroyed during the flight, so both references are tested again on
    // landing.
    sequence.OnComplete([landed, sounds, completedSound] {
      SoundController* sound = nullptr;
      if (completedSound && sounds && sounds->GetSound(completedSound, sound) && sound) sound->Play();
      if (landed) landed->GetGameObject().SetActive(false);
    });
  }
}

void UiItemSpawner::SpawnItemsTest() {
  if (!_testStartPoint) return;
  SpawnItems(_testItem, 10, _testStartPoint->Position(), _testTarget.Get());
}

}  // namespace Tessmor::Brackenkit
