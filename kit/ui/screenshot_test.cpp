/*
 * Tests captures by writing real PNG files into the harness's temporary folder and loading them
 * back. The fixture sets up a tiny screen and a camera that sees one red square on blue, so sizes
 * and single pixels can be worked out by hand. Each test then triggers a capture in its own way:
 * by call, by activation, or against a folder that cannot be created.
 */
#include "kit/ui/screenshot.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/io/paths.h"
#include "engine/render/screen.h"
#include "engine/render/screenshot.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"
#include "engine/world/particle_system.h"

namespace Tessmor::Brackenkit {
namespace {

namespace fs = std::filesystem;

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    // Captures go beside the data folder, so this path makes them land in the folder that
    // Recordings() returns.
    engine::Paths::SetDataPath((harness.TempFolder() / "content").string());
    engine::Screen::SetSize(40, 20);
    auto* eye = engine::GameObject::Create("Camera");
    eye->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // This is half the view's height: 10 units over 20 pixels give 2 pixels per unit at scale 1,
    // and 4 at scale 2.
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor({0, 0, 1, 1});
    // A red square in the middle, 2 × 2 world units of a 20 × 10 view.
    auto* square = engine::GameObject::Create("Square")->AddComponent<engine::ParticleSystem>();
    // With emission off, the one particle set by hand is all there is to draw.
    square->SetEmissionRate(0.0f);
    engine::Particle p;
    p.startSize = 2.0f;
    p.startColor = {1, 0, 0, 1};
    p.remainingLifetime = 100.0f;
    square->SetParticles(std::span<const engine::Particle>(&p, 1));
  }
  // The data path is set through a static call and would outlast the fixture, so it is put back
  // for whatever test runs next.
  ~ScreenshotTest() override { engine::Paths::ResetDataPath(); }

  fs::path Recordings() const { return harness.TempFolder() / "Recordings"; }
  std::vector<fs::path> Captures() const {
    std::vector<fs::path> files;
    // The folder may not exist before the first capture, and directory_iterator throws on a
    // missing one.
    if (fs::exists(Recordings()))
      for (const auto& entry : fs::directory_iterator(Recordings())) files.push_back(entry.path());
    return files;
  }

  engine::testing::Harness harness;
  engine::Camera* camera = nullptr;
};

TEST_F(ScreenshotTest, CapturesTheCameraAtItsScaleIntoATickStampedPng) {
  auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<Screenshot>();
  shooter->cam = camera;
  shooter->scale = 2;
  // The file's stamp is taken during the capture, so readings before and after it bound the ticks;
  // equal values are allowed.
  const int64_t before = Screenshot::LocalTicksNow();
  ASSERT_TRUE(shooter->MakeScreenshot());
  const int64_t after = Screenshot::LocalTicksNow();
  EXPECT_EQ(camera->TargetTexture(), nullptr) << "the camera draws to the screen again";

  std::vector<fs::path> files = Captures();
  ASSERT_EQ(files.size(), 1u);
  std::string name = files[0].filename().string();
  ASSERT_EQ(name.rfind("capture_", 0), 0u) << name;
  ASSERT_EQ(name.substr(name.size() - 4), ".png");
  // The prefix takes 8 characters and the extension 4, so the digits start at index 8 and are 12
  // shorter than the name.
  int64_t ticks = std::stoll(name.substr(8, name.size() - 12));
  EXPECT_GE(ticks, before);
  EXPECT_LE(ticks, after);

  engine::Screenshot shot;
  ASSERT_TRUE(engine::Screenshot::LoadPng(files[0].string(), shot));
  // The 40 by 20 pixel screen times the scale of 2.
  EXPECT_EQ(shot.Width(), 80);
  EXPECT_EQ(shot.Height(), 40);
  // The square covers the middle eighth of the width and a fifth of the height; blue elsewhere.
  EXPECT_EQ(shot.Pixel(40, 20), glm::u8vec4(255, 0, 0, 255));
  // At 4 pixels per unit the square is 8 pixels wide, covering columns 36 to 43 and rows 16 to 23.
  // This pixel is just inside its left edge, and column 30 is outside.
  EXPECT_EQ(shot.Pixel(36, 17), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(shot.Pixel(30, 20), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(shot.Pixel(2, 2), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(ScreenshotTest, ActivationCapturesTheMainCameraWhenAsked) {
  engine::GameObject* object = engine::GameObject::Create("Shooter");
  // Keeping the object inactive lets the flag be set before the activation that reads it.
  object->SetActive(false);
  auto* shooter = object->AddComponent<Screenshot>();
  shooter->MakeScreenshotOnEnable = true;
  object->SetActive(true);
  std::vector<fs::path> files = Captures();
  ASSERT_EQ(files.size(), 1u);
  engine::Screenshot shot;
  ASSERT_TRUE(engine::Screenshot::LoadPng(files[0].string(), shot));
  // Neither a camera nor a scale was assigned: activation uses the main camera, and the default
  // scale of 1 keeps the screen's width.
  EXPECT_EQ(shot.Width(), 40);
}

TEST_F(ScreenshotTest, AFailedWriteIsLoggedAndNothingElseBreaks) {
  // A file where the folder should be: nothing can be written into it.
  fs::create_directories(harness.TempFolder());
  { std::ofstream(Recordings().string()) << "not a folder"; }
  auto* shooter = engine::GameObject::Create("Shooter")->AddComponent<Screenshot>();
  shooter->cam = camera;
  EXPECT_FALSE(shooter->MakeScreenshot());
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Error, "Saving the screenshot"));
  // The camera is detached before the save is tried, so a failed write still leaves it drawing to
  // the screen.
  EXPECT_EQ(camera->TargetTexture(), nullptr);
  harness.Step();
  // A null camera returns false before a folder or a target is touched.
  EXPECT_FALSE(shooter->MakeScreenshot(nullptr));
}

}  // namespace
}  // namespace Tessmor::Brackenkit
