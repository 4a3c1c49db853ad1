/*
 * Drives a real controller with three one-button tabs and checks which views are shown and which
 * buttons are selected. The fixture builds the objects and keeps raw pointers to them in tab
 * order, so each expectation is a row of three flags. Switching is started by pressing buttons,
 * which reaches the controller through the process-wide press callback.
 */
#include "kit/ui/tab_controller.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "kit/services/service_locator.h"
#include "kit/ui/ui_element.h"

namespace Tessmor::Brackenkit {
namespace {

class TabControllerTest : public ::testing::Test {
 protected:
  // Three tabs with one button each, and the controller built inactive so its fields come first.
  TabController* MakeTabs(int32_t defaultTab) {
    root = engine::GameObject::Create("Tabs");
    root->SetActive(false);
    auto* controller = root->AddComponent<TabController>();
    controller->defaultTab = defaultTab;
    for (int i = 0; i < 3; ++i) {
      TabData tab;
      tab.view = engine::GameObject::Create("View" + std::to_string(i));
      auto* button = engine::GameObject::CreateUi("Button" + std::to_string(i))->AddComponent<UiElement>();
      tab.tabButtons.emplace_back(button);
      buttons.push_back(button);
      views.push_back(tab.view.Get());
      controller->tabs.push_back(tab);
    }
    // Activation selects the default tab, so the tabs and `defaultTab` must be filled in by now.
    root->SetActive(true);
    return controller;
  }
  std::vector<bool> ViewsShown() const {
    std::vector<bool> shown;
    for (auto* view : views) shown.push_back(view->ActiveSelf());
    return shown;
  }
  std::vector<bool> ButtonsSelected() const {
    std::vector<bool> selected;
    for (auto* button : buttons) selected.push_back(button->IsSelected());
    return selected;
  }

  // Declared before `harness`, so it is constructed first and destroyed last: the locator is
  // emptied before the harness starts and again after it is gone.
  struct CleanServices {
    CleanServices() { ServiceLocator::Clear(); }
    ~CleanServices() { ServiceLocator::Clear(); }
  } cleanServices;
  engine::testing::Harness harness;
  engine::GameObject* root = nullptr;
  std::vector<UiElement*> buttons;
  std::vector<engine::GameObject*> views;
};

TEST_F(TabControllerTest, DefaultTabIsClampedToTheTabsThereAre) {
  struct Case {
    int32_t defaultTab;
    std::vector<bool> shown;
  };
  for (const Case& c :
       {Case{7, {false, false, true}}, Case{-1, {true, false, false}}, Case{1, {false, true, false}}}) {
    SCOPED_TRACE(c.defaultTab);
    // MakeTabs appends to both lists; without clearing, the second case would compare six flags
    // with three.
    buttons.clear();
    views.clear();
    MakeTabs(c.defaultTab);
    EXPECT_EQ(ViewsShown(), c.shown);
    EXPECT_EQ(ButtonsSelected(), c.shown);
    engine::Destroy(root);
  }
}

TEST_F(TabControllerTest, APressOfATabButtonSwitchesAndAnyOtherPressOnlyLogs) {
  MakeTabs(0);
  buttons[2]->Press();
  EXPECT_EQ(ViewsShown(), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Info, "Tab selected: View2"));

  auto* stranger = engine::GameObject::CreateUi("Stranger")->AddComponent<UiElement>();
  stranger->Press();
  EXPECT_TRUE(harness.Logs().Contains(engine::LogLevel::Info, "Pressed Stranger"));
  // No tab lists the stranger, so the search ends without selecting and the third view stays.
  EXPECT_EQ(ViewsShown(), (std::vector<bool>{false, false, true}));

  // An inactive controller no longer listens.
  root->SetActive(false);
  // The buttons are not children of `root`, so this press still raises the process-wide callback.
  buttons[0]->Press();
  EXPECT_EQ(ViewsShown(), (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace Tessmor::Brackenkit
