/*
 * Builds small scenes on a 200 × 200 screen and checks pixels of the captured pictures against
 * colours worked out by hand. The fixture makes the screen and a canvas before each test; tests
 * add panels, cameras and world objects, call Shot() and compare with Near, which allows for
 * rounding. A screenshot keeps the picture of the moment it was taken, so a test that changes the
 * scene takes another. Expected edges of world objects follow from a 60° view, mostly 10 units
 * away.
 */
#include "engine/render/frame_drawer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/camera_impulse_listener.h"
#include "engine/world/camera_impulse_source.h"
#include "engine/world/mesh_renderer.h"
#include "engine/world/outline.h"
#include "engine/world/sprite_renderer.h"

namespace engine {
namespace {

using Color8 = glm::u8vec4;

// Colours compare within a few steps of 255, as blending rounds.
::testing::AssertionResult Near(Color8 actual, Color8 expected, int tolerance = 3) {
  // Alpha is compared as well. The casts to int make the message show numbers, since a byte would
  // be streamed as a character.
  for (int i = 0; i < 4; ++i)
    if (std::abs(int(actual[i]) - int(expected[i])) > tolerance)
      return ::testing::AssertionFailure()
             << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
             << int(actual.a) << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
             << int(expected.b) << ", " << int(expected.a) << ")";
  return ::testing::AssertionSuccess();
}

const Color8 kBlack{0, 0, 0, 255};
const Color8 kRed{255, 0, 0, 255};
const Color8 kGreen{0, 255, 0, 255};
const Color8 kBlue{0, 0, 255, 255};
const Color8 kWhite{255, 255, 255, 255};

struct DrawFixture : ::testing::Test {
  // GoogleTest makes a new fixture for each test and constructs this member before SetUp runs, so
  // the harness is there when the first object is created.
  testing::Harness harness;
  GameObject* canvas = nullptr;

  void SetUp() override {
    Screen::SetSize(200, 200);
    canvas = GameObject::CreateUi("Canvas");
    canvas->AddComponent<Canvas>();
  }

  // An image over [min, max] in screen pixels.
  Image* Panel(glm::vec2 min, glm::vec2 max, glm::vec4 color, GameObject* parent = nullptr) {
    GameObject* object = GameObject::CreateUi("Panel", parent ? parent : canvas);
    RectTransform* rect = object->GetRectTransform();
    // With both anchors and the pivot at the lower left, the anchored position is the panel's
    // lower left corner and the size delta is its whole size.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    // Anchored positions count from the parent's corner, so that corner is subtracted to let
    // callers give screen pixels under a parent too. Without a parent the panel goes on the
    // fixture's canvas, whose corner is taken as (0, 0).
    glm::vec2 origin = parent ? glm::vec2(parent->GetRectTransform()->WorldCorners()[0]) : glm::vec2(0);
    rect->SetAnchoredPosition(min - origin);
    rect->SetSizeDelta(max - min);
    auto* image = object->AddComponent<Image>();
    image->SetColor(color);
    return image;
  }

  // By default the camera stands 10 units before the plane z = 0 and sees towards larger z. Its
  // opaque black background is what half-transparent colours are worked out against.
  Camera* AddCamera(glm::vec3 position = {0, 0, -10}) {
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform().SetPosition(position);
    auto* camera = object->AddComponent<Camera>();
    camera->SetBackgroundColor({0, 0, 0, 1});
    return camera;
  }

