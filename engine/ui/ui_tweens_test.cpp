/*
 * Steps tweens through a harness with a fixed frame time to check their values midway, at the end
 * and after their target is destroyed.
 */
#include "engine/ui/ui_tweens.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

TEST(UiTweensTest, FadeAndFillReachTheirValuesOverTheDuration) {
  testing::Harness harness({.delta = 0.125});
  GameObject* object = GameObject::CreateUi("Panel");
  auto* group = object->AddComponent<CanvasGroup>();
  auto* image = object->AddComponent<Image>();
  image->SetFillAmount(0.0f);
  DOFade(*group, 0.0f, 0.5f).SetEase(Ease::Linear);
  DOFillAmount(*image, 0.8f, 1.0f).SetEase(Ease::Linear);
  // Two steps of 0.125 s make 0.25 s: half of the fade, so alpha is 0.5, and a quarter of the
  // fill, so 0.8 * 0.25 = 0.2.
  harness.StepFrames(2);
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  EXPECT_NEAR(image->FillAmount(), 0.2f, 1e-4f);
  harness.RunFor(1.0);
  EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.8f);
}

TEST(UiTweensTest, ATweenStopsWhenItsTargetIsDestroyed) {
  testing::Harness harness;
  GameObject* object = GameObject::CreateUi("Panel");
  auto* group = object->AddComponent<CanvasGroup>();
  Tween fade = DOFade(*group, 0.0f, 1.0f);
  // One frame runs first, so the tween is under way when its target goes.
  harness.Step();
  Destroy(object);
  harness.StepFrames(3);
  EXPECT_FALSE(fade.IsActive());
}

}  // namespace
}  // namespace engine
