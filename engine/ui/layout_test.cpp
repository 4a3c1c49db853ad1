/*
 * Checks layout results as numbers: anchoring, row, column and grid groups, the size fitter, the
 * per-frame change detection and the size queries. Each test builds a small tree under a canvas,
 * then either forces a rebuild of one branch or steps the harness to run a whole frame, and
 * compares the resulting rectangles. Expected values are worked out by hand from the screen size,
 * padding and spacing, so changing a default or the fixture's screen size shifts many of them.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/text.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

// Checks a rectangle's corners in canvas space, measured from the canvas's bottom-left corner.
#define EXPECT_RECT(rect, x0, y0, x1, y1)                \
  do {                                                   \
    auto corners_ = (rect)->WorldCorners();              \
    EXPECT_NEAR(corners_[0].x, (x0), 0.01f) << "left";   \
    EXPECT_NEAR(corners_[0].y, (y0), 0.01f) << "bottom"; \
    EXPECT_NEAR(corners_[2].x, (x1), 0.01f) << "right";  \
    EXPECT_NEAR(corners_[2].y, (y1), 0.01f) << "top";    \
  } while (0)

// Gives each test a fresh canvas on a screen of 1000 by 2000, which is where top edges at 2000 and
// right edges near 1000 come from.
struct LayoutFixture : ::testing::Test {
  testing::Harness harness;
  GameObject* canvas = nullptr;

  void SetUp() override {
    Screen::SetSize(1000, 2000);
    canvas = GameObject::CreateUi("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // Sets only the size delta, so the size is literal while the anchors coincide and becomes an
  // offset from the parent's size once they are spread apart.
  RectTransform* Box(GameObject* parent, glm::vec2 size, const char* name = "Box") {
    RectTransform* rect = GameObject::CreateUi(name, parent)->GetRectTransform();
    rect->SetSizeDelta(size);
    return rect;
  }
};

TEST_F(LayoutFixture, AnchorsPlaceRectanglesInTheCanvas) {
  // The canvas covers the screen: world positions are screen pixels.
  RectTransform* topRight = Box(canvas, {100, 50});
  topRight->SetAnchors({1, 1}, {1, 1});
  topRight->SetPivot({1, 1});
  // The pivot is the box's own top-right corner, so it lands at 1000 - 10 = 990 and 2000 - 20 =
  // 1980; the box extends 100 left and 50 down from there.
  topRight->SetAnchoredPosition({-10, -20});
  EXPECT_RECT(topRight, 890, 1930, 990, 1980);

  RectTransform* band = Box(canvas, {-40, 100});
  // Anchors spread across the full width turn the delta of -40 into a width of 1000 - 40 = 960,
  // centred by the pivot to run from 20 to 980.
  band->SetAnchors({0, 0}, {1, 0});
  band->SetPivot({0.5f, 0});
  EXPECT_RECT(band, 20, 0, 980, 100);

  RectTransform* inner = Box(&band->GetGameObject(), {0, 0});
  // Stretching has to follow the parent band's rectangle, not the canvas, so the expected corners
  // equal the band's.
  inner->StretchToParent();
  EXPECT_RECT(inner, 20, 0, 980, 100);
}

TEST_F(LayoutFixture, HorizontalGroupPlacesFixedChildrenWithPaddingSpacingAndAlignment) {
  RectTransform* row = Box(canvas, {600, 200});
  // Anchors and pivot at the bottom-left put the row's corner at the world origin, so the expected
  // values below are plain offsets inside the row.
  row->SetAnchors({0, 0}, {0, 0});
  row->SetPivot({0, 0});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  // The order is left, right, top, bottom. Four different values make a mix-up of sides show in
  // the results.
  group->SetPadding({10, 20, 30, 40});
  group->SetSpacing(5);
  group->SetChildControlWidth(false);
  group->SetChildControlHeight(false);
  group->SetChildForceExpandWidth(false);
  group->SetChildForceExpandHeight(false);
  group->SetChildAlignment(TextAnchor::MiddleCenter);
  RectTransform* a = Box(&row->GetGameObject(), {100, 50});
  RectTransform* b = Box(&row->GetGameObject(), {200, 80});
  RectTransform* hidden = Box(&row->GetGameObject(), {300, 80});
  // The hidden child must take neither room nor a gap: counted in, it would widen the content from
  // 305 to 610.
  hidden->GetGameObject().SetActive(false);

  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // Content 305 wide in 570 of room: it starts (570 - 305) / 2 after the left padding.
  float left = 10 + (570 - 305) / 2.0f;
  // Rows are centred in the 130 units between the top and bottom padding.
  EXPECT_RECT(a, left, 40 + (130 - 50) / 2.0f, left + 100, 40 + (130 + 50) / 2.0f);
  EXPECT_RECT(b, left + 105, 40 + (130 - 80) / 2.0f, left + 305, 40 + (130 + 80) / 2.0f);
  EXPECT_FLOAT_EQ(group->PreferredWidth(), 10 + 20 + 305);
  // Across the line the tallest active child decides, so the 80 of the second box is used and not
  // the sum of both heights.
  EXPECT_FLOAT_EQ(group->PreferredHeight(), 30 + 40 + 80);
}

TEST_F(LayoutFixture, ControlledChildrenShareTheRoomByPreferredAndFlexibleSizes) {
  RectTransform* row = Box(canvas, {500, 100});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  group->SetSpacing(10);
  // Children without layout elements ask for nothing: force-expand shares the room equally.
  RectTransform* a = Box(&row->GetGameObject(), {1, 1});
  RectTransform* b = Box(&row->GetGameObject(), {1, 1});
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // One gap of 10 leaves 490 of the 500, and two equal shares make 245.
  EXPECT_FLOAT_EQ(a->Size().x, 245.0f);
  EXPECT_FLOAT_EQ(b->Size().x, 245.0f);
  // Height control and expansion are on by default, so a child one unit high is stretched to the
  // row's full height.
  EXPECT_FLOAT_EQ(a->Size().y, 100.0f);
  // A label asks for its text's width; the rest is shared out.
  auto* label = Box(&row->GetGameObject(), {1, 1})->GetGameObject().AddComponent<Text>();
  label->SetText("Glimmerfold");
  label->SetFontSize(30);
  float preferred = label->PreferredWidth();
  LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  // Three children have two gaps, leaving 480. After the label's preferred width is taken off, the
  // remainder is split in three, and the label gets its share on top of what it asked for.
  float share = (480 - preferred) / 3.0f;
  EXPECT_NEAR(a->Size().x, share, 0.01f);
  EXPECT_NEAR(label->GetRectTransform()->Size().x, preferred + share, 0.01f);
}

TEST_F(LayoutFixture, VerticalGroupWithFitterSizesToItsLabels) {
  RectTransform* column = Box(canvas, {300, 10});
  // Anchored and pivoted at the top-left, the column keeps its top edge at 2000 and grows
  // downwards when the fitter replaces its starting height of 10.
  column->SetAnchors({0, 1}, {0, 1});
  column->SetPivot({0, 1});
  auto* group = column->GetGameObject().AddComponent<VerticalLayoutGroup>();
  group->SetChildForceExpandHeight(false);
  group->SetSpacing(4);
  column->GetGameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
      ContentSizeFitter::FitMode::PreferredSize);
  std::vector<Text*> labels;
  for (const char* text : {"first", "a second line\nwith two rows", "third"}) {
    auto* label = Box(&column->GetGameObject(), {1, 1})->GetGameObject().AddComponent<Text>();
    label->SetText(text);
    label->SetFontSize(24);
    labels.push_back(label);
  }
  LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
  // Starts from the two gaps of 4 between three labels.
  float total = 8;
  for (Text* label : labels) total += label->PreferredHeight();
  EXPECT_NEAR(column->Size().y, total, 0.01f);
  // The line break must count towards the height: two rows are nearly twice one, with some slack
  // for line spacing.
  EXPECT_GT(labels[1]->GetRectTransform()->Size().y, labels[0]->GetRectTransform()->Size().y * 1.8f);
  // Stacked top to bottom from the column's top edge, 4 apart.
  auto top0 = labels[0]->GetRectTransform()->WorldCorners()[1].y;
  auto bottom0 = labels[0]->GetRectTransform()->WorldCorners()[0].y;
  auto top1 = labels[1]->GetRectTransform()->WorldCorners()[1].y;
  EXPECT_NEAR(top0, 2000, 0.01f);
  EXPECT_NEAR(bottom0 - top1, 4, 0.01f);
  EXPECT_FLOAT_EQ(labels[0]->GetRectTransform()->Size().x, 300);
}

TEST_F(LayoutFixture, GridFillsRowsFromItsStartCorner) {
  RectTransform* grid = Box(canvas, {340, 1000});
  grid->SetAnchors({0, 1}, {0, 1});
  grid->SetPivot({0, 1});
  auto* layout = grid->GetGameObject().AddComponent<GridLayoutGroup>();
  layout->SetCellSize({100, 50});
  layout->SetSpacing({20, 10});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(Box(&grid->GetGameObject(), {1, 1}));
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  // Three columns fit in 340 (100 + 20 + 100 + 20 + 100).
  EXPECT_RECT(cells[0], 0, 1950, 100, 2000);
  // The third column starts at 2 × (100 + 20) = 240.
  EXPECT_RECT(cells[2], 240, 1950, 340, 2000);
  // The fourth cell wraps to the second row, whose top is 2000 - 50 - 10 = 1940.
  EXPECT_RECT(cells[3], 0, 1890, 100, 1940);
  // Five cells in three columns need two rows: 50 + 10 + 50.
  EXPECT_FLOAT_EQ(layout->PreferredHeight(), 110);

  layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
  layout->SetConstraintCount(2);
  layout->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
  // Two columns, filled from the right; the block sits at the left edge (upper-left alignment).
  EXPECT_RECT(cells[0], 120, 1950, 220, 2000);
  EXPECT_RECT(cells[1], 0, 1950, 100, 2000);
  // The fifth cell opens the third row, two steps of 60 below the top, at 1880.
  EXPECT_RECT(cells[4], 120, 1830, 220, 1880);
}

TEST_F(LayoutFixture, TheFrameRebuildsOnlyWhenTheInputsChange) {
  RectTransform* row = Box(canvas, {400, 100});
  auto* group = row->GetGameObject().AddComponent<HorizontalLayoutGroup>();
  RectTransform* a = Box(&row->GetGameObject(), {1, 1});
  RectTransform* b = Box(&row->GetGameObject(), {1, 1});
  // The first step has no stored signature for the row, so it is laid out: two children share 400
  // without spacing.
  harness.Step();
  EXPECT_FLOAT_EQ(a->Size().x, 200);
  float bx = b->AnchoredPosition().x;

  // A child moved by code (a tween, say) stays where it was put while nothing else changes.
  b->SetAnchoredPosition({bx, 30});
  harness.Step();
  EXPECT_FLOAT_EQ(b->AnchoredPosition().y, 30);

  // A new child, a hidden child and a changed setting each lay the row out again.
  RectTransform* c = Box(&row->GetGameObject(), {1, 1});
  harness.Step();
  EXPECT_NEAR(a->Size().x, 400 / 3.0f, 1e-3f);
  // The rebuild caused by the new child places all children again, which ends the manual offset.
  EXPECT_NE(b->AnchoredPosition().y, 30);
  c->GetGameObject().SetActive(false);
  harness.Step();
  EXPECT_FLOAT_EQ(a->Size().x, 200);
  group->SetSpacing(20);
  harness.Step();
  // The hidden child adds no second gap, so the width is (400 - 20) / 2.
  EXPECT_FLOAT_EQ(a->Size().x, 190);
  // Resizing the row touches no setting or child, so this shows that the rect's own size counts as
  // an input: (800 - 20) / 2 = 390.
  row->SetSizeDelta({800, 100});
  harness.Step();
  EXPECT_FLOAT_EQ(a->Size().x, 390);
}

TEST_F(LayoutFixture, LayoutUtilityTakesTheHighestPriorityAndPreferredAtLeastMin) {
  RectTransform* rect = Box(canvas, {10, 10});
  auto* label = rect->GetGameObject().AddComponent<Text>();
  label->SetText("wide text");
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), label->PreferredWidth());
  EXPECT_FLOAT_EQ(LayoutUtility::GetMinWidth(*rect), 0);
  // A label that states no flexible size is reported as 0, not as the -1 that stands for "no
  // opinion".
  EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleSize(*rect, 0), 0);
  label->SetEnabled(false);
  // With its only element disabled, the object asks for nothing; the rect's own width of 10 is not
  // used instead.
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(*rect), 0);
}

}  // namespace
}  // namespace engine
