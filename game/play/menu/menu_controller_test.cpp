#include "game/play/menu/menu_controller.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/scenes/menu_scene.h"
#include "content/templates/item_templates.h"
#include "engine/audio/audio_clips.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/io/files.h"
#include "game/play/items/rune_visuals.h"
#include "game/play/play_test_world.h"
#include "game/play/views/menu_tab_button.h"
#include "game/play/views/toggle_button.h"
#include "game/testing/level_fixture.h"

namespace Tessmor::Glimmerfold {
namespace {

class MenuTest : public testing::LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    RegisterItemTemplates(database);
    // The menu music: a music track whose copies note when each one starts.
    musicStarts = std::make_shared<std::vector<double>>();
    // The template's function holds its own share of the list and not the fixture, so the list
    // lives as long as the template can still write to it.
    auto starts = musicStarts;
    engine::TemplateAsset::Register("MenuTestMusic", [starts](engine::GameObject* parent) {
      auto* object = engine::GameObject::Create("Music", parent);
      auto* source = object->AddComponent<engine::AudioSource>();
      source->SetClip(engine::AudioClips::Load("music"));
      source->SetLoop(true);
      object->AddComponent<testing::ActivationLog>()->times = starts;
      object->AddComponent<Brackenkit::SoundController>()->soundType = Brackenkit::SoundType::Music;
      return object;
    });
    harness.App().Scenes().Register("Level", [this](engine::Scene&) { ++levelScenesBuilt; });
  }

  // The manager with the switches as given, then the authored menu, started.
  MenuController* StartMenu(bool musicOn = true, bool sfxOn = true) {
    MakeManager();
    // Set on the service before the menu's first step, since the menu copies both values into its
    // switches when it starts.
    Sound()->SetMusicEnabled(musicOn);
    Sound()->SetSfxEnabled(sfxOn);
    {
      engine::BuildScope build;
      menu = scenes::BuildMenuScene();
    }
    // Swapped in after the build but before the step, as the step is what starts the menu and with
    // it the music.
    menu->music = engine::Template<Brackenkit::SoundController>(engine::TemplateAsset::Find("MenuTestMusic"));
    harness.Step();
    return menu;
  }
  Brackenkit::SoundManager* Sound() {
    Brackenkit::SoundManager* sound = nullptr;
    Brackenkit::ServiceLocator::GetService(sound);
    return sound;
  }
  // The cast is unchecked: it relies on the first button of each tab in the authored scene being a
  // MenuTabButton.
  MenuTabButton* TabButton(size_t tab) { return static_cast<MenuTabButton*>(menu->tabs[tab].buttons[0].Get()); }
  bool PageShown(size_t tab) { return menu->tabs[tab].toggleElements[0]->ActiveSelf(); }
  // Removes the save file, clicks, and tells whether the click wrote it again.
  bool ClickSaves(Brackenkit::UiElement* button) {
    // With the file gone, its mere existence afterwards proves a new write, with no need to
    // compare contents.
    std::filesystem::remove(GameManager::SaveFilePath());
    ClickOn(button);
    return harness.RunUntil([] { return engine::Files::Exists(GameManager::SaveFilePath()); }, 120);
  }

  std::shared_ptr<std::vector<double>> musicStarts;
  int levelScenesBuilt = 0;
  MenuController* menu = nullptr;
};

TEST_F(MenuTest, EveryTabClickSavesTheSelectedTabToo) {
  StartMenu();
  EXPECT_TRUE(PageShown(0));
  EXPECT_FALSE(PageShown(1));
  EXPECT_TRUE(TabButton(0)->IsSelected());

  // Tab 0 is already selected, so this click changes nothing on screen and still has to save.
  EXPECT_TRUE(ClickSaves(TabButton(0)));
  EXPECT_TRUE(PageShown(0));
  EXPECT_TRUE(ClickSaves(TabButton(1)));
  EXPECT_FALSE(PageShown(0));
  EXPECT_TRUE(PageShown(1));
  EXPECT_FALSE(TabButton(0)->IsSelected());
  EXPECT_TRUE(TabButton(1)->IsSelected());
  EXPECT_TRUE(TabButton(1)->bgSelected->GetGameObject().ActiveSelf());
  EXPECT_FALSE(TabButton(1)->bgNormal->GetGameObject().ActiveSelf());
  // Gives the icon time to reach its raised and enlarged state, which is then compared with the
  // exact end values.
  harness.StepFrames(20);
  engine::Transform& icon = TabButton(1)->icon->GetGameObject().GetTransform();
  EXPECT_FLOAT_EQ(icon.LocalPosition().y, MenuTabButton::kSelectedRise);
  EXPECT_FLOAT_EQ(icon.LocalScale().x, MenuTabButton::kSelectedScale);
  EXPECT_TRUE(ClickSaves(TabButton(1)));
}

