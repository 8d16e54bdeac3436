/*
 * Checks the Animator state machine: typed parameters, transitions with conditions or exit times,
 * blends, state hooks and timed events. The fixture builds a three-state controller in code and
 * gives it to a 'Pet'; tests set parameters or call Play, step the engine, then compare the
 * current state and a journal that the hooks write. Direct calls such as Play switch within the
 * call, whereas conditions and exit times are looked at when the engine steps. The later tests
 * build the same kind of machine from manifest JSON, including hooks made through a registry whose
 * contents outlive a single test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/AnimatorHookRegistry.h"
#include "engine/AssetManifest.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tests/EmptyTestScene.h"

namespace {
// State lengths and blends below are multiples of this step, so the tests can count frames instead
// of comparing times.
constexpr float kFrame = 0.1f;

// Writes one line per hook call, so a test can compare the order of calls across states. It keeps
// a plain pointer to the list and does not own it: the list has to exist whenever a hook is
// called.
struct Journal : AnimatorStateHook {
    std::vector<std::string>* lines;
    std::string state;
    Journal(std::vector<std::string>* l, std::string s) : lines(l), state(std::move(s)) {}
    void OnStateEnter(Animator&, int) override { lines->push_back("enter " + state); }
    void OnStateUpdate(Animator&, int) override { lines->push_back("update " + state); }
    void OnStateExit(Animator&, int) override { lines->push_back("exit " + state); }
};

class AnimatorTest : public ::testing::Test {
protected:
    // The order matters: states come before the transitions and hooks that use their indices, and
    // the hooks are in place before SetController, because that call enters Idle and the journal
    // should contain it.
    void SetUp() override {
        LoadEmptyTestScene(engine, 0.0f);
        auto c = std::make_shared<AnimatorController>();
        c->AddParameter("isTired", AnimatorParameterType::Bool);
        c->AddParameter("rubSpeed", AnimatorParameterType::Float);
        c->AddParameter("currentSubstate", AnimatorParameterType::Int);
        c->AddParameter("start", AnimatorParameterType::Trigger);
        idle = c->AddState("Idle", 1.0f, true);
        jump = c->AddState("Jump", 0.5f);
        tired = c->AddState("Idle2", 2.0f, true);
        // Idle2 advances at the rate held in "rubSpeed" as well as by frame time: at 2.0 a 0.1 s
        // frame moves it by 0.2 s.
        c->states[static_cast<std::size_t>(tired)].speedParameterHash = Animator::StringToHash("rubSpeed");
        // Idle -> Jump on the trigger; Jump -> Idle when it has played; any -> Idle2 while tired.
        c->AddTransition({idle, jump, {{AnimatorCondition::Mode::If, Animator::StringToHash("start"), 0}}, false, 1, 0});
        // The exit time is counted in lengths of the state, so 1.0 means after Jump's whole 0.5 s.
        // The last value is the blend in seconds, two frames here; the transitions with 0 switch
        // without a blend.
        c->AddTransition({jump, idle, {}, true, 1.0f, 0.2f});
        // A source of -1 stands for any state, so this one needs no separate transition from Idle
        // and from Jump.
        c->AddTransition({-1, tired, {{AnimatorCondition::Mode::If, Animator::StringToHash("isTired"), 0}}, false, 1, 0});
        for (int s : {idle, jump, tired}) {
            c->states[static_cast<std::size_t>(s)].hooks.push_back(
                std::make_shared<Journal>(&lines, c->states[static_cast<std::size_t>(s)].name));
        }
        controller = c;
        animator = GameObject::Create("Pet")->AddComponent<Animator>();
        animator->SetController(controller);
    }
    // Looks at the current state, which during a blend is still the one being left; the target is
    // read through GetNextAnimatorStateInfo.
    bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo().IsName(state); }

    Engine engine;
    std::vector<std::string> lines;
    std::shared_ptr<AnimatorController> controller;
    Animator* animator = nullptr;
    // Indices returned by AddState, used both as transition ends and to index the controller's
    // states.
    int idle = 0, jump = 0, tired = 0;
};
}  // namespace

TEST_F(AnimatorTest, ParametersByHashKeepTheirTypes) {
    // Being constexpr, this line compiles only if the hash can be worked out at compile time; the
    // next check builds the same text at run time and must get the same number.
    constexpr int hash = Animator::StringToHash("isTired");  // usable in constant tables
    EXPECT_EQ(hash, Animator::StringToHash(std::string("is") + "Tired"));
    EXPECT_NE(hash, Animator::StringToHash("isAsleep"));
    animator->SetBool(hash, true);
    animator->SetFloat("rubSpeed", 1.5f);
    animator->SetInteger("currentSubstate", 3);
    EXPECT_TRUE(animator->GetBool("isTired"));
    EXPECT_FLOAT_EQ(animator->GetFloat("rubSpeed"), 1.5f);
    EXPECT_EQ(animator->GetInteger("currentSubstate"), 3);

    LogCapture log;
    // A write of the wrong type is dropped and logged, so the bool set earlier is still true
    // below.
    animator->SetFloat("isTired", 2.0f);  // wrong type: refused
    animator->SetBool("missing", true);
    EXPECT_TRUE(animator->GetBool("isTired"));
    EXPECT_FALSE(animator->GetBool("missing"));
    EXPECT_TRUE(log.Contains("'isTired' is a bool"));
    // One line for setting "missing" and one for reading it; the read falls back to false.
    EXPECT_EQ(log.Count("no parameter"), 2u);
}

TEST_F(AnimatorTest, TriggerIsConsumedAndAStateEndsAfterItsLength) {
    EXPECT_EQ(lines, std::vector<std::string>{"enter Idle"});
    animator->SetTrigger("start");
    // This step takes the transition and uses up the trigger. Jump starts at 0 here, so four more
    // frames bring it to 0.4 s and the fifth to its exit time.
    engine.Step(kFrame);
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->GetBool("start"));  // consumed
    lines.clear();
    engine.Run(4, kFrame);
    EXPECT_TRUE(In("Jump"));
    EXPECT_FALSE(animator->IsInTransition());
    engine.Step(kFrame);  // 0.5 s: the exit time is reached and the 0.2 s blend starts
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo().IsName("Idle"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-4f);
    engine.Run(2, kFrame);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_TRUE(In("Idle"));
    // Five updates cover the frames up to the exit time. Idle is entered when the blend starts,
    // yet during the blend only Jump is updated; in the frame that completes it Jump exits first
    // and Idle gets its first update.
    EXPECT_EQ(lines, (std::vector<std::string>{"update Jump", "update Jump", "update Jump", "update Jump",
                                               "update Jump", "enter Idle", "update Jump", "exit Jump",
                                               "update Idle"}));

    // A trigger set where no transition uses it stays set until reset.
    animator->SetBool("isTired", true);
    engine.Step(kFrame);
    EXPECT_TRUE(In("Idle2"));
    // Only the transition out of Idle asks for "start", and the animator is now in Idle2, so three
    // frames pass without using it up.
    animator->SetTrigger("start");
    engine.Run(3, kFrame);
    EXPECT_TRUE(animator->GetBool("start"));
    animator->ResetTrigger("start");
    EXPECT_FALSE(animator->GetBool("start"));
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchByNameWithHooksInOrder) {
    lines.clear();
    // The target's enter hook runs inside the call, before any step. The 0.3 s fade then needs
    // three frames, and Idle exits in the last of them.
    EXPECT_TRUE(animator->CrossFadeInFixedTime("Jump", 0.3f));
    EXPECT_EQ(lines, std::vector<std::string>{"enter Jump"});
    engine.Run(2, kFrame);
    EXPECT_TRUE(animator->IsInTransition());
    engine.Step(kFrame);
    EXPECT_TRUE(In("Jump"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "update Jump");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "exit Idle"), lines.end());

    // The second argument is a start position as a fraction of the state: 0.5 is 1 s into the 2 s
    // of Idle2.
    EXPECT_TRUE(animator->Play("Idle2", 0.5f));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-5f);
    animator->SetFloat("rubSpeed", 2.0f);  // the state's speed parameter
    // Five frames at speed 2 are 1 s, half of the state's 2 s, which takes the normalized time
    // from 0.5 to 1.0. Idle2 loops, but the value is not wrapped to 0.
    engine.Run(5, kFrame);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1.0f, 1e-4f);

    LogCapture log;
    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_TRUE(log.Contains("Play on 'Pet': no state"));
}

TEST_F(AnimatorTest, TimedEventsFireOncePerPassAndEveryLoop) {
    // The animator already holds this controller, so events added now reach it without another
    // SetController. Event times are seconds into the state, not fractions: Jump's 0.5 is its very
    // end.
    controller->states[static_cast<std::size_t>(idle)].events.push_back({0.25f, "Step", "", 0.0f, 0});
    controller->states[static_cast<std::size_t>(jump)].events.push_back({0.5f, "Land", "", 0.0f, 0});
    std::vector<std::string> fired;
    animator->onEvent.Connect([&](const AnimatorEvent& e) { fired.push_back(e.functionName); });
    // 25 frames are 2.5 s, so the next event, at 3.25, is still out of reach.
    engine.Run(25, kFrame);  // Idle loops 1 s: events at 0.25, 1.25, 2.25
    EXPECT_EQ(fired, (std::vector<std::string>{"Step", "Step", "Step"}));
    fired.clear();
    animator->Play("Jump");
    engine.Run(5, kFrame);  // the one at the very end of a non-looping state fires too
    EXPECT_EQ(fired, std::vector<std::string>{"Land"});
}

TEST_F(AnimatorTest, TemplateBuildsTheStateMachineFromTheAssetData) {
    // The clips become the states and "defaultClip" the first one entered. Speed parameters,
    // events and transitions refer to states and parameters by name, and "any" as a source matches
    // whatever state is current.
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {"Pets/House": {"animation": "animator",
        "defaultClip": "Idle",
        "clips": {"Eat": 1.5, "Idle": {"length": 2, "wrap": "loop"}, "Petting": {"length": 1, "wrap": "loop"}},
        "animator": {
          "parameters": {"isHungry": "bool", "bellyRubSpeed": "float", "start": "trigger"},
          "speedParameters": {"Petting": "bellyRubSpeed"},
          "events": {"Eat": [{"time": 0.5, "function": "Chew", "int": 2}]},
          "transitions": [
            {"from": "Idle", "to": "Eat", "conditions": [{"if": "isHungry"}], "duration": 0.2},
            {"from": "Eat", "to": "Idle", "exitTime": 1},
            {"from": "any", "to": "Petting", "conditions": [{"if": "start"}, {"greater": "bellyRubSpeed", "threshold": 0.5}]}
          ]}}}})");
    auto asset = manifest.Find("Pets/House");
    ASSERT_NE(asset, nullptr);
    GameObject* pet = GameObject::Instantiate(asset->MakePrefab("House pet"));
    GameObject* twin = GameObject::Instantiate(asset->MakePrefab("Twin"));
    Animator* a = pet->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->controller(), twin->GetComponent<Animator>()->controller());  // one machine per asset
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().loop);

    std::vector<int> chews;
    a->onEvent.Connect([&](const AnimatorEvent& e) { chews.push_back(e.intParameter); });
    a->SetBool("isHungry", true);
    // The first step meets the condition and starts the blend; the other two are its 0.2 s.
    engine.Run(3, kFrame);  // the 0.2 s blend into Eat is over
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Eat"));
    // Cleared before Eat ends, or Idle would lead straight back to Eat on a later step.
    a->SetBool("isHungry", false);
    // Eat has been running since the blend began, so it already stands at 0.2 s; 13 frames add 1.3
    // s and reach its 1.5 s.
    engine.Run(13, kFrame);  // Eat's 1.5 s ran out: back to Idle
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));
    EXPECT_EQ(chews, std::vector<int>{2});

    a->SetFloat("bellyRubSpeed", 0.4f);
    a->SetTrigger("start");
    // The speed of 0.4 is below the 0.5 threshold. The transition is not taken and so does not use
    // up the trigger, which is why raising the speed alone is enough for the next step.
    engine.Step(kFrame);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Idle"));  // both conditions must hold
    a->SetFloat("bellyRubSpeed", 2.0f);
    engine.Step(kFrame);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo().IsName("Petting"));
    engine.Run(2, kFrame);
    // Petting was entered at 0 in the step before; two frames of 0.1 s at speed 2 give 0.4 of its
    // 1 s.
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.4f, 1e-4f);  // at twice the speed

    LogCapture log;
    // One mistake per entry: a transition to a state that does not exist, an unknown parameter
    // type, a "greater" test on a bool, and a default clip that is not among the clips. Each
    // message gives the path to the member, with list indices.
    AssetManifest bad = AssetManifest::Parse(R"({"assets": {
        "A": {"animation": "animator", "clips": {"Idle": 1}, "animator": {"transitions": [{"to": "Run"}]}},
        "B": {"animation": "animator", "clips": {"Idle": 1}, "animator": {"parameters": {"x": "colour"}}},
        "C": {"animation": "animator", "clips": {"Idle": 1}, "animator": {"parameters": {"x": "bool"},
              "transitions": [{"to": "Idle", "conditions": [{"greater": "x", "threshold": 1}]}]}},
        "D": {"animation": "animator", "clips": {"Idle": 1}, "defaultClip": "Run"}}})");
    EXPECT_EQ(bad.Size(), 0u);
    EXPECT_TRUE(log.Contains("'animator.transitions[0].to' must be a state"));
    EXPECT_TRUE(log.Contains("'animator.parameters.x' must be one of"));
    EXPECT_TRUE(log.Contains("'animator.transitions[0].conditions[0].greater' must name a parameter"));
    EXPECT_TRUE(log.Contains("'defaultClip' must name one of the clips"));
}

TEST_F(AnimatorTest, HooksNamedInTheAssetDataAreBuiltForEachAnimator) {
    AnimatorHookRegistry::ResetForTests();
    // Hides the fixture's list of the same name, so the fixture's own animator does not write into
    // the journal checked here.
    std::vector<std::string> lines;
    // The builder is called for each animator and captures the local list by reference. The label
    // comes from the hook's entry in the data, or "?" when it gives none.
    AnimatorHookRegistry::Register("Journal", [&](const ComponentDeclaration& d) {
        return std::make_shared<Journal>(&lines, std::string(d.Text("label", "?")));
    });
    // A hook is written either as an object with a type and its settings or as a bare type name,
    // as with "Unknown".
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {"Pets/House": {"animation": "animator",
        "defaultClip": "Idle", "clips": {"Idle": {"length": 1, "wrap": "loop"}, "Jump": 0.5},
        "animator": {"hooks": {"Jump": [{"type": "Journal", "label": "jump"}, "Unknown"]}}}}})");
    auto asset = manifest.Find("Pets/House");
    ASSERT_NE(asset, nullptr);
    LogCapture log;
    Animator* a = GameObject::Instantiate(asset->MakePrefab("Pet"))->GetComponent<Animator>();
    Animator* b = GameObject::Instantiate(asset->MakePrefab("Twin"))->GetComponent<Animator>();
    EXPECT_EQ(log.Count("unknown hook type 'Unknown'"), 1u) << "left out, warned once";
    // Without hooks, two instances of one asset share a single controller; with hooks each gets
    // its own, so state kept in a hook is not mixed between objects.
    ASSERT_NE(a->controller(), b->controller()) << "each animator keeps hooks of its own";
    // Returns a copy of the list, but its elements are shared pointers, so comparing them still
    // tells whether two animators use the same hook object.
    const auto jumpHooks = [](Animator* x) {
        const AnimatorController& c = *x->controller();
        return c.states[static_cast<std::size_t>(c.FindState(Animator::StringToHash("Jump")))].hooks;
    };
    ASSERT_EQ(jumpHooks(a).size(), 1u);
    EXPECT_NE(jumpHooks(a)[0], jumpHooks(b)[0]);
    a->Play("Jump");
    engine.Run(2, kFrame);
    // Play leaves Jump within the call, so the exit line is there without another step. The twin
    // stays in Idle, which has no hooks, and adds nothing.
    a->Play("Idle");
    EXPECT_EQ(lines.front(), "enter jump");
    EXPECT_EQ(lines.back(), "exit jump");

    // A hook list for a state that does not exist, and a hook object without a type.
    AssetManifest bad = AssetManifest::Parse(R"({"assets": {
        "A": {"animation": "animator", "clips": {"Idle": 1}, "animator": {"hooks": {"Run": ["Journal"]}}},
        "B": {"animation": "animator", "clips": {"Idle": 1}, "animator": {"hooks": {"Idle": [{"label": "x"}]}}}}})");
    EXPECT_EQ(bad.Size(), 0u);
    EXPECT_TRUE(log.Contains("'animator.hooks.Run' must be a state"));
    EXPECT_TRUE(log.Contains("'animator.hooks.Idle[0]' must be a hook type"));
    // The registered builder refers to this test's local list, so it must not stay in the registry
    // after the test returns.
    AnimatorHookRegistry::ResetForTests();
}
