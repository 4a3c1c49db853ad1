/*
 * Checks the state machine and its manager by building small object trees, stepping a harness with
 * a fixed frame delta and comparing what the states recorded. Logging states write to one shared
 * list through a global pointer that the fixture sets and clears, so the order of entries, exits
 * and updates can be compared as a whole. Tests that need the machine uninitialised build it on an
 * inactive object; the others use a build scope.
 */
#include "kit/fsm/state_machine_controller.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/testing/harness.h"
#include "kit/fsm/empty_state_controller.h"
#include "kit/fsm/state_base.h"
#include "kit/fsm/state_controller.h"
#include "kit/fsm/state_machine_manager.h"

namespace Tessmor::Brackenkit::Behaviour::SimpleFSM {
namespace {

// Points at the running fixture's log and is null between tests, when Record drops its entries.
std::vector<std::string>* g_log = nullptr;

// Logs its entries, exits and updates as "<name>.enter" and so on.
class LoggingState : public StateControllerBase {
 public:
  void Enter(IStateMachine* machine) override {
    // Holds just because SetState hands the machine to the state before it calls Enter.
    EXPECT_EQ(StateMachine(), machine);
    Record("enter");
  }
  void Exit(IStateMachine*) override { Record("exit"); }
  void UpdateState(IStateMachine*) override { Record("update"); }

 private:
  void Record(const char* what) {
    if (g_log) g_log->push_back(GetGameObject().Name() + "." + what);
  }
};

class StateMachineTest : public ::testing::Test {
 protected:
  StateMachineTest() { g_log = &log; }
  // Members are destroyed in reverse order, so `log` goes before `harness`. Clearing the pointer
  // first keeps a state that exits during the harness's teardown from writing to a destroyed
  // vector.
  ~StateMachineTest() override { g_log = nullptr; }

  // A machine with three state children a, b, c, built so that the authored flag is set first.
  StateMachineController* MakeMachine(bool autostart = true) {
    // Lives until the return, so the machine initialises with the flag set and all three children
    // present to gather.
    engine::BuildScope build;
    auto* object = engine::GameObject::Create("Machine");
    machine = object->AddComponent<StateMachineController>();
    machine->autostart = autostart;
    for (const char* name : {"a", "b", "c"}) {
      auto* child = engine::GameObject::Create(name, object);
      states.push_back(child->AddComponent<LoggingState>());
    }
    return machine;
  }
  std::vector<bool> ActiveStates() const {
    std::vector<bool> active;
    // Reads each object's own flag, which is what SetState and Initialize switch, in the order a,
    // b, c.
    for (auto* state : states) active.push_back(state->GetGameObject().ActiveSelf());
    return active;
  }

