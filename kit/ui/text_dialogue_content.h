#pragma once

#include <functional>
#include <string>

#include "kit/ui/i_dialogue_content.h"

namespace engine {
class AssetReader;
}

namespace Tessmor::Brackenkit {

// A line of text for the dialogue box, passed through the process-wide Evaluator before it is shown.
class TextDialogueContent : public IDialogueContent {
 public:
  using EvaluatorFunction = std::function<std::string(const TextDialogueContent&)>;

  // The line to show.
  std::string text;

  // Turns a content into the text displayed; at first it returns the content's text unchanged.
  static const EvaluatorFunction& Evaluator();
  // Installs another evaluator; an empty one restores the first.
  static void SetEvaluator(EvaluatorFunction evaluator);

  // Reads an authored line.
  void Read(engine::AssetReader& reader);
};

}  // namespace Tessmor::Brackenkit
