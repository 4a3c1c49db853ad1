/*
 * Keeps one evaluator for the whole process, starting with one that returns the text as it is.
 */
#include "kit/ui/text_dialogue_content.h"

#include "engine/assets/asset_reader.h"

namespace Tessmor::Brackenkit {

namespace {

TextDialogueContent::EvaluatorFunction PlainText() {
  return [](const TextDialogueContent& content) { return content.text; };
}

TextDialogueContent::EvaluatorFunction& CurrentEvaluator() {
  // Built on first use, so it is ready even for a caller that runs during static initialisation.
  static TextDialogueContent::EvaluatorFunction evaluator = PlainText();
  return evaluator;
}

}  // namespace

const TextDialogueContent::EvaluatorFunction& TextDialogueContent::Evaluator() {
  return CurrentEvaluator();
}

void TextDialogueContent::SetEvaluator(EvaluatorFunction evaluator) {
  // Calling an empty std::function throws, so the stored one is never left empty.
  CurrentEvaluator() = evaluator ? std::move(evaluator) : PlainText();
}

void TextDialogueContent::Read(engine::AssetReader& reader) {
  reader.Read("text", text);
}

}  // namespace Tessmor::Brackenkit
