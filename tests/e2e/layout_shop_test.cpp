#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect.h"
#include "engine/core/rect_transform.h"
#include "engine/world/camera.h"
#include "game/play/items/item_description_ui.h"
#include "game/play/items/shop_item_slot.h"
#include "game/play/level_controller.h"
#include "game/play/stages/shop_stage.h"
#include "game/play/stages/shop_stage_settings.h"
#include "game/rules/i_visuals.h"
#include "game/testing/layout_probe.h"
#include "kit/ui/canvas_helper.h"
#include "kit/ui/ui_element.h"
#include "tests/e2e/level_start.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

using engine::Rect;
using Stages::ShopStage;
using testing::LayoutProbe;

// The shop's screen as it is laid out: each offer, selected and so grown and lifted, against every other
// slot's card and price tag and against the shop's own texts and buttons.
class ShopLayout : public testing::LevelStartTest {
 protected:
  // The first level's first fight, then a shop in its place.
  void OpenShop() {
    ASSERT_NE(PlayTheFirstFight(), nullptr);
    level->SetNextStage(&shopSettings, true).Forget();
    ASSERT_TRUE(harness.RunUntil([&] { return (shop = dynamic_cast<ShopStage*>(level->CurrentStage.Value().Get())); }, 600));
    harness.RunFor(0.5);
  }
  // Every slot of the shop: the jokers', then the hand upgrades'.
  std::vector<ShopItemSlot*> Slots() const {
    std::vector<ShopItemSlot*> slots;
    for (const auto* list : {&shop->JokerSlots(), &shop->UpgradeSlots()})
      for (const engine::Ref<ShopItemSlot>& slot : *list) slots.push_back(slot.Get());
    return slots;
  }
  // The screen rectangle of a slot's card.
  static Rect Card(ShopItemSlot& slot) {
    std::optional<Rect> card = LayoutProbe::OfWorld(slot.Visuals()->GameObject());
    EXPECT_TRUE(card.has_value());
    return card.value_or(Rect{});
  }
  void Select(ShopItemSlot& slot) {
    driver.Pointer().Click(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(slot.Visuals()->Transform().Position())));
    // The lift and the growth end within 0.3 s, the description's fade too.
    harness.RunFor(0.4);
  }

  ShopStage* shop = nullptr;
  ShopStageSettings shopSettings;
};

TEST_F(ShopLayout, NoSelectedOfferIsCoveredByAnotherSlotsCardOrPriceOrByTheShopsTexts) {
  OpenShop();
  ASSERT_NE(shop, nullptr);
  std::vector<ShopItemSlot*> slots = Slots();
  ASSERT_EQ(slots.size(), 4u);
  const std::vector<std::pair<std::string, engine::RectTransform*>> texts = {
      {"the title", shop->GetGameObject().FindChild("ShopScreen")->FindChild("Title")->GetRectTransform()},
      {"the description", shop->descriptionUI->rectTransform.Get()},
      {"the buy button", shop->buttonBuy->RectTransform()},
      {"the continue button", shop->buttonContinue->RectTransform()},
      {"the level's top bar", level->mainView->GetGameObject().FindChild("TopBar")->GetRectTransform()}};
  for (ShopItemSlot* selected : slots) {
    Select(*selected);
    ASSERT_EQ(shop->HighlightedItem(), selected->Visuals());
    const Rect lifted = Card(*selected);
    const std::string name = selected->GetGameObject().Parent()->Name() + " offer at " + LayoutProbe::Show(lifted);
    EXPECT_TRUE(LayoutProbe::Inside(lifted, LayoutProbe::Screen())) << name;
    for (ShopItemSlot* other : slots) {
      if (other == selected) continue;
      const Rect card = Card(*other), price = LayoutProbe::Of(*other->ui);
      EXPECT_FALSE(LayoutProbe::Overlap(lifted, card)) << name << " meets another card at " << LayoutProbe::Show(card);
      EXPECT_FALSE(LayoutProbe::Overlap(lifted, price)) << name << " meets a price tag at " << LayoutProbe::Show(price);
    }
    for (const auto& [what, rect] : texts) {
      ASSERT_NE(rect, nullptr) << what;
      if (!rect->GetGameObject().ActiveInHierarchy()) continue;
      EXPECT_FALSE(LayoutProbe::Overlap(lifted, LayoutProbe::Of(*rect)))
          << name << " lies under " << what << " at " << LayoutProbe::Show(LayoutProbe::Of(*rect));
    }
    if (selected == slots.back()) SaveScreen("shop_upgrade_selected.png");
  }
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
