#pragma once

namespace engine {
class TemplateAsset;
}

namespace Tessmor::Glimmerfold {

namespace ShopStageTemplate {
inline constexpr const char* kName = "ShopStage";
}

// Registers the shop stage (again, keeping the one template): the stall, the joker and hand-upgrade
// rows, where the player stands, and its screen (title, description popup, buy, sell and continue
// buttons).
const engine::TemplateAsset* RegisterShopStageTemplate();

}  // namespace Tessmor::Glimmerfold
