/*
 * Checks the two layout helpers, one climbing from a leaf and one descending from an outer box, on
 * small trees of stacked boxes. Leaves ask for fixed heights, and each test reads the heights that
 * the boxes end up with, so a rebuild in the wrong order shows as a wrong number.
 */
#include "kit/util/transform_extension.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/testing/harness.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "kit/util/utils.h"

namespace Tessmor::Brackenkit {
namespace {

// A leaf that asks for a fixed height.
class Tall : public engine::Component, public engine::ILayoutElement {
 public:
  // Set after the component is added and before the rebuild that reads it.
  float height = 0.0f;
  float PreferredHeight() const override { return height; }
  float MinHeight() const override { return height; }
};

// A box that stacks its children and shrinks to fit them.
engine::GameObject* Box(const char* name, engine::GameObject* parent, bool fitter) {
  auto* box = engine::GameObject::CreateUi(name, parent);
  auto* group = box->AddComponent<engine::VerticalLayoutGroup>();
  // The group has to set its children's heights because the tests read them back; with forced
  // expansion off, a leaf keeps the height it asks for.
  group->SetChildControlHeight(true);
  group->SetChildForceExpandHeight(false);
  if (fitter)
    box->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
        engine::ContentSizeFitter::FitMode::PreferredSize);
  return box;
}

float Height(engine::GameObject* object) {
  return object->GetRectTransform()->GetRect().height;
}

TEST(TransformExtensionTest, RefreshHierarchySizeResizesEveryFittingBoxInnermostFirst) {
  engine::testing::Harness harness;
  auto* outer = Box("Outer", nullptr, true);
  auto* middle = engine::GameObject::CreateUi("Plain", outer);  // no fitter: passed over
  auto* inner = Box("Inner", middle, true);
  auto* leaf = engine::GameObject::CreateUi("Leaf", inner);
  leaf->AddComponent<Tall>()->height = 40.0f;
  // Taller than the 40 of the leaf below it, so the outer box reaches 70 only if the climb goes on
  // past this object and measures it rather than the leaf.
  middle->AddComponent<Tall>()->height = 70.0f;

  TransformExtension::RefreshHierarchySize(leaf->GetTransform());
  EXPECT_FLOAT_EQ(Height(inner), 40.0f);
  EXPECT_FLOAT_EQ(Height(outer), 70.0f);
}

TEST(UtilsLayoutTest, ForceRebuildLayoutGroupsRebuildsInnerGroupsFirst) {
  engine::testing::Harness harness;
  auto* outer = Box("Outer", nullptr, false);
  auto* inner = Box("Inner", outer, false);
  // Two different heights, so that their sum, 25, cannot be mistaken for either leaf alone.
  for (float h : {10.0f, 15.0f})
    engine::GameObject::CreateUi("Leaf", inner)->AddComponent<Tall>()->height = h;
  // Switched off before the rebuild, which looks for layout groups on active objects only.
  auto* hidden = Box("Hidden", outer, false);
  hidden->SetActive(false);

  Utils::ForceRebuildLayoutGroups(*outer->GetRectTransform());
  // The outer group sized the inner box from what the inner group asks for, 25.
  EXPECT_FLOAT_EQ(Height(inner), 25.0f);
  EXPECT_FLOAT_EQ(Height(inner->Children()[1]), 15.0f);
}

}  // namespace
}  // namespace Tessmor::Brackenkit