  engine::testing::Harness harness{{.delta = 0.02}};
  std::vector<std::string> log;
  StateMachineController* machine = nullptr;
  std::vector<LoggingState*> states;
};

TEST_F(StateMachineTest, AutostartEntersTheFirstChildOnly) {
  MakeMachine();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));
  EXPECT_EQ(ActiveStates(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(machine->currentState.Get(), states[0]);
  harness.Step();
  harness.Step();
  // Entering resets the time to 0 and each step adds the delta of 0.02 before the update, so two
  // steps give 0.04.
  EXPECT_FLOAT_EQ(machine->StateTime(), 0.04f);
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update", "a.update"}));
}

TEST_F(StateMachineTest, WithoutAutostartNothingIsEntered) {
  MakeMachine(false);
  harness.Step();
  EXPECT_TRUE(log.empty());
  // Initialize deactivates each child it gathers whether or not it autostarts, so even b, entered
  // next, starts out inactive.
  EXPECT_EQ(ActiveStates(), (std::vector<bool>{false, false, false}));
  machine->SetState(states[1]);
  EXPECT_EQ(log, (std::vector<std::string>{"b.enter"}));
  EXPECT_EQ(ActiveStates(), (std::vector<bool>{false, true, false}));
}

// SetState initialises a machine that was never activated: with autostart the first state is entered
// and left again before the asked one is entered.
TEST_F(StateMachineTest, SetStateBeforeInitialisationAutostartsTheFirstStateThenEntersTheAskedOne) {
  struct Case {
    bool autostart;
    int asked;
    std::vector<std::string> log;
  };
  // The second row asks for the state that autostart has just entered: it is not treated as
  // already current, so a is exited and entered again.
  const Case cases[] = {
      {true, 1, {"a.enter", "a.exit", "b.enter"}},
      {true, 0, {"a.enter", "a.exit", "a.enter"}},
      {false, 1, {"b.enter"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "autostart " << c.autostart << ", asked " << c.asked);
    // Drops whatever the previous case's machine recorded after its checks, so each case compares
    // its own entries alone.
    log.clear();
    states.clear();
    auto* object = engine::GameObject::Create("Machine");
    // Keeps OnActivated from running while the machine is built, which leaves SetState as the
    // first caller of Initialize.
    object->SetActive(false);
    machine = object->AddComponent<StateMachineController>();
    machine->autostart = c.autostart;
    for (const char* name : {"a", "b"}) {
      auto* child = engine::GameObject::Create(name, object);
      states.push_back(child->AddComponent<LoggingState>());
    }
    machine->SetState(states[static_cast<size_t>(c.asked)]);
    // Activation calls Initialize a second time; the unchanged log shows that it neither gathers
    // nor autostarts again.
    object->SetActive(true);
    EXPECT_EQ(log, c.log);
    EXPECT_EQ(machine->currentState.Get(), states[static_cast<size_t>(c.asked)]);
    std::vector<bool> active(2, false);
    active[static_cast<size_t>(c.asked)] = true;
    EXPECT_EQ(ActiveStates(), active);
    engine::Destroy(object);
    harness.Step();
  }
}

TEST_F(StateMachineTest, SetStateNoneExitsAndUpdatesStop) {
  MakeMachine();
  machine->SetState(nullptr);
  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit"}));
  EXPECT_EQ(ActiveStates(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(machine->currentState);
}

TEST_F(StateMachineTest, SettingTheCurrentStateAgainReentersIt) {
  MakeMachine();
  harness.Step();
  machine->SetState(states[0]);
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update", "a.exit", "a.enter"}));
  // The step had brought the time to 0.02; re-entry starts it again from 0.
  EXPECT_FLOAT_EQ(machine->StateTime(), 0.0f);
}

TEST_F(StateMachineTest, DisablingOnlyTheComponentKeepsTheState) {
  MakeMachine();
  machine->SetEnabled(false);
  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));
  EXPECT_EQ(machine->currentState.Get(), states[0]);
  // The machine is already initialised and still holds a, so enabling it adds no second "a.enter";
  // the one update comes from the step after.
  machine->SetEnabled(true);
  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update"}));
}

TEST_F(StateMachineTest, DeactivatingTheObjectExitsTheState) {
  MakeMachine();
  // OnDeactivated runs here too, but now finds the object inactive in the hierarchy and therefore
  // sets no state.
  machine->GetGameObject().SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.exit"}));
  EXPECT_FALSE(machine->currentState);
}

TEST_F(StateMachineTest, TryEnterFindsTheMachineAboveOrDoesNothing) {
  MakeMachine(false);
  // The object of c is inactive at this point, and the search still has to reach the machine on
  // its parent.
  states[2]->TryEnter();
  EXPECT_EQ(log, (std::vector<std::string>{"c.enter"}));
  auto* loose = engine::GameObject::Create("loose")->AddComponent<LoggingState>();
  loose->TryEnter();
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(StateMachineTest, CodeFilledStatesAreKeptWithoutAutostart) {
  struct Counting : StateBase {
    int entered = 0;
    void Enter(IStateMachine*) override { ++entered; }
  } plain;
  auto* object = engine::GameObject::Create("Machine");
  object->SetActive(false);
  machine = object->AddComponent<StateMachineController>();
  // Filled before activation: Initialize returns as soon as it finds `states` not empty, so
  // autostart, true by default, enters nothing.
  machine->states.emplace_back(&plain);
  object->SetActive(true);
  EXPECT_EQ(plain.entered, 0);
  machine->SetState(&plain);
  EXPECT_EQ(plain.entered, 1);
  EXPECT_EQ(plain.StateMachine(), machine);
  // `plain` ends with this test body while the harness lives on, so the machine must not keep it
  // as its current state and call Exit on it later.
  machine->SetState(nullptr);
}

// A state whose update disables another machine, as a state may when it hands over control.
class DisablingState : public StateControllerBase {
 public:
  engine::Ref<StateMachineController> victim;
  int updates = 0;
  void Enter(IStateMachine*) override {}
  void Exit(IStateMachine*) override {}
  void UpdateState(IStateMachine*) override {
    ++updates;
    if (victim) victim->SetEnabled(false);
  }
};

// Builds a machine with a single child state, handed back through `state`. Autostart stays on, so
// that state is current once the build scope closes.
StateMachineController* MachineWith(StateControllerBase*& state, bool disabling) {
  engine::BuildScope build;
  auto* object = engine::GameObject::Create("M");
  auto* m = object->AddComponent<StateMachineController>();
  auto* child = engine::GameObject::Create("s", object);
  if (disabling)
    state = child->AddComponent<DisablingState>();
  else
    state = child->AddComponent<EmptyStateController>();
  return m;
}

TEST_F(StateMachineTest, DisablingAMachineDuringTheUpdateLoopSkipsNoOther) {
  StateControllerBase *s0, *s1, *s2;
  auto* victim = MachineWith(s0, false);
  MachineWith(s1, true);
  auto* last = MachineWith(s2, false);
  // The second machine disables the first; removing it moves the third into the first slot, which the
  // walk has passed already.
  static_cast<DisablingState*>(s1)->victim = victim;
  harness.Step();
  // The manager walks a copy of its register taken before the first update, so the third machine
  // still gets its turn in this frame.
  EXPECT_FLOAT_EQ(last->StateTime(), 0.02f);
  harness.Step();
  EXPECT_FLOAT_EQ(last->StateTime(), 0.04f);
  // The victim was updated once, ahead of the machine that disabled it, and stays at 0.02 through
  // the second step.
  EXPECT_FLOAT_EQ(victim->StateTime(), 0.02f);
}

TEST_F(StateMachineTest, TheManagerIsMadeOnDemandAndOnlyOnce) {
  MakeMachine();
  auto* manager = StateMachineManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->GetGameObject().Name(), "StateMachineManager");
  // The machine reaches the manager twice, from the registry and from OnEnabled, yet Track holds
  // it once.
  EXPECT_EQ(manager->stateMachines.Count(), 1);
  engine::Ref<StateMachineManager> second =
      engine::GameObject::Create("Another")->AddComponent<StateMachineManager>();
  // The second manager destroys its own object while initialising, so the reference is already
  // empty without a step.
  EXPECT_FALSE(second);
  EXPECT_EQ(StateMachineManager::Instance(), manager);
}

TEST_F(StateMachineTest, AManagerActivatedAgainUpdatesMachinesAgain) {
  MakeMachine();
  auto* manager = StateMachineManager::Instance();
  manager->GetGameObject().SetActive(false);
  // Machines that come and go while the manager is away are accounted for on its return.
  machine->SetEnabled(false);
  StateControllerBase* other = nullptr;
  // Activating this machine calls Instance(), which initialises the manager again while its object
  // is still inactive. It gathers from the registry, which `machine` has left by then.
  auto* second = MachineWith(other, false);
  manager->GetGameObject().SetActive(true);
  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter"}));
  // One delta exactly: a machine held twice would have counted 0.04.
  EXPECT_FLOAT_EQ(second->StateTime(), 0.02f);
  machine->SetEnabled(true);
  harness.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.update"}));
  EXPECT_EQ(manager->stateMachines.Count(), 2);
}

}  // namespace
}  // namespace Tessmor::Brackenkit::Behaviour::SimpleFSM
