/*
 * Runs the message list against a stepped clock, with a row template and canvas built in code.
 * Messages go in through the public stream rather than by calling the list, so the subscription is
 * tested along with the rows. The cases cover a row's life from fade-in to removal, and what
 * deactivating and reactivating the list does.
 */
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/shell/game_message_ui.h"
#include "game/shell/game_messages.h"
#include "game/shell/game_messages_ui.h"
#include "kit/services/pool_manager.h"

namespace Tessmor::Glimmerfold {
namespace {

using engine::GameObject;

class GameMessagesUITest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The builder fills in the row's own references, as authoring would; without the text or the
    // fade group the row would skip its label or its fade.
    row = engine::TemplateAsset::Register("test/message-row", [](GameObject* parent) {
      auto* root = GameObject::CreateUi("row", parent);
      auto* ui = root->AddComponent<GameMessageUI>();
      ui->canvasGroup = root->AddComponent<engine::CanvasGroup>();
      ui->text = GameObject::CreateUi("label", root)->AddComponent<engine::Text>();
      return root;
    });
    engine::BuildScope build;
    auto* canvas = GameObject::CreateUi("canvas");
    container = GameObject::CreateUi("container", canvas)->GetRectTransform();
    list = canvas->AddComponent<GameMessagesUI>();
    list->messageUIPrefab = engine::Template<GameMessageUI>(row);
    list->messageUIContainer = container;
    list->poolManager = GameObject::Create("pool")->AddComponent<Brackenkit::PoolManager>();
  }

  engine::testing::Harness harness;
  engine::TemplateAsset* row = nullptr;
  engine::RectTransform* container = nullptr;
  GameMessagesUI* list = nullptr;
};

TEST_F(GameMessagesUITest, RowsFadeInAndGoAwayAfterSixSeconds) {
  harness.Step();
  GameMessages::Publish("first");
  GameMessages::Publish(GameMessage("second"));
  ASSERT_EQ(list->Items().size(), 2u);
  // Raw pointers are kept because the list forgets its rows on removal, while the rows themselves
  // are still inspected afterwards.
  auto* a = list->Items()[0].Get();
  auto* b = list->Items()[1].Get();
  EXPECT_EQ(a->text->GetText(), "first");
  EXPECT_EQ(b->text->GetText(), "second");
  EXPECT_EQ(&a->GetTransform().Parent()->GetGameObject(), &container->GetGameObject());
  // No time has passed since publishing, so the fade is still at its start.
  EXPECT_FLOAT_EQ(a->CanvasGroup()->Alpha(), 0.0f);
  harness.RunFor(0.5);
  EXPECT_FLOAT_EQ(a->CanvasGroup()->Alpha(), 1.0f);
  // Brings the total to 0.5 + 5.4 = 5.9 s, just short of the 6 s a row lasts.
  harness.RunFor(5.4);
  EXPECT_EQ(list->Items().size(), 2u);
  // At 6.1 s both rows are past their end time.
  harness.RunFor(0.2);
  EXPECT_TRUE(list->Items().empty());
  EXPECT_FALSE(a->GetGameObject().ActiveSelf());
  EXPECT_FALSE(b->GetGameObject().ActiveSelf());
}

TEST_F(GameMessagesUITest, ADeactivatedListDropsItsRowsAndListensNoMore) {
  harness.Step();
  GameMessages::Publish("shown");
  ASSERT_EQ(list->Items().size(), 1u);
  auto* shown = list->Items()[0].Get();
  list->GetGameObject().SetActive(false);
  EXPECT_TRUE(list->Items().empty());
  EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
  // Published while nothing is subscribed; the single row at the end shows that this message is
  // not replayed on reactivation.
  GameMessages::Publish("missed");
  EXPECT_TRUE(list->Items().empty());
  list->GetGameObject().SetActive(true);
  GameMessages::Publish("again");
  EXPECT_EQ(list->Items().size(), 1u);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
