/*
 * Builds a fresh image object for each table row, has it fill a draw list through a mesh builder,
 * and judges the outcome by the triangle count alone.
 */
#include "engine/ui/image.h"

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/render/draw_list.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_mesh_builder.h"

namespace engine {
namespace {

// Without a sprite an image draws its flat colour, unless it is told to draw nothing then; with a sprite
// it always draws the picture.
TEST(ImageTest, WithoutASpriteItDrawsItsFlatColourOrNothing) {
  struct Case {
    const char* name;
    bool sprite;
    bool flatWithoutSprite;
    bool drawn;
  };
  const Case cases[] = {
      {"flat colour", false, true, true},
      {"nothing", false, false, false},
      {"picture", true, false, true},
      {"picture, flat allowed", true, true, true},
  };
  testing::Harness harness;
  // 2 × 2 pixels at four bytes each make the 16 bytes; declared outside the loop, so it outlives
  // each image that points to it.
  const Sprite picture("ImageTest.Picture", 2, 2, std::vector<uint8_t>(16, 255));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* object = GameObject::CreateUi("Image");
    object->GetRectTransform()->SetSizeDelta({40.0f, 30.0f});
    auto* image = object->AddComponent<Image>();
    // Has to come before the setter below, which would overwrite the default.
    EXPECT_TRUE(image->FlatWithoutSprite()) << "flat by default";
    image->SetFlatWithoutSprite(c.flatWithoutSprite);
    image->SetSprite(c.sprite ? &picture : nullptr);
    DrawList list;
    UiMeshBuilder::Mapping mapping;
    mapping.targetHeight = 100.0f;
    // The builder multiplies colour alpha by this 1.0 and drops shapes whose alpha ends at zero,
    // so 0 here would leave even the drawn cases empty.
    UiMeshBuilder builder(list, mapping, 1.0f);
    image->PopulateMesh(builder);
    // One quad is two triangles; the count does not tell a flat colour from a picture.
    EXPECT_EQ(list.TriangleCount(), c.drawn ? 2u : 0u);
    Destroy(object);
  }
}

}  // namespace
}  // namespace engine
