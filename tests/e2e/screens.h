#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/screenshot.h"

namespace Tessmor::Glimmerfold {

// Keeps a picture of the screen (by default as the software renderer draws it) for a person to look at: in the
// folder named by GLIMMERFOLD_SCREENS when it is set, else in the temporary folder.
inline void SaveScreen(const std::string& name, const engine::Screenshot& shot = engine::Screenshot::Capture()) {
  const char* folder = std::getenv("GLIMMERFOLD_SCREENS");
  std::filesystem::path path = folder && *folder ? std::filesystem::path(folder)
                                                 : std::filesystem::temp_directory_path() / "glimmerfold-screens";
  std::filesystem::create_directories(path);
  ASSERT_FALSE(shot.Empty());
  EXPECT_TRUE(shot.SavePng((path / name).string()));
}

}  // namespace Tessmor::Glimmerfold