TEST_F(MenuTest, TheSwitchesStartFromTheSoundServiceAndTheMusicStartsOncePerVisit) {
  // The two switches differ in each case, so values swapped between music and sound would be
  // noticed.
  const struct {
    bool music, sfx;
  } cases[] = {{true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.music);
    // Emptied in place and not replaced, because the registered template keeps writing into this
    // same list.
    musicStarts->clear();
    StartMenu(c.music, c.sfx);
    EXPECT_EQ(menu->toggleMusicButton->ToggleOn().Value(), c.music);
    EXPECT_EQ(menu->toggleSFXButton->ToggleOn().Value(), c.sfx);
    EXPECT_EQ(musicStarts->size(), c.music ? 1u : 0u);
    // Checked again after 30 frames to catch a second start that comes late.
    harness.StepFrames(30);
    EXPECT_EQ(musicStarts->size(), c.music ? 1u : 0u);
    ResetGame({&menu->GetGameObject()});
  }
}

TEST_F(MenuTest, MusicOffStopsItAndOnPlaysItAgainWithoutSaving) {
  StartMenu(true, true);
  Brackenkit::SoundController* music = Sound()->Music();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->Source()->IsPlaying());
  std::filesystem::remove(GameManager::SaveFilePath());

  ClickOn(menu->toggleMusicButton.Get());
  EXPECT_FALSE(Sound()->MusicEnabled().Value());
  harness.RunFor(Brackenkit::SoundManager::kFadeSeconds + 0.2);
  // The faded-out track may either have stopped or have been made inactive; both count as silent.
  EXPECT_FALSE(music->Source()->IsPlaying() && music->GetGameObject().ActiveInHierarchy());

  ClickOn(menu->toggleMusicButton.Get());
  EXPECT_TRUE(Sound()->MusicEnabled().Value());
  // One start from the menu's set-up and one from turning the switch on again.
  EXPECT_EQ(musicStarts->size(), 2u);
  ASSERT_NE(Sound()->Music(), nullptr);
  EXPECT_TRUE(Sound()->Music()->Source()->IsPlaying());

  ClickOn(menu->toggleSFXButton.Get());
  EXPECT_FALSE(Sound()->SFXEnabled().Value());
  // Leaves time for a save to reach the disk, so the missing file shows that the three switch
  // clicks wrote nothing.
  harness.StepFrames(30);
  EXPECT_FALSE(engine::Files::Exists(GameManager::SaveFilePath()));
}

TEST_F(MenuTest, TheChapterIsTheNextLevelAndPlayStartsItOnce) {
  MakeManager();
  ASSERT_GE(settings->levels.size(), 2u);
  // With the first level completed once, the next level is the one at index 1, which is why at
  // least two are required above.
  manager->gameState.numLevelsCompleted.Set(settings->levels[0], 1);
  {
    engine::BuildScope build;
    menu = scenes::BuildMenuScene();
  }
  harness.Step();
  EXPECT_EQ(menu->SelectedLevel(), settings->levels[1]);
  EXPECT_EQ(menu->chapterText->GetText(), settings->levels[1]->Label());

  ClickOn(menu->playButton.Get());
  ClickOn(menu->playButton.Get());
  harness.StepFrames(5);
  // The two earlier clicks come back to back; this one comes five frames later, when the load has
  // already been asked for.
  ClickOn(menu->playButton.Get());
  // Waits for the transition to end as well as for the scene, so that a second load would have had
  // its chance to show in the count.
  harness.RunUntil([&] { return levelScenesBuilt > 0 && !manager->TransitionRunning(); }, 900);
  EXPECT_EQ(levelScenesBuilt, 1);
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "already running"));
}

TEST_F(MenuTest, TheDecorativeRunesShowRandomRunesAndPopIn) {
  StartMenu();
  std::vector<RuneVisuals*> visuals = menu->GetGameObject().GetComponentsInChildren<RuneVisuals>();
  ASSERT_FALSE(visuals.empty());
  EXPECT_EQ(menu->DecorativeRunes().size(), visuals.size());
  for (RuneVisuals* visual : visuals) {
    ASSERT_TRUE(visual->Rune());
    EXPECT_NE(visual->Rune()->Symbol(), nullptr);
    EXPECT_NE(visual->Rune()->Rank().Value(), nullptr);
    EXPECT_TRUE(visual->Rune()->isActive());
    // Only one step has run, so no rune has had time to finish its pop.
    EXPECT_LT(visual->GetGameObject().GetTransform().LocalScale().x, 1.0f);
  }
  // The longest delay and the longest pop together take 1.0 + 0.5 s; the extra 0.1 s makes sure
  // that every rune has settled at full size.
  harness.RunFor(MenuController::kRunePopMaxDelay + MenuController::kRunePopMaxSeconds + 0.1);
  for (RuneVisuals* visual : visuals)
    EXPECT_FLOAT_EQ(visual->GetGameObject().GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
