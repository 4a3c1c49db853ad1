/*
 * Checks a pickable item's highlight motion, its published pointer events and the way it lets go
 * of its owner. JokerVisuals stands in for the base because it adds no behaviour of its own. The
 * highlight tests compare the transform with the easing curve on a simulated clock, while the
 * others call the handlers directly and look at the result.
 */
#include "game/play/items/pick_up_item.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/tween/ease.h"
#include "engine/ui/pointer_event_data.h"
#include "engine/world/outline.h"
#include "game/play/items/joker_visuals.h"
#include "game/testing/play_test_world.h"
#include "game/rules/joker.h"
#include "game/rules/joker_asset.h"

namespace Tessmor::Glimmerfold {
namespace {

class PickUpItemTest : public ::testing::Test, public testing::PlayTestWorld {
 protected:
  PickUpItemTest() {
    auto* object = engine::GameObject::Create("Joker");
    auto* model = engine::GameObject::Create("Model", object);
    // The object is inactive while its parts are wired, so activation comes last and finds the
    // item complete.
    object->SetActive(false);
    item = object->AddComponent<JokerVisuals>();
    item->highlightTransform = &model->GetTransform();
    item->outline = object->AddComponent<engine::Outline>();
    item->defaultProfile = {"Default", {0, 0, 0, 0}, 0.0f};
    item->highlightedProfile = {"Highlighted", {1.0f, 0.85f, 0.2f, 1.0f}, 6.0f};
    object->SetActive(true);
  }

  engine::Transform& Lifted() const { return *item->highlightTransform; }

  JokerVisuals* item = nullptr;
};

TEST_F(PickUpItemTest, HighlightLiftsWithABounceAndSettlesWithACubic) {
  struct Case {
    bool highlight;
    engine::Ease ease;
    float scale;
    float lift;
  };
  // The order matters: the second case starts from the raised pose that the first one leaves
  // behind.
  const Case cases[] = {{true, engine::Ease::OutBounce, 1.1f, 0.1f}, {false, engine::Ease::OutCubic, 1.0f, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highlight);
    const float scaleFrom = Lifted().LocalScale().x;
    const float liftFrom = Lifted().LocalPosition().y;
    item->SetHighlight(c.highlight);
    EXPECT_EQ(item->outline->CurrentProfile().name, c.highlight ? "Highlighted" : "Default");
    // Half of the move's 0.2 s and a third of the scale's 0.3 s.
    harness.RunFor(0.1 - 1e-3);
    // Gives 0.5. With the usual cubic ease-out, 1 - 0.5³ = 0.875, the second case expects a lift
    // of 0.1 - 0.1 × 0.875 = 0.0125.
    float t = float(0.1 / 0.2);
    EXPECT_NEAR(Lifted().LocalPosition().y, liftFrom + (c.lift - liftFrom) * engine::EaseValue(c.ease, t), 0.01f);
    EXPECT_NEAR(Lifted().LocalScale().x,
                scaleFrom + (c.scale - scaleFrom) * engine::EaseValue(c.ease, 0.1f / 0.3f), 0.015f);
    // Brings the total to about 0.4 s, past the end of both tweens, so the exact end values must
    // hold.
    harness.RunFor(0.3);
    EXPECT_NEAR(Lifted().LocalScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(Lifted().LocalPosition().y, c.lift, 1e-4f);
  }
}

TEST_F(PickUpItemTest, ANewHighlightStopsTheTweensOfTheLastOne) {
  item->SetHighlight(true);
  // Both tweens of the first highlight are still running when the second call comes.
  harness.RunFor(0.05);
  item->SetHighlight(false);
  // Outlasts the 0.3 s return as well as the 0.25 s that the first scale tween had left.
  harness.RunFor(0.35);
  EXPECT_NEAR(Lifted().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(Lifted().LocalPosition().y, 0.0f, 1e-4f);
}

TEST_F(PickUpItemTest, PointerHappeningsArePublishedWithTheItem) {
  std::vector<std::string> seen;
  // Declared after seen and so destroyed before it, since the handlers capture seen by reference.
  engine::DisposableBag bag;
  // An event carrying another object would add "?" and break the comparison at the end.
  events->Click().Subscribe([&](ICanPickUp* const& i) { seen.push_back(i == item ? "click" : "?"); }).AddTo(bag);
  events->BeginDrag().Subscribe([&](ICanPickUp* const& i) { seen.push_back(i == item ? "begin" : "?"); }).AddTo(bag);
  events->Drag().Subscribe([&](ICanPickUp* const& i) { seen.push_back(i == item ? "drag" : "?"); }).AddTo(bag);
  events->EndDrag().Subscribe([&](ICanPickUp* const& i) { seen.push_back(i == item ? "end" : "?"); }).AddTo(bag);
  engine::PointerEventData data;
  item->OnBeginDrag(data);
  item->OnDrag(data);
  item->OnEndDrag(data);
  item->OnPointerClick(data);
  EXPECT_EQ(seen, (std::vector<std::string>{"begin", "drag", "end", "click"}));
}

TEST_F(PickUpItemTest, ClearDropsTheOwnerDeactivatesAndCanBeRepeated) {
  JokerAsset asset;
  auto joker = std::make_shared<Joker>(&asset);
  item->SetOwner(joker);
  item->SetHighlight(true);
  item->Clear();
  EXPECT_EQ(item->Owner(), nullptr);
  // Clear doesn't touch the highlight itself; the flag falls because deactivation runs
  // OnDeactivated.
  EXPECT_FALSE(item->Highlight());
  EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  // The second call finds the object inactive and skips SetActive, and no warning may be logged.
  item->Clear();
  EXPECT_FALSE(item->GetGameObject().ActiveSelf());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Warning), 0u);

  // Detach needs an active item here, to show that it drops the owner without deactivating.
  item->GetGameObject().SetActive(true);
  item->SetOwner(joker);
  item->Detach();
  EXPECT_EQ(item->Owner(), nullptr);
  EXPECT_TRUE(item->GetGameObject().ActiveSelf());
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
