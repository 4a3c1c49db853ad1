/*
 * Drives the win view, the reward card and the settings view through clicks and simulated frames,
 * and checks the results in texts, active flags, sound state, logs and the loaded menu scene. The
 * first tests use the views that the level fixture supplies; the settings tests build their own
 * view by hand, closed, and open it by activating it. Most tests need the manager made first, and
 * those that loop over several cases reset the game at the end of each pass, so that no state
 * carries over into the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/templates/sound_templates.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/template.h"
#include "engine/device/haptics.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_mesh_builder.h"
#include "game/play/level/level_settings_view.h"
#include "game/play/level/level_win_view.h"
#include "game/play/level/reward_info_ui.h"
#include "game/play/views/toggle_button.h"
#include "game/rules/joker_asset.h"
#include "game/testing/level_fixture.h"
#include "kit/audio/sound_controller.h"

namespace Tessmor::Glimmerfold {
namespace {

// Adds reward lookup and visibility checks to the level fixture, whose win view and reward card
// these tests click and read.
class LevelViews : public testing::LevelFixture {
 protected:
  // Gives the first `count` rewards in a fixed order. `count` may be at most 3, since the names
  // are indexed without a check. An entry that is not an IHasInfo comes back as nullptr from the
  // cast.
  std::vector<IHasInfo*> Rewards(size_t count) {
    const std::vector<std::string> names = {"JokerLeech", "JokerWarDrum", "Level02MossyHalls"};
    std::vector<IHasInfo*> rewards;
    for (size_t i = 0; i < count; ++i) rewards.push_back(dynamic_cast<IHasInfo*>(database.Find(names[i])));
    return rewards;
  }
  bool ContinueShown() { return winView->continueButton->GetGameObject().ActiveSelf(); }
  bool CardShown() { return reward->GetGameObject().ActiveSelf(); }
};

// Walks through no reward, one reward and several. With 3 rewards, Show puts the first on the
// card, and the clicks at i = 0 and i = 1 bring up the second and the third, which the next pass
// of the inner loop reads. With none, the card stays hidden but continue is there at once.
TEST_F(LevelViews, TheWinViewShowsTheRewardsOneByOneAndThenTheMenu) {
  for (size_t count : {0u, 1u, 3u}) {
    SCOPED_TRACE(count);
    MakeManager();
    MakeLevelController();
    std::vector<IHasInfo*> rewards = Rewards(count);
    winView->Show(rewards);
    EXPECT_TRUE(winView->GetGameObject().ActiveSelf());
    EXPECT_EQ(CardShown(), count > 0);
    EXPECT_TRUE(ContinueShown());
    for (size_t i = 0; i < count; ++i) {
      EXPECT_EQ(reward->labelText->GetText(), rewards[i]->Label()) << i;
      EXPECT_EQ(reward->categoryText->GetText(), "New " + rewards[i]->Category()) << i;
      EXPECT_EQ(reward->descriptionText->GetText(), rewards[i]->Description()) << i;
      ClickOn(winView->continueButton.Get());
      harness.Step();
      EXPECT_FALSE(MenuLoaded()) << i;
    }
    // The continue after the last reward goes to the menu; a second click in a row does not load it twice.
    ClickOn(winView->continueButton.Get());
    ClickOn(winView->continueButton.Get());
    // The button is already hidden before the menu has loaded, so the wait for the scene offers
    // nothing more to click.
    EXPECT_FALSE(ContinueShown());
    ASSERT_TRUE(harness.RunUntil([&] { return MenuLoaded(); }, 900));
    EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "already running"));
    // The menu goes away before the next count, whose checks would otherwise start with it still
    // loaded.
    harness.App().Scenes().UnloadSceneAsync(harness.App().Scenes().GetSceneByName("Menu"));
    ResetGame({&level->GetGameObject()});
  }
}

// The first Show leaves two rewards waiting behind the card. The second must replace them rather
// than add to them, so nothing is pending once its only reward is on the card, and a single click
// is then enough to reach the menu.
TEST_F(LevelViews, ShowingTheWinViewAgainDropsTheRewardsNotYetShown) {
  MakeManager();
  MakeLevelController();
  winView->Show(Rewards(3));
  std::vector<IHasInfo*> last = {Rewards(3)[2]};
  winView->Show(last);
  EXPECT_EQ(winView->PendingRewards(), 0u);
  EXPECT_EQ(reward->labelText->GetText(), last[0]->Label());
  ClickOn(winView->continueButton.Get());
  ASSERT_TRUE(harness.RunUntil([&] { return MenuLoaded(); }, 900));
}

TEST_F(LevelViews, TheRewardCardPunchesItsIconAndPlaysAMediumHaptic) {
  MakeManager();
  MakeLevelController();
  winView->GetGameObject().SetActive(true);
  // Empties the record, so that the comparison below sees just the haptic of this one Show.
  engine::Haptics::ClearPlayed();
  auto* joker = database.Find<JokerAsset>("JokerLeech");
  auto shown = reward->Show(*joker);
  // Show returns a finished task, so the texts and the haptic can be checked without a step; the
  // punch alone needs time to run.
  EXPECT_TRUE(shown.IsDone());
  EXPECT_EQ(reward->categoryText->GetText(), "New Joker");
  EXPECT_EQ(engine::Haptics::Played(), std::vector<engine::HapticPreset>{engine::HapticPreset::Medium});
  EXPECT_NE(reward->icon->Sprite(), nullptr);
  // The punch lasts 0.4 s. At 0.1 s the icon is off its normal scale; after 0.4 s more, at 0.5 s
  // in all, the punch is over and the scale is back at 1.
  harness.RunFor(0.1);
  EXPECT_NE(reward->icon->GetTransform().LocalScale().x, 1.0f);
  harness.RunFor(0.4);
  EXPECT_FLOAT_EQ(reward->icon->GetTransform().LocalScale().x, 1.0f);
}

// The triangles the image gives a draw list: none means nothing of it is drawn.
size_t TrianglesOf(engine::Image& image) {
  engine::DrawList list;
  engine::UiMeshBuilder::Mapping mapping;
  mapping.targetHeight = 1920.0f;
  engine::UiMeshBuilder builder(list, mapping, 1.0f);
  // The image fills the builder directly, so its share is counted apart from everything else on
  // the screen.
  image.PopulateMesh(builder);
  return list.TriangleCount();
}

// A reward whose icon names no picture shows no icon at all: no stand-in picture, no white box, and one
// warning that names the icon, however often it is shown.
TEST_F(LevelViews, ARewardWithoutAPictureShowsNoIconAndWarnsOnce) {
  MakeManager();
  MakeLevelController();
  winView->GetGameObject().SetActive(true);
  // A fixed size with a real area, so that a count of zero triangles below comes from the lack of
  // a picture and not from an empty rectangle.
  reward->icon->GetRectTransform()->SetSizeDelta({120.0f, 120.0f});
  reward->Show(*database.Find<JokerAsset>("JokerLeech")).Forget();
  ASSERT_NE(reward->icon->Sprite(), nullptr);
  EXPECT_GT(TrianglesOf(*reward->icon), 0u) << "a found picture is drawn";

  JokerAsset unpictured;
  unpictured.icon = "LevelViewsTest.NoSuchIcon";
  unpictured.label = "Unpictured";
  // Capturing starts after the first card was shown, so the count covers the two showings of the
  // unpictured reward alone.
  engine::LogCapture logs;
  for (int shown = 0; shown < 2; ++shown) {
    reward->Show(unpictured).Forget();
    EXPECT_EQ(reward->icon->Sprite(), nullptr);
    EXPECT_EQ(TrianglesOf(*reward->icon), 0u);
    EXPECT_EQ(reward->labelText->GetText(), "Unpictured");
  }
  const std::vector<std::string> warnings = logs.Messages(engine::LogLevel::Warning);
  // An assert, not an expect, because the next check reads the first element and needs it to
  // exist.
  ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
  EXPECT_NE(warnings[0].find("LevelViewsTest.NoSuchIcon"), std::string::npos) << warnings[0];

  // The next reward with a picture shows it again.
  reward->Show(*database.Find<JokerAsset>("JokerLeech")).Forget();
  // Showing a reward without a picture must leave no lasting mark on the image: the same icon
  // draws again as soon as a sprite is found.
  EXPECT_NE(reward->icon->Sprite(), nullptr);
  EXPECT_GT(TrianglesOf(*reward->icon), 0u);
}

// Builds a small settings view from bare UI objects, so that each test decides when it opens and
// whether a manager exists.
class SettingsView : public testing::LevelFixture {
 protected:
  void Build() {
    RegisterSoundTemplates();
    engine::BuildScope build;
    auto* object = engine::GameObject::CreateUi("Settings");
    // Stays inactive while its buttons are attached, so that OnActivated does not run on a
    // half-built view. The tests open it with SetActive(true).
    object->SetActive(false);
    view = object->AddComponent<LevelSettingsView>();
    // Each toggle gets one "On" and one "Off" child; which of the two is active shows the state
    // the toggle displays.
    auto toggle = [&](const std::string& name) {
      auto* button = engine::GameObject::CreateUi(name, object)->AddComponent<ToggleButton>();
      button->itemsOn = {engine::GameObject::CreateUi("On", &button->GetGameObject())->GetRectTransform()};
      button->itemsOff = {engine::GameObject::CreateUi("Off", &button->GetGameObject())->GetRectTransform()};
      return button;
    };
    view->toggleMusicButton = toggle("Music");
    view->toggleSfxButton = toggle("Sfx");
    view->continueButton = engine::GameObject::CreateUi("Continue", object)->AddComponent<Brackenkit::UiElement>();
    view->mainMenuButton = engine::GameObject::CreateUi("MainMenu", object)->AddComponent<Brackenkit::UiElement>();
  }
  Brackenkit::SoundManager* Sound() {
    Brackenkit::SoundManager* sound = nullptr;
    Brackenkit::ServiceLocator::GetService(sound);
    return sound;
  }
  // Plays the game's music and stops it again, so that it is the last music track.
  Brackenkit::SoundController* PlayedAndStoppedMusic() {
    Sound()->GetAndPlay(engine::Template<Brackenkit::SoundController>(engine::TemplateAsset::Find("MusicMain")));
    Brackenkit::SoundController* music = Sound()->LastMusic();
    EXPECT_NE(music, nullptr);
    // An expect does not leave the function, so the pointer is tested again before it is used. The
    // caller then stops on the nullptr.
    if (music) music->Stop();
    return music;
  }

  LevelSettingsView* view = nullptr;
};

// The two switches are given opposite values in both passes, so a view that mixed them up would
// fail.
TEST_F(SettingsView, EveryOpeningAppliesTheSwitchesAndReplaysTheMusicWhenItIsOn) {
  for (bool musicOn : {true, false}) {
    SCOPED_TRACE(musicOn);
    MakeManager();
    Build();
    // Music is on while the track is played, in the pass that later turns it off too, so that both
    // passes start from a real last track.
    Sound()->SetMusicEnabled(true);
    Brackenkit::SoundController* music = PlayedAndStoppedMusic();
    ASSERT_NE(music, nullptr);
    Sound()->SetMusicEnabled(musicOn);
    Sound()->SetSfxEnabled(!musicOn);
    view->GetGameObject().SetActive(true);
    EXPECT_EQ(view->toggleMusicButton->ToggleOn().Value(), musicOn);
    EXPECT_EQ(view->toggleSfxButton->ToggleOn().Value(), !musicOn);
    // The track was stopped beforehand, so it must be playing again when music is on and stay
    // silent when it is off.
    EXPECT_EQ(music->Source()->IsPlaying(), musicOn);
    EXPECT_EQ(view->toggleMusicButton->itemsOn[0]->GetGameObject().ActiveSelf(), musicOn);
    EXPECT_EQ(view->toggleMusicButton->itemsOff[0]->GetGameObject().ActiveSelf(), !musicOn);

    // A click flips a switch and the sound service follows; continue closes the view.
    ClickOn(view->toggleSfxButton.Get());
    // The sound switch started as !musicOn, so one click takes it to musicOn: in the first pass
    // from false to true.
    EXPECT_EQ(Sound()->SFXEnabled().Value(), musicOn);
    ClickOn(view->continueButton.Get());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    ResetGame({&view->GetGameObject()});
  }
}

// The view stays open across both halves, so the click made without a manager must not use up the
// one menu request of the opening.
TEST_F(SettingsView, TheMainMenuButtonLoadsTheMenuOnceAndNothingWithoutAManager) {
  Build();
  view->GetGameObject().SetActive(true);
  ClickOn(view->mainMenuButton.Get());
  harness.StepFrames(60);
  EXPECT_FALSE(MenuLoaded());
  EXPECT_EQ(harness.Logs().Count(engine::LogLevel::Error), 0u);

  MakeManager();
  ClickOn(view->mainMenuButton.Get());
  ClickOn(view->mainMenuButton.Get());
  ASSERT_TRUE(harness.RunUntil([&] { return MenuLoaded(); }, 900));
  // This warning would mean that the second click had started another load while the first was
  // under way.
  EXPECT_FALSE(harness.Logs().Contains(engine::LogLevel::Warning, "already running"));
}

}  // namespace
}  // namespace Tessmor::Glimmerfold