  Screenshot Shot() { return Screenshot::Capture(); }
};

TEST_F(DrawFixture, ImagesDrawOverTheCamerasBackground) {
  Screenshot empty = Shot();
  EXPECT_TRUE(Near(empty.Pixel(100, 100), kBlack));
  Camera* camera = AddCamera();
  camera->SetBackgroundColor({0, 0, 1, 1});
  Panel({20, 30}, {60, 80}, {1, 0, 0, 1});
  Screenshot shot = Shot();
  EXPECT_EQ(shot.Width(), 200);
  // The red samples also settle the direction of the rows: counted from the top, row 31 would be
  // row 168 from the bottom, far above the panel's 30 to 80.
  EXPECT_TRUE(Near(shot.Pixel(21, 31), kRed));
  EXPECT_TRUE(Near(shot.Pixel(58, 78), kRed));
  EXPECT_TRUE(Near(shot.Pixel(62, 50), kBlue));
  EXPECT_TRUE(Near(shot.Pixel(40, 82), kBlue));
  // Pixel rows count from the bottom, as screen points do.
  EXPECT_TRUE(Near(shot.Pixel(40, 25), kBlue));
}

TEST_F(DrawFixture, FillsShowTheirShareOfTheImage) {
  const struct {
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    glm::vec2 inside;  // offsets from the image's centre (it is 100 × 100)
    glm::vec2 outside;
  } cases[] = {
      {FillMethod::Horizontal, 0, 0.3f, true, {-40, 0}, {-10, 0}},
      {FillMethod::Horizontal, 1, 0.3f, true, {40, 0}, {10, 0}},
      {FillMethod::Vertical, 0, 0.5f, true, {0, -20}, {0, 20}},
      {FillMethod::Vertical, 1, 0.25f, true, {0, 40}, {0, 15}},
      // From 6 o'clock clockwise a quarter covers the lower left quarter.
      {FillMethod::Radial360, 0, 0.25f, true, {-30, -30}, {30, -30}},
      {FillMethod::Radial360, 0, 0.25f, false, {30, -30}, {-30, -30}},
      {FillMethod::Radial360, 2, 0.5f, true, {30, 0}, {-30, 0}},
      // Around the bottom-left corner, clockwise from straight up: the part near the left edge.
      {FillMethod::Radial90, 0, 0.5f, true, {-40, 30}, {30, -40}},
      // Around the bottom edge's middle, clockwise from the left.
      {FillMethod::Radial180, 0, 0.5f, true, {-30, 10}, {30, 10}},
  };
  AddCamera();
  Image* image = Panel({50, 50}, {150, 150}, {0, 1, 0, 1});
  image->SetType(ImageType::Filled);
  // One image serves all cases, so each sets all four fill values and inherits none from the one
  // before. The first case fills 0.3 of 100 pixels, x from 50 to 80: its inside sample is at 60,
  // its outside one at 90.
  for (const auto& c : cases) {
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(c.amount);
    image->SetFillClockwise(c.clockwise);
    Screenshot shot = Shot();
    glm::vec2 in = glm::vec2(100) + c.inside, out = glm::vec2(100) + c.outside;
    EXPECT_TRUE(Near(shot.Pixel(int(in.x), int(in.y)), kGreen)) << int(c.method) << " origin " << c.origin;
    EXPECT_TRUE(Near(shot.Pixel(int(out.x), int(out.y)), kBlack)) << int(c.method) << " origin " << c.origin;
  }
  image->SetFillAmount(0.0f);
  EXPECT_TRUE(Near(Shot().Pixel(60, 60), kBlack));
  // The amount is still 0 here, so green shows that a simple image ignores the fill settings.
  image->SetType(ImageType::Simple);
  EXPECT_TRUE(Near(Shot().Pixel(140, 140), kGreen));
}

TEST_F(DrawFixture, CanvasGroupAlphaMultipliesDownTheTree) {
  AddCamera();
  GameObject* outer = GameObject::CreateUi("Outer", canvas);
  outer->GetRectTransform()->StretchToParent();
  outer->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Panel({0, 0}, {100, 200}, {1, 1, 1, 1}, outer);
  GameObject* inner = GameObject::CreateUi("Inner", outer);
  inner->GetRectTransform()->StretchToParent();
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Panel({100, 0}, {200, 200}, {1, 1, 1, 1}, inner);
  Screenshot shot = Shot();
  // White over black at alpha 0.5 gives 127.5; inside both groups 0.5 · 0.5 = 0.25 gives 63.75.
  EXPECT_TRUE(Near(shot.Pixel(50, 100), {128, 128, 128, 255}));
  EXPECT_TRUE(Near(shot.Pixel(150, 100), {64, 64, 64, 255}));
  // A zero further up wins: the inner group keeps its 0.5, yet 0 · 0.5 hides its panel.
  outer->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
  EXPECT_TRUE(Near(Shot().Pixel(150, 100), kBlack));
}

TEST_F(DrawFixture, AHoleLeavesWhatIsBelowUncovered) {
  AddCamera();
  Panel({0, 0}, {200, 200}, {1, 0, 0, 1});
  Image* dimmer = Panel({0, 0}, {200, 200}, {0, 0, 0, 0.5f});
  // The hole spans x 50 to 90 and y 60 to 90, so (47, 75) and (70, 93) lie 3 pixels beyond its
  // left and top edges. Half-transparent black over red leaves 255 · 0.5 ≈ 128.
  dimmer->SetHole(Rect{50, 60, 40, 30});
  Screenshot shot = Shot();
  EXPECT_TRUE(Near(shot.Pixel(70, 75), kRed));
  EXPECT_TRUE(Near(shot.Pixel(52, 62), kRed));
  EXPECT_TRUE(Near(shot.Pixel(47, 75), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(shot.Pixel(70, 93), {128, 0, 0, 255}));
  EXPECT_TRUE(Near(shot.Pixel(150, 150), {128, 0, 0, 255}));
  dimmer->SetHole(std::nullopt);
  EXPECT_TRUE(Near(Shot().Pixel(70, 75), {128, 0, 0, 255}));
}

// The pieces round a hole whose edges fall between pixels still meet without a seam: every pixel
// outside the hole's rows or columns is dimmed.
TEST_F(DrawFixture, AHoleBetweenPixelsLeavesNoUndimmedSeam) {
  AddCamera();
  Panel({0, 0}, {200, 200}, {1, 0, 0, 1});
  // Reaching past the screen by odd amounts, so that the cuts along the hole's edges are worked out.
  Image* dimmer = Panel({-13.37f, -7.91f}, {211.3f, 207.7f}, {0, 0, 0, 0.5f});
  std::vector<Rect> holes = {{50.5f, 60.5f, 40.25f, 30.25f}, {0.4f, 10.45f, 150.35f, 20.7f}};
  // The fractions of position and width change from hole to hole, to try many places between
  // pixels. The last hole starts at x = 166.6 and is 53 wide, so it runs off the right of the
  // screen.
  for (int i = 0; i < 24; ++i) holes.push_back({3.3f + 7.1f * float(i), 5.7f + 6.3f * float(i), 13.9f + 1.7f * float(i), 9.1f});
  for (const Rect& hole : holes) {
    SCOPED_TRACE(::testing::Message() << hole.x << ", " << hole.y << ", " << hole.width << ", " << hole.height);
    dimmer->SetHole(hole);
    Screenshot shot = Shot();
    int seams = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        // Pixel x covers x to x + 1. Pixels the edges touch are left out, with one more on the far
        // sides: the first hole spans x 50.5 to 90.75, so within its rows columns 50 to 91 are
        // skipped, while 49 and 92 are tested.
        const bool outside = x + 1 < hole.x || x > hole.x + hole.width + 1 || y + 1 < hole.y ||
                             y > hole.y + hole.height + 1;
        // A gap between the pieces would leave 255 red and an overlap would darken twice, to about
        // 64, so both count as seams.
        if (outside && !Near(shot.Pixel(x, y), {128, 0, 0, 255})) ++seams;
      }
    EXPECT_EQ(seams, 0);
  }
}

TEST_F(DrawFixture, SpritesShowTheirPixelsTheRightWayUp) {
  AddCamera();
  // Top-left red, top-right green, bottom-left blue, bottom-right white.
  std::vector<uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  // Each of the four pixels is stretched over a quarter of the screen. The samples stay near the
  // outer corners, far from the middle, where neighbours could blend.
  Sprite sprite("quadrants", 2, 2, pixels);
  Image* image = Panel({0, 0}, {200, 200}, {1, 1, 1, 1});
  image->SetSprite(&sprite);
  Screenshot shot = Shot();
  EXPECT_TRUE(Near(shot.Pixel(10, 190), kRed));
  EXPECT_TRUE(Near(shot.Pixel(190, 190), kGreen));
  EXPECT_TRUE(Near(shot.Pixel(10, 10), kBlue));
  EXPECT_TRUE(Near(shot.Pixel(190, 10), kWhite));
  // The colour tints the picture.
  image->SetColor({1, 0, 0, 1});
  EXPECT_TRUE(Near(Shot().Pixel(190, 10), kRed));
}

TEST_F(DrawFixture, RichTextDrawsItsRunsInTheirColours) {
  AddCamera();
  GameObject* object = GameObject::CreateUi("Label", canvas);
  object->GetRectTransform()->StretchToParent();
  auto* label = object->AddComponent<Text>();
  label->SetFontSize(60);
  label->SetAlignment(TextAnchor::MiddleCenter);
  label->SetColor({1, 1, 1, 1});
  // The same two letters in each colour put the change at the middle, x = 100, once the text is
  // centred. A tag drawn as text would upset that.
  label->SetText("<color=#FF0000>II</color>II");
  Screenshot shot = Shot();
  int red = 0, white = 0, other = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      Color8 p = shot.Pixel(x, y);
      if (Near(p, kRed, 10)) {
        ++red;
        EXPECT_LT(x, 100);
      } else if (Near(p, kWhite, 10)) {
        ++white;
        EXPECT_GE(x, 100);
      } else if (!Near(p, kBlack, 10)) {
        ++other;  // the soft edges of the glyphs
      }
    }
  EXPECT_GT(red, 200);
  EXPECT_GT(white, 200);
  EXPECT_LT(other, red + white);
}

TEST_F(DrawFixture, HigherSortingOrdersDrawOnTop) {
  AddCamera();
  GameObject* top = GameObject::CreateUi("Top");
  top->AddComponent<Canvas>()->SetSortingOrder(1);
  Panel({0, 0}, {100, 100}, {0, 0, 1, 1}, top);
  // The red panel is made last, so blue on top comes from the sorting order and not from the order
  // of creation.
  Panel({0, 0}, {100, 100}, {1, 0, 0, 1});
  EXPECT_TRUE(Near(Shot().Pixel(50, 50), kBlue));
  top->GetComponent<Canvas>()->SetSortingOrder(-1);
  EXPECT_TRUE(Near(Shot().Pixel(50, 50), kRed));
}

TEST_F(DrawFixture, WorldObjectsDrawThroughTheCameraFarthestFirst) {
  AddCamera();
  GameObject* far = GameObject::Create("Far");
  far->GetTransform().SetPosition({0, 0, 5});
  // At distance 15 the view is 2 · 15 · tan 30° ≈ 17.3 units high, so a quad of 20 fills the whole
  // picture.
  far->GetTransform().SetLocalScale(glm::vec3(20));
  auto* wall = far->AddComponent<MeshRenderer>();
  wall->SetShape(MeshShape::Quad);
  wall->SetColor({0, 0, 1, 1});
  GameObject* near = GameObject::Create("Near");
  near->GetTransform().SetLocalScale(glm::vec3(2));
  auto* box = near->AddComponent<MeshRenderer>();
  box->SetColor({1, 0, 0, 1});
  Screenshot shot = Shot();
  // The box's front face is lit a little less than full; it is red all the same.
  Color8 centre = shot.Pixel(100, 100);
  EXPECT_GT(centre.r, 150);
  EXPECT_LT(centre.b, 10);
  EXPECT_TRUE(Near(shot.Pixel(100, 190), kBlue));
  // The box at distance 9 with half size 1: the 60° view shows 2 · 9 · tan 30° ≈ 10.4 units across.
  float halfWidth = 100.0f / (9.0f * std::tan(glm::radians(30.0f)));
  // halfWidth is about 19.2 pixels, so the samples are column 122, past the box, and column 116,
  // still on it.
  EXPECT_TRUE(Near(shot.Pixel(int(100 + halfWidth + 3), 100), kBlue));
  EXPECT_GT(shot.Pixel(int(100 + halfWidth - 3), 100).r, 150);
}

TEST_F(DrawFixture, SpriteRenderersAndWorldCanvasesDrawInTheWorld) {
  Camera* camera = AddCamera();
  auto sprite = Sprite::Solid("green", 100, 100, 0x00FF00FF);  // 1 × 1 unit at 100 pixels per unit
  GameObject* gem = GameObject::Create("Gem");
  gem->GetTransform().SetPosition({-2, 0, 0});
  gem->AddComponent<SpriteRenderer>()->SetSprite(sprite.get());

  GameObject* worldCanvas = GameObject::CreateUi("World Canvas");
  auto* canvasComponent = worldCanvas->AddComponent<Canvas>();
  canvasComponent->SetRenderMode(RenderMode::WorldSpace);
  RectTransform* rect = worldCanvas->GetRectTransform();
  rect->SetSizeDelta({100, 100});
  rect->SetLocalScale(glm::vec3(0.01f));  // 100 units make 1 world unit
  rect->SetPosition({2, 0, 0});
  GameObject* icon = GameObject::CreateUi("Icon", worldCanvas);
  icon->GetRectTransform()->StretchToParent();
  icon->AddComponent<Image>()->SetColor({1, 0, 0, 1});

  Screenshot shot = Shot();
  // The camera itself says where the two centres land. One unit is about 17 pixels at distance 10,
  // so they lie near x = 65 and x = 135 and leave the middle empty.
  glm::vec3 left = camera->WorldToScreenPoint({-2, 0, 0});
  glm::vec3 right = camera->WorldToScreenPoint({2, 0, 0});
  EXPECT_TRUE(Near(shot.Pixel(int(left.x), int(left.y)), kGreen));
  EXPECT_TRUE(Near(shot.Pixel(int(right.x), int(right.y)), kRed));
  EXPECT_TRUE(Near(shot.Pixel(100, 100), kBlack));
}

TEST_F(DrawFixture, CameraCanvasesDrawInFrontOfTheirCamera) {
  Camera* camera = AddCamera();
  GameObject* object = GameObject::CreateUi("Camera Canvas");
  auto* cameraCanvas = object->AddComponent<Canvas>();
  cameraCanvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
  cameraCanvas->SetWorldCamera(camera);
  cameraCanvas->SetPlaneDistance(5);
  GameObject* panel = GameObject::CreateUi("Half", object);
  RectTransform* rect = panel->GetRectTransform();
  // The anchors take the left half and the full height, and the zero size delta adds nothing to
  // them: x from 0 to 100.
  rect->SetAnchors({0, 0}, {0.5f, 1});
  rect->SetSizeDelta({0, 0});
  panel->AddComponent<Image>()->SetColor({0, 1, 0, 1});
  Screenshot shot = Shot();
  EXPECT_TRUE(Near(shot.Pixel(50, 100), kGreen));
  EXPECT_TRUE(Near(shot.Pixel(150, 100), kBlack));
  EXPECT_TRUE(Near(shot.Pixel(97, 3), kGreen));
}

TEST_F(DrawFixture, OutlinesRingTheSilhouetteWithTheChosenProfile) {
  AddCamera();
  GameObject* item = GameObject::Create("Item");
  GameObject* body = GameObject::Create("Body", item);
  body->GetTransform().SetLocalScale(glm::vec3(2));
  auto* quad = body->AddComponent<MeshRenderer>();
  quad->SetShape(MeshShape::Quad);
  quad->SetColor({0, 0, 1, 1});
  // The outline sits on the parent, which has no renderer of its own, so it has to ring the quad
  // of its child.
  auto* outline = item->AddComponent<Outline>();
  outline->SetProfiles({{"none", {0, 0, 0, 0}, 0}, {"gold", {1, 1, 0, 1}, 6}});
  ASSERT_TRUE(outline->SelectProfile("none"));
  float edge = 100.0f + 100.0f / (10.0f * std::tan(glm::radians(30.0f)));  // right edge of the quad
  EXPECT_TRUE(Near(Shot().Pixel(int(edge + 3), 100), kBlack));
  ASSERT_TRUE(outline->SelectProfile("gold"));
  Screenshot shot = Shot();
  // The quad's edge is at about 117.3 and the ring is 6 pixels wide, so column 120 lies in it and
  // column 127 beyond.
  EXPECT_TRUE(Near(shot.Pixel(int(edge + 3), 100), {255, 255, 0, 255}));
  EXPECT_TRUE(Near(shot.Pixel(int(edge + 10), 100), kBlack));
  EXPECT_TRUE(Near(shot.Pixel(100, 100), kBlue));
  // Profiles can be chosen by index too; there are two, so 5 is refused.
  EXPECT_FALSE(outline->SelectProfile(5));
  outline->SetEnabled(false);
  EXPECT_TRUE(Near(Shot().Pixel(int(edge + 3), 100), kBlack));
}

TEST_F(DrawFixture, CameraImpulsesMoveThePicture) {
  Camera* camera = AddCamera();
  camera->GetGameObject().AddComponent<CameraImpulseListener>();
  GameObject* box = GameObject::Create("Box");
  box->GetTransform().SetLocalScale(glm::vec3(1));
  box->AddComponent<MeshRenderer>()->SetColor({1, 1, 1, 1});
  Screenshot still = Shot();
  auto* source = GameObject::Create("Shaker")->AddComponent<CameraImpulseSource>();
  source->GenerateImpulse(glm::vec3(3, 0, 0));
  bool differs = false;
  // The shake need not show in the very first frame, so up to six are stepped through, ending at
  // the first that differs in any byte.
  for (int i = 0; i < 6 && !differs; ++i) {
    harness.Step();
    differs = Shot().Pixels() != still.Pixels();
  }
  EXPECT_TRUE(differs);
}

TEST_F(DrawFixture, ScreenshotsScaleSaveAndLoad) {
  AddCamera();
  Panel({0, 0}, {100, 100}, {1, 0, 0, 1});
  // Scale 2 draws the 100-pixel panel over 200 pixels, so 190 is inside and 210 outside.
  Screenshot big = Screenshot::Capture(2);
  EXPECT_EQ(big.Width(), 400);
  EXPECT_EQ(big.Height(), 400);
  EXPECT_TRUE(Near(big.Pixel(190, 190), kRed));
  EXPECT_TRUE(Near(big.Pixel(210, 210), kBlack));
  std::string path = (harness.TempFolder() / "shot.png").string();
  ASSERT_TRUE(big.SavePng(path));
  Screenshot loaded;
  ASSERT_TRUE(Screenshot::LoadPng(path, loaded));
  EXPECT_EQ(loaded.Width(), 400);
  // PNG loses nothing, so the pixels must match exactly, without Near.
  EXPECT_EQ(loaded.Pixels(), big.Pixels());
  // The folder "missing" is not created, so saving returns false and logs an error.
  EXPECT_FALSE(big.SavePng((harness.TempFolder() / "missing" / "shot.png").string()));
  EXPECT_TRUE(harness.Logs().Contains(LogLevel::Error, "Saving the screenshot"));
}

TEST_F(DrawFixture, CamerasRenderIntoTexturesWithoutTheOverlay) {
  Camera* camera = AddCamera();
  camera->SetBackgroundColor({0, 1, 0, 1});
  // Covers the whole screen on the overlay canvas, so green in the pictures below means the
  // overlay was left out.
  Panel({0, 0}, {200, 200}, {1, 0, 0, 1});
  RenderTexture target(64, 32);
  camera->SetTargetTexture(&target);
  camera->Render();
  // With the texture detached, the capture below takes its size from the screen: 2 × 200 = 400.
  camera->SetTargetTexture(nullptr);
  Screenshot shot(target.Width(), target.Height(), target.Pixels());
  EXPECT_TRUE(Near(shot.Pixel(10, 10), kGreen));
  Screenshot doubled = Screenshot::CaptureCamera(*camera, 2);
  EXPECT_EQ(doubled.Width(), 400);
  EXPECT_TRUE(Near(doubled.Pixel(10, 10), kGreen));
}

}  // namespace
}  // namespace engine
