/*
 * Builds a rune visual from bare engine objects and checks it against real runes, real activation
 * and stepped frames. The fixture keeps one visual whose transforms, label and wobble settings are
 * set by hand. The label tests change the rune's level and read the text back, while the wobble
 * tests step the harness clock and compare the transform's angles with a sine and cosine of the
 * same phase.
 */
#include "game/play/items/rune_visuals.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/testing/play_test_world.h"
#include "game/rules/rune.h"

namespace Tessmor::Glimmerfold {
namespace {

class RuneVisualsTest : public ::testing::Test, public testing::PlayTestWorld {
 protected:
  // The object stays inactive until its parts are wired, so the activation on the last line, which
  // draws the phase offset, finds them in place.
  RuneVisualsTest() {
    auto* object = engine::GameObject::Create("Rune");
    object->SetActive(false);
    auto* wobble = engine::GameObject::Create("Wobble", object);
    auto* face = engine::GameObject::CreateUi("Face", wobble);
    visuals = object->AddComponent<RuneVisuals>();
    visuals->autoRotation = &wobble->GetTransform();
    visuals->highlightTransform = &wobble->GetTransform();
    visuals->symbolImages = {engine::GameObject::CreateUi("Symbol", face)->AddComponent<engine::Image>()};
    visuals->rankImages = {engine::GameObject::CreateUi("Rank", face)->AddComponent<engine::Image>()};
    auto* levelBox = engine::GameObject::CreateUi("Level", face);
    visuals->levelTextContainer = levelBox->GetRectTransform();
    visuals->levelText = engine::GameObject::CreateUi("LevelText", levelBox)->AddComponent<engine::Text>();
    visuals->autoRotationAmount = 5.0f;
    visuals->autoRotationSpeed = 2.0f;
    object->SetActive(true);
  }

  bool LevelShown() const { return visuals->levelTextContainer->GetGameObject().ActiveSelf(); }
  // The local Euler angles, each in -180 … 180.
  glm::vec3 Angles() const {
    // Angles may read back between 0 and 360; a swing to 355 becomes -5 here, so it can be
    // compared with a signed sine.
    glm::vec3 angles = visuals->autoRotation->LocalEulerAngles();
    for (int i = 0; i < 3; ++i)
      if (angles[i] > 180.0f) angles[i] -= 360.0f;
    return angles;
  }
  // Reads the clock at the moment of the call, so it matches the visual's angles only if no frame
  // is stepped in between.
  float Phase() const {
    return float(engine::Time::Now()) * visuals->autoRotationSpeed + visuals->RandomAutoRotationOffset();
  }

  RuneVisuals* visuals = nullptr;
};

TEST_F(RuneVisualsTest, TheLevelLabelShowsAboveLevelZeroCountedFromOne) {
  auto rune = std::make_shared<Rune>(content.fire, content.Rank("king"));
  visuals->SetOwner(rune);
  EXPECT_EQ(visuals->Rune(), rune);
  EXPECT_FALSE(LevelShown());
  rune->Level().SetValue(2);
  EXPECT_TRUE(LevelShown());
  EXPECT_EQ(visuals->levelText->GetText(), "LV. 3");
  rune->Level().SetValue(0);
  EXPECT_FALSE(LevelShown());

  // Once the visual is let go, the rune's level no longer reaches it.
  visuals->GetGameObject().SetActive(false);
  rune->Level().SetValue(4);
  // The text was last written for level 0, which reads as 1 when counted from one; had level 4 got
  // through, it would be "LV. 5".
  EXPECT_EQ(visuals->levelText->GetText(), "LV. 1");
}

TEST_F(RuneVisualsTest, SettingNoRuneUnparentsAndDeactivates) {
  auto* holder = engine::GameObject::Create("Holder");
  visuals->GetTransform().SetParent(&holder->GetTransform());
  visuals->Set(nullptr);
  EXPECT_EQ(visuals->GetTransform().Parent(), nullptr);
  EXPECT_FALSE(visuals->GetGameObject().ActiveSelf());
}

TEST_F(RuneVisualsTest, TheWobbleSwingsThreeTimesWiderWhileHighlightedAndSettlesAfter) {
  harness.StepFrames(3);
  const float a = visuals->autoRotationAmount;
  EXPECT_NEAR(Angles().x, a * std::sin(Phase()), 0.05f);
  EXPECT_NEAR(Angles().z, a * std::cos(Phase()), 0.05f);
  EXPECT_NEAR(Angles().y, 0.0f, 1e-3f);

  visuals->SetHighlight(true);
  harness.StepFrames(3);
  // With the amplitude of 5 set above, the highlighted swing reaches up to 15 degrees.
  EXPECT_NEAR(Angles().y, 3.0f * a * std::sin(Phase()), 0.05f);

  // Un-highlighted, y moves a fraction clamp(dt · 20, 0, 1) of the way back to 0 each frame.
  const float before = 3.0f * a * std::sin(Phase());
  visuals->SetHighlight(false);
  harness.Step(0.01);
  // The step of 0.01 s gives 0.01 · 20 = 0.2, so 80% of the angle is left; the 0.1 s step below
  // gives 2, clamped to 1, which removes the rest.
  EXPECT_NEAR(Angles().y, before * (1.0f - 0.2f), 0.05f);
  harness.Step(0.1);
  EXPECT_NEAR(Angles().y, 0.0f, 1e-3f) << "a long frame settles it at once";
}

TEST_F(RuneVisualsTest, EachActivationDrawsANewPhase) {
  const float first = visuals->RandomAutoRotationOffset();
  EXPECT_GE(first, 0.0f);
  EXPECT_LE(first, 100.0f);
  visuals->GetGameObject().SetActive(false);
  visuals->GetGameObject().SetActive(true);
  EXPECT_NE(visuals->RandomAutoRotationOffset(), first);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
