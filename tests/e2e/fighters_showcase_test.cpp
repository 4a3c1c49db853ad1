/*
 * Puts fighters, stats panels and runes into a bare scene built by hand and takes pictures of
 * them, with checks on names, texts and the life of the hit effect. SetUp loads the content before
 * it registers the item templates, and Place then finds a template by name and makes a fighter of
 * it. Panels get a shared stats object, and the first test later changes the values in that object
 * to picture a strike. The length of each harness run decides which moment of an animation a
 * picture shows.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/game_content.h"
#include "content/scenes/scene_building.h"
#include "content/templates/fighter_templates.h"
#include "content/templates/item_templates.h"
#include "engine/assets/asset_database.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/play/fighters/entity_stats_ui.h"
#include "game/play/fighters/game_entity.h"
#include "game/play/fighters/timed_deactivation.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/level_controller.h"
#include "game/rules/entity_stats.h"
#include "game/rules/rank_asset.h"
#include "game/rules/rune.h"
#include "game/rules/symbol_asset.h"
#include "game/shell/game_settings.h"
#include "kit/services/pool_manager.h"
#include "kit/services/service_locator.h"
#include "tests/e2e/screens.h"

namespace Tessmor::Glimmerfold {
namespace {

// A test scene of the fighters: the player and an enemy in a level's surroundings with their stats
// panels and a hand of runes, and every enemy side by side.
class FightersShowcase : public ::testing::Test {
 protected:
  void SetUp() override {
    // The service locator is shared by the whole process, so it is emptied before and after each
    // test to keep the services of one test out of the next.
    Brackenkit::ServiceLocator::Clear();
    engine::Screen::SetSize(1080, 1920);
    settings = LoadGameContent(database);
    RegisterFighterTemplates();
    RegisterItemTemplates(database);
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(9.6f);
    camera->SetBackgroundColor({0.05f, 0.05f, 0.1f, 1.0f});
    // A scripted level, only for its pool: the hit effects come from it.
    auto* levelObject = engine::GameObject::Create("Level");
    level = levelObject->AddComponent<LevelController>();
    level->SetIsScripted(true);
    level->poolManager = engine::GameObject::Create("Pool", levelObject)->AddComponent<Brackenkit::PoolManager>();
    canvas = scenes::MakeCanvas("Showcase", 10);
  }
  void TearDown() override { Brackenkit::ServiceLocator::Clear(); }

  // Makes a fighter from the named template. A missing template is recorded as a failure and gives
  // null, and a template without a GameEntity on its root object also gives null, so callers check
  // the result.
  GameEntity* Place(const std::string& name, glm::vec3 at, float scale = 1.0f) {
    const engine::TemplateAsset* asset = engine::TemplateAsset::Find(name);
    EXPECT_NE(asset, nullptr) << name;
    if (!asset) return nullptr;
    engine::GameObject* object = asset->Instantiate();
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetLocalScale(glm::vec3(scale));
    return object->GetComponent<GameEntity>();
  }

  std::shared_ptr<Stages::EntityStats> Stats(const GameEntity& fighter, float max, float health, float armor) {
    auto stats = std::make_shared<Stages::EntityStats>();
    stats->MaxHealth().SetValue(max);
    stats->Health().SetValue(health);
    stats->Armor().SetValue(armor);
    stats->Label().SetValue(fighter.CharacterName());
    return stats;
  }

  engine::testing::Harness harness;
  engine::AssetDatabase database;
  GameSettings* settings = nullptr;
  engine::Camera* camera = nullptr;
  LevelController* level = nullptr;
  engine::GameObject* canvas = nullptr;
};

TEST_F(FightersShowcase, TwoFightersWithTheirPanelsAndAHandOfRunes) {
  engine::TemplateAsset::Find("EnvironmentSunkenGate")->Instantiate();
  GameEntity* player = Place(FighterTemplates::kPlayerCharacter, {-2.6f, -2.0f, 0.0f});
  GameEntity* enemy = Place("EnemyGateSlime", {2.6f, -2.0f, 0.0f});
  ASSERT_TRUE(player && enemy);
  EXPECT_EQ(player->CharacterName(), "Delver");
  EXPECT_EQ(enemy->CharacterName(), "Gate Slime");
  EntityStatsUI* playerPanel = BuildEntityStatsPanel(canvas, "PlayerStats", 0.0f, 1.0f, 250.0f, -520.0f);
  EntityStatsUI* enemyPanel = BuildEntityStatsPanel(canvas, "EnemyStats", 1.0f, 1.0f, -250.0f, -520.0f);
  // The value 164.46 has a second decimal that the panel does not show: it rounds to one decimal,
  // so the text checked below is 164.5.
  auto playerStats = Stats(*player, 200.0f, 164.46f, 12.0f);
  auto enemyStats = Stats(*enemy, 120.0f, 120.0f, 0.0f);
  playerPanel->Set(playerStats);
  enemyPanel->Set(enemyStats);

  // A hand of five runes, one of them levelled up.
  auto* hand = engine::GameObject::Create("Hand");
  hand->GetTransform().SetPosition({0.0f, -6.6f, 0.0f});
  hand->GetTransform().SetLocalScale(glm::vec3(3.2f));
  const char* ranks[] = {"RankAce", "RankKing", "Rank10", "Rank7", "Rank2"};
  std::vector<RunePtr> runes;
  for (int i = 0; i < 5; ++i) {
    auto rune = std::make_shared<Rune>(settings->symbols[size_t(i) % settings->symbols.size()],
                                       database.Find<RankAsset>(ranks[i]));
    if (i == 1) rune->Level().SetValue(2);
    engine::GameObject* object = engine::TemplateAsset::Find(ItemTemplates::kRuneVisuals)->Instantiate(hand);
    // Five runes centred on the hand: i = 0 gives -0.72, i = 2 gives 0 and i = 4 gives 0.72. The
    // hand's scale of 3.2 widens this to about -2.3 to 2.3 in the world.
    object->GetTransform().SetLocalPosition({-0.72f + 0.36f * float(i), 0.0f, 0.0f});
    auto* visuals = object->GetComponent<RuneVisuals>();
    visuals->SetOwner(rune);
    if (i == 3) visuals->SetHighlight(true);
    runes.push_back(rune);
  }
  harness.RunFor(1.0);
  EXPECT_EQ(playerPanel->healthText->GetText(), "164.5");
  EXPECT_EQ(enemyPanel->label->GetText(), "Gate Slime");
  SaveScreen("fighters.png");

  // The enemy strikes: the player reels and the hit effect bursts over it, then goes away.
  engine::Task<void> attack = enemy->ExecuteAttack(player);
  // The outcome of the strike is written by the test: armor and health get fixed values here, and
  // the panels that were given these stats show them.
  enemyStats->Armor().SetValue(4.0f);
  playerStats->Health().SetValue(120.0f);
  // The effect is on screen only for a short while, so 0.47 seconds stops in the middle of it.
  // After 1.2 seconds more, 1.67 in all, the attack must have ended and no effect may be found.
  harness.RunFor(0.47);
  EXPECT_NE(engine::FindFirstObjectByType<TimedDeactivation>(), nullptr);
  SaveScreen("fighters_hit.png");
  harness.RunFor(1.2);
  EXPECT_TRUE(attack.IsDone());
  EXPECT_EQ(engine::FindFirstObjectByType<TimedDeactivation>(), nullptr);
  enemy->PlayDeath();
  harness.RunFor(1.0);
  SaveScreen("fighters_death.png");
}

TEST_F(FightersShowcase, EveryEnemySideBySide) {
  const auto& names = FighterTemplates::EnemyNames();
  ASSERT_GE(names.size(), 3u);
  for (size_t i = 0; i < names.size(); ++i) {
    // A grid of four columns: index 5 falls in column 1 of row 1, so x = -3.9 + 2.6 = -1.3 and y =
    // 3.2 - 6.0 = -2.8.
    const float x = -3.9f + 2.6f * float(i % 4);
    const float y = 3.2f - 6.0f * float(i / 4);
    GameEntity* enemy = Place(names[i], {x, y, 0.0f}, 0.85f);
    ASSERT_NE(enemy, nullptr);
    // The label belongs on the canvas, so the point 1.9 units below the fighter is turned into
    // screen coordinates first.
    glm::vec3 screen = camera->WorldToScreenPoint({x, y - 1.9f, 0.0f});
    auto* label = scenes::MakeText(scenes::MakeRect(canvas, names[i], {0.0f, 0.0f}, {screen.x, screen.y},
                                                    {260.0f, 50.0f}),
                                   enemy->CharacterName(), 30.0f, {0.95f, 0.95f, 1.0f, 1.0f});
    EXPECT_FALSE(label->GetText().empty());
  }
  harness.RunFor(0.5);
  SaveScreen("enemies.png");
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
