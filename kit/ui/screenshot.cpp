/*
 * Renders a camera into an off-screen target and saves the pixels as a PNG stamped with the local
 * time. Activation and the call without arguments both end in the overload that takes a camera,
 * which returns false for a null one.
 */
#include "kit/ui/screenshot.h"

#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/render/render_texture.h"
#include "engine/render/screenshot.h"
#include "engine/world/camera.h"

namespace Tessmor::Brackenkit {
namespace {

// Ticks from 1 January of year 1 to 1 January 1970.
constexpr int64_t kTicksAtUnixEpoch = 621355968000000000;
constexpr int64_t kTicksPerSecond = 10000000;

}  // namespace

std::string Screenshot::RecordingsFolder() {
  std::filesystem::path data(engine::Paths::DataPath());
  // Dot segments are resolved before the last folder is dropped: /app/x/../content gives
  // /app/Recordings.
  return (data.lexically_normal().parent_path() / "Recordings").string();
}

int64_t Screenshot::LocalTicksNow() {
  const auto now = std::chrono::system_clock::now();
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch());
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Nanoseconds divided by 100 give ticks. The zone offset is in seconds: one hour east of UTC
  // adds 3600 × 10,000,000 ticks.
  return kTicksAtUnixEpoch + sinceEpoch.count() / 100 +
         static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

void Screenshot::OnActivated() {
  if (MakeScreenshotOnEnable) MakeScreenshot(engine::Camera::Main());
}

bool Screenshot::MakeScreenshot() {
  return MakeScreenshot(cam.Get());
}

bool Screenshot::MakeScreenshot(engine::Camera* camera) {
  if (!camera) return false;
  const std::string folder = RecordingsFolder();
  std::error_code error;
  // With an error code the call does not throw a filesystem_error; a folder that could not be made
  // shows up as a failed save below.
  std::filesystem::create_directories(folder, error);
  const std::string path = engine::Paths::Combine({folder, fmt::format("capture_{0}.png", LocalTicksNow())});
  const int width = camera->PixelWidth() * scale;
  const int height = camera->PixelHeight() * scale;
  engine::RenderTexture target(width, height, 16);
  camera->SetTargetTexture(&target);
  camera->Render();
  // The target is a local that ends with this call, so the camera must let go of it first; the
  // pixels are then read from the target itself.
  camera->SetTargetTexture(nullptr);
  // A failed write is logged by the picture's own save.
  return engine::Screenshot(target.Width(), target.Height(), target.Pixels()).SavePng(path);
}

}  // namespace Tessmor::Brackenkit
