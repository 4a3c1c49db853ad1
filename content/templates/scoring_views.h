#pragma once

namespace engine {
class GameObject;
class TemplateAsset;
}  // namespace engine

namespace Tessmor::Glimmerfold {

class ScoringHandView;

namespace ScoringViewTemplates {
inline constexpr const char* kSymbolScoreChip = "ScoringHandSymbolScoreUIItem";
}

// Registers the chip of the scoring-hand panel (again, keeping the one template): a symbol icon and a
// score on a dark plate, 230 x 92 canvas units.
const engine::TemplateAsset* RegisterScoringViewTemplates();

// Builds the scoring-hand panel under `parent` (a rectangle of a canvas): 1000 x 250 canvas units,
// anchored at the top centre of the parent with its top edge `top` units below it. The hand's name and
// level on the left, the multiplier box on the right, the chips centred in a row below. Registers the
// chip template if needed.
ScoringHandView* BuildScoringHandView(engine::GameObject* parent, float top = 0.0f);

}  // namespace Tessmor::Glimmerfold
