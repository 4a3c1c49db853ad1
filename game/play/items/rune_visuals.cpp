/*
 * Draws a rune from its symbol, rank and level, and keeps it gently swaying. SetOwner hands a rune
 * to Set, which replaces the level subscription and sets the sprites, with the rank tinted in the
 * symbol's mean colour. OnUpdate then turns the autoRotation transform each frame, with a wider
 * swing while highlighted. Deactivation ends the subscription, so a pooled visual stops following
 * its rune.
 */
#include "game/play/items/rune_visuals.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/rules/rank_asset.h"
#include "game/rules/rune.h"
#include "game/rules/symbol_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

// The signed difference from `from` to `to` in degrees, the short way round (-180 … 180).
float DeltaAngle(float from, float to) {
  // The remainder lies between -360 and 360, so one correction is enough: from 350 to 10 gives
  // -340, then 20.
  float delta = std::fmod(to - from, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return delta;
}

// The mean colour of a sprite's opaque pixels, so that a rank mark takes its symbol's colour.
glm::vec4 MeanColor(const engine::Sprite& sprite) {
  const uint8_t* pixels = sprite.Pixels();
  double sum[3] = {0, 0, 0};
  double weight = 0;
  for (int i = 0, n = sprite.Width() * sprite.Height(); i < n; ++i) {
    const uint8_t* p = pixels + i * 4;
    if (p[3] < 250) continue;
    // 765 is 3 × 255, which scales the sum to 0 … 1; a grey of 60 gives 180 / 765 = 0.24 and is
    // left out.
    double lightness = (p[0] + p[1] + p[2]) / 765.0;
    if (lightness < 0.25) continue;  // the dark rim
    for (int c = 0; c < 3; ++c) sum[c] += p[c];
    weight += 1;
  }
  // With no pixel counted, white is returned and a division by zero avoided.
  if (weight == 0) return glm::vec4(1.0f);
  return {float(sum[0] / weight / 255.0), float(sum[1] / weight / 255.0), float(sum[2] / weight / 255.0), 1.0f};
}

}  // namespace

IVisuals* RuneVisuals::SetOwner(std::shared_ptr<IWithVisuals> owner) {
  PickUpItem::SetOwner(owner);
  if (auto rune = std::dynamic_pointer_cast<Glimmerfold::Rune>(owner)) Set(std::move(rune));
  return this;
}

void RuneVisuals::Set(std::shared_ptr<Glimmerfold::Rune> rune) {
  // The old subscription ends before the rune changes, or the former rune's level would still
  // write to this text.
  runeDisposables_.Dispose();
  rune_ = std::move(rune);
  if (!rune_) {
    engine::GameObject& object = GetGameObject();
    object.GetTransform().SetParent(nullptr);
    object.SetActive(false);
    return;
  }
  // Levels count from 0 but are shown from 1: level 0 hides the container, and level 2 reads "LV.
  // 3".
  runeDisposables_ = rune_->Level().Subscribe([this](const int32_t& level) {
    if (engine::RectTransform* container = levelTextContainer.Get())
      container->GetGameObject().SetActive(level > 0);
    if (engine::Text* text = levelText.Get()) text->SetText("LV. {0}", level + 1);
  });
  const engine::Sprite* symbolIcon = nullptr;
  if (SymbolAsset* symbol = rune_->Symbol()) symbolIcon = engine::Resources::LoadSprite(symbol->Icon());
  for (auto& image : symbolImages)
    if (image) image->SetSprite(symbolIcon);
  const engine::Sprite* rankIcon = nullptr;
  if (RankAsset* rank = rune_->Rank().Value()) rankIcon = engine::Resources::LoadSprite(rank->Icon());
  // Reads every pixel of the symbol's icon, so it is done once per Set and shared by all rank
  // images.
  glm::vec4 tint = symbolIcon ? MeanColor(*symbolIcon) : glm::vec4(1.0f);
  for (auto& image : rankImages)
    if (image) {
      image->SetSprite(rankIcon);
      image->SetColor(tint);
    }
}

void RuneVisuals::OnActivated() {
  PickUpItem::OnActivated();
  SetHighlight(false);
  // A random phase keeps runes that appear together from swaying in step.
  randomAutoRotationOffset_ = engine::Random::Range(0.0f, 100.0f);
  swingY_ = 0.0f;
}

void RuneVisuals::OnDeactivated() {
  PickUpItem::OnDeactivated();
  runeDisposables_.Dispose();
}

void RuneVisuals::OnUpdate() {
  engine::Transform* target = autoRotation.Get();
  if (!target) return;
  float phase = float(engine::Time::Now()) * autoRotationSpeed + randomAutoRotationOffset_;
  float a = autoRotationAmount;
  if (Highlight()) {
    swingY_ = 3.0f * a * std::sin(phase);
  } else {
    // The share of the remaining angle removed this frame: 0.016 s gives 0.32, and from 0.05 s on
    // the clamp gives 1, so the swing lands on 0 without overshooting.
    float rate = std::clamp(engine::Time::DeltaTime() * 20.0f, 0.0f, 1.0f);
    swingY_ += DeltaAngle(swingY_, 0.0f) * rate;
  }
  // Sine on x and cosine on z are a quarter turn apart, so the tilt circles instead of rocking
  // along one line.
  target->SetLocalEulerAngles({a * std::sin(phase), swingY_, a * std::cos(phase)});
}

}  // namespace Tessmor::Glimmerfold
