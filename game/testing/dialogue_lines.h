#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "kit/ui/dialogue_controller.h"
#include "kit/ui/text_dialogue_content.h"

// Reading the dialogue box in tests of the tutorial: which line is up, and waiting for one.
namespace Tessmor::Glimmerfold::testing {

// The text of the line on screen, or an empty text.
inline std::string LineText(const Brackenkit::DialogueController& dialogue) {
  const auto& current = dialogue.Current();
  auto* text = current ? dynamic_cast<Brackenkit::TextDialogueContent*>(current->content.get()) : nullptr;
  return text ? text->text : std::string();
}

// Runs until `line` has been up for `seconds` (0.5 s lets a click take it away), failing the test with
// what is showing instead.
inline void WaitForLine(engine::testing::Harness& harness, const Brackenkit::DialogueController& dialogue,
                        const std::string& line, float seconds) {
  ASSERT_TRUE(harness.RunUntil(
      [&] { return dialogue.IsShowing() && LineText(dialogue) == line && dialogue.CurrentContentTime() >= seconds; },
      1500))
      << "waiting for \"" << line << "\", showing \"" << LineText(dialogue) << "\""
      << ::testing::PrintToString(harness.Logs().Messages(engine::LogLevel::Error));
}

}  // namespace Tessmor::Glimmerfold::testing
