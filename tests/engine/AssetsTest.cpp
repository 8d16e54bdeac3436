/*
 * Checks the way from manifest text to live game objects. Parsing turns JSON into templates by
 * address, dropping a bad entry with one error while its neighbours stay. Loading hands out a
 * handle that completes after a set number of frames and counts how often a template is held, and
 * building creates the object, its children and then its declared components. The manifest, the
 * hold counts and the registries are shared beyond one test, which is why tests set them up first
 * and reset what they changed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AssetManifest.h"
#include "engine/Assets.h"
#include "engine/BoxCollider.h"
#include "engine/AudioSource.h"
#include "engine/ClipLibrary.h"
#include "engine/ComponentRegistry.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/MeshShape.h"
#include "engine/SceneManager.h"
#include "engine/SphereCollider.h"
#include "engine/TextResources.h"
#include "tests/support/TestDataDir.h"

namespace {
// Coin and Crate leave parts of their colliders out so that the template's center and size must
// fill in. Gate gives no shape at its root and nests children two levels deep.
const char* kManifest = R"({"assets": {
  "Course/Coin": {"shape": "cylinder", "size": [0.5, 0.1, 0.5], "center": [0, 0.25, 0], "color": "#FFCC0080",
                  "layer": "Pickup", "tag": "Coin",
                  "collider": {"type": "sphere", "radius": 0.4, "trigger": true}},
  "Course/Crate": {"shape": "box", "size": [2, 1, 1], "collider": {"type": "box"}, "clips": {"Break": 0.75}},
  "Course/Gate": {"children": [
      {"name": "Left", "shape": "box", "position": [-1, 0, 0], "rotation": [0, 90, 0], "scale": [1, 2, 1],
       "children": [{"name": "Lamp", "shape": "sphere", "color": "#00FF00"}]},
      {"name": "Right", "position": [1, 0, 0]}]}
}})";
}  // namespace

TEST(AssetManifestTest, ParsesEveryMember) {
    AssetManifest manifest = AssetManifest::Parse(kManifest);
    ASSERT_EQ(manifest.Size(), 3u);

    auto coin = manifest.Find("Course/Coin");
    ASSERT_TRUE(coin);
    // The entry has no name of its own; this is the last part of its address.
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->shape, PrimitiveShape::Cylinder);
    EXPECT_EQ(coin->size, Vector3(0.5f, 0.1f, 0.5f));
    // The eight-digit colour carries alpha as its last byte, 0x80 here.
    EXPECT_EQ(coin->color, Color::FromBytes(0xFF, 0xCC, 0x00, 0x80));
    EXPECT_EQ(coin->layer, Layers::NameToLayer("Pickup"));
    EXPECT_EQ(coin->tag, "Coin");
    ASSERT_TRUE(coin->collider);
    EXPECT_EQ(coin->collider->type, ColliderTemplate::Type::Sphere);
    EXPECT_FLOAT_EQ(coin->collider->radius, 0.4f);
    EXPECT_TRUE(coin->collider->trigger);
    EXPECT_EQ(coin->collider->center, Vector3(0, 0.25f, 0));  // from the template

    auto crate = manifest.Find("Course/Crate");
    ASSERT_TRUE(crate && crate->collider);
    EXPECT_EQ(crate->collider->size, Vector3(2, 1, 1));  // from the template
    // Crate gives no colour, so this is the default.
    EXPECT_EQ(crate->color, Color::white());
    // A bare number as a clip is its length in seconds.
    EXPECT_FLOAT_EQ(crate->clips.at("Break").length, 0.75f);

    auto gate = manifest.Find("Course/Gate");
    ASSERT_TRUE(gate);
    EXPECT_EQ(gate->shape, PrimitiveShape::Empty);
    ASSERT_EQ(gate->children.size(), 2u);
    EXPECT_EQ(gate->children[0].name, "Left");
    EXPECT_EQ(gate->children[0].rotation, Vector3(0, 90, 0));
    ASSERT_EQ(gate->children[0].children.size(), 1u);
    EXPECT_EQ(gate->children[0].children[0].shape, PrimitiveShape::Sphere);
    // An address that is not in the manifest gives a null template, so callers have to check the
    // result before using it.
    EXPECT_FALSE(manifest.Find("Course/Missing"));
}

TEST(AssetManifestTest, BadEntryIsSkippedWithOneLineNamingAddressAndMember) {
    struct Case {
        const char* entry;
        // The path the error must name: dots between members, indices for list elements, and
        // "(entry)" when the entry itself is not an object.
        const char* member;
    };
    // Each row has one mistake. 1e39 fits a double but not a float, whose largest value is about
    // 3.4e38, and 2147483648 is one more than a 32-bit int holds. A collider without a type is
    // reported at "collider.type", the member that is absent.
    const Case cases[] = {
        {R"({"shape": "cone"})", "shape"},
        {R"({"size": [1, 2]})", "size"},
        {R"({"size": [1, -2, 1]})", "size"},
        {R"({"center": [0, "a", 0]})", "center"},
        {R"({"color": "#12345"})", "color"},
        {R"({"color": "#GG0000"})", "color"},
        {R"({"color": 255})", "color"},
        {R"({"layer": "Nowhere"})", "layer"},
        {R"({"tag": 3})", "tag"},
        {R"({"collider": {"type": "mesh"}})", "collider.type"},
        {R"({"collider": {"size": [1, 1, 1]}})", "collider.type"},
        {R"({"collider": {"type": "sphere", "radius": -1}})", "collider.radius"},
        {R"({"collider": {"type": "box", "trigger": "yes"}})", "collider.trigger"},
        {R"({"clips": {"Run": "long"}})", "clips.Run"},
        {R"({"clips": [1]})", "clips"},
        {R"({"children": {"name": "A"}})", "children"},
        {R"({"children": [{"name": "A"}, {"name": "B", "scale": [1, 1e39, 1]}]})", "children[1].scale"},
        {R"({"children": [{"name": "A/B"}]})", "children[0].name"},
        {R"({"children": [{"children": [{"color": "red"}]}]})", "children[0].children[0].color"},
        {R"(["box"])", "(entry)"},
        {R"({"components": "Gate"})", "components"},
        {R"({"components": ["Gate", 3]})", "components"},
        // Numbers past what their field holds are refused, never converted.
        {R"({"clips": {"Eat": 1}, "animation": "animator", "animator": {"events": {"Eat": [{"time": 0, "function": "F", "int": 1e20}]}}})",
         "animator.events.Eat[0].int"},
        {R"({"clips": {"Eat": 1}, "animation": "animator", "animator": {"events": {"Eat": [{"time": 0, "function": "F", "int": 2147483648}]}}})",
         "animator.events.Eat[0].int"},
        {R"({"clips": {"Eat": 1}, "animation": "animator", "animator": {"events": {"Eat": [{"time": 0, "function": "F", "int": 1.5}]}}})",
         "animator.events.Eat[0].int"},
        {R"({"clips": {"Eat": 1}, "animation": "animator", "animator": {"events": {"Eat": [{"time": 0, "function": "F", "float": 1e39}]}}})",
         "animator.events.Eat[0].float"},
    };
    for (const Case& c : cases) {
        // The good entry beside the bad one shows that the damage stays within one entry.
        std::string text = std::string(R"({"assets": {"Good": {"shape": "box"}, "Bad": )") + c.entry + "}}";
        // A new capture for each row, so the count of one error belongs to this row alone.
        LogCapture log;
        AssetManifest manifest = AssetManifest::Parse(text);
        EXPECT_TRUE(manifest.Contains("Good")) << c.entry;
        EXPECT_FALSE(manifest.Contains("Bad")) << c.entry;
        // An ASSERT, because the next check's message reads the first log entry, which has to
        // exist.
        ASSERT_EQ(log.CountLevel(LogLevel::Error), 1u) << c.entry;
        EXPECT_TRUE(log.Contains("asset 'Bad' member '" + std::string(c.member) + "'"))
            << c.entry << " logged: " << log.Entries()[0].message;
    }
}

TEST(AssetManifestTest, UnknownMembersAreIgnoredWithAWarning) {
    LogCapture log;
    // An unknown member such as this spelling is only warned about: the entry stays, unlike one
    // whose known member has a bad value.
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {"A": {"colour": "#FF0000", "shape": "box"}}})");
    ASSERT_TRUE(manifest.Contains("A"));
    EXPECT_TRUE(log.Contains("member 'colour' is not known"));
}

TEST(AssetManifestTest, TextThatIsNotAManifestGivesAnEmptyOne) {
    // In order: no text, an unclosed object, a root that is not an object, "assets" of the wrong
    // type, "assets" absent, and bytes that are not valid UTF-8.
    for (const char* text : {"", "{", "[]", R"({"assets": []})", R"({"other": {}})", "\xff\xfe"}) {
        LogCapture log;
        // The second argument names the source of the text, and the error line must contain it.
        EXPECT_EQ(AssetManifest::Parse(text, "test.json").Size(), 0u) << text;
        EXPECT_EQ(log.CountLevel(LogLevel::Error), 1u) << text;
        EXPECT_TRUE(log.Contains("test.json")) << text;
    }
}

// The manifest reads as a JSON library keeps an object: members by name, a repeated name once with its
// last value; texts the fast walk refuses still read through the library.
TEST(AssetManifestTest, RepeatedNamesOrderAndLibraryOnlyTextsReadAsAnObjectKeepsThem) {
    // Counts errors over the first parse: the "cone" shapes in it are all replaced by later
    // values, so none of them may be reported.
    LogCapture log;
    // The second "assets" replaces the first as a whole, which drops "Old" instead of merging it
    // in. The same holds for "A": its later object supplies both the shape and the tag.
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {"Old": {}}, "assets": {
        "A": {"shape": "cone"},
        "Kept": {"shape": "cone", "shape": "box"},
        "B": {"components": {"Zed": {"n": 1}, "Alpha": {"n": 2.5, "on": true, "n": 3}}},
        "A": {"shape": "sphere", "tag": "Second"}}})");
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0u);
    EXPECT_FALSE(manifest.Contains("Old"));
    ASSERT_TRUE(manifest.Contains("A") && manifest.Contains("Kept") && manifest.Contains("B"));
    EXPECT_EQ(manifest.Find("A")->shape, PrimitiveShape::Sphere);
    EXPECT_EQ(manifest.Find("A")->tag, "Second");
    EXPECT_EQ(manifest.Find("Kept")->shape, PrimitiveShape::Box);
    const auto& components = manifest.Find("B")->components;
    // Components come out in name order, Alpha before Zed, not in the order of the text. The
    // repeated "n" counts once, with its last value 3.
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].type, "Alpha");
    EXPECT_EQ(components[0].Text("n"), "3");
    // Settings are kept so that numbers and bools can be read as text too.
    EXPECT_EQ(components[0].Text("on"), "true");
    EXPECT_EQ(components[1].type, "Zed");
    EXPECT_EQ(components[1].Text("n"), "1");

    // An integer past 64 bits, which only the library reads, and an escaped name.
    manifest = AssetManifest::Parse(R"({"assets": {"Big": {"components": {"C": {"n": 100000000000000000000}}},
        "Esc\u0041pe": {"shape": "box"}}})");
    // The number, 10 to the power 20, is more than 64 bits can hold, and still does not cost the
    // entry, since nothing here asks for it as an int.
    EXPECT_TRUE(manifest.Contains("Big"));
    EXPECT_TRUE(manifest.Contains("EscApe"));

    // A number past a double, or nesting past any template, gives an empty manifest with one line.
    const std::string deep = R"({"assets": {"A": )" + std::string(300, '[') + std::string(300, ']') + "}}";
    // 1e400 is beyond a double's range of about 1.8e308 and fails the text as a whole, unlike
    // 1e39, which costs just its own entry. The other text nests 300 arrays.
    for (const std::string& text : {std::string(R"({"assets": {"A": {"size": [1e400, 1, 1]}}})"), deep}) {
        LogCapture refused;
        EXPECT_EQ(AssetManifest::Parse(text, "test.json").Size(), 0u) << text.substr(0, 60);
        EXPECT_EQ(refused.CountLevel(LogLevel::Error), 1u) << text.substr(0, 60);
    }
}

TEST(AssetManifestTest, ShippedManifestParsesCleanly) {
    // The data directory is set before the reload, which reads the manifest from there.
    TextResources::SetDataDirectory(HOPLARK_TEST_DATA_DIR);
    LogCapture log;
    Assets::ReloadManifest();
    EXPECT_GT(Assets::Manifest().Size(), 0u);
    // Warnings count as well, so a misspelt member in the shipped data fails this test even though
    // parsing would only skip it.
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0u);
    // Both resets undo process-wide settings, so later tests do not see the shipped manifest or
    // its directory.
    Assets::ResetForTests();
    TextResources::ResetForTests();
}

// Gives each test the sample manifest and a running engine with an empty scene, so that loads have
// frames in which to complete.
class AssetsTest : public ::testing::Test {
protected:
    // The scene is registered before it is loaded, because loading goes by name. One step then
    // runs before the test body creates objects.
    void SetUp() override {
        Assets::SetManifest(AssetManifest::Parse(kManifest));
        SceneManager::Register("AssetsTest", [](Scene&) {});
        SceneManager::LoadScene("AssetsTest");
        engine.Step(1.0f / 60);
    }
    // Runs while the engine still exists, since members are destroyed after TearDown.
    void TearDown() override { Assets::ResetForTests(); }
    Engine engine;
};

TEST_F(AssetsTest, LoadCompletesInALaterFrameAndBuildsTheTemplate) {
    int calls = 0;
    auto handle = Assets::LoadAsync("Course/Gate", [&](AssetHandle& h) {
        ++calls;
        EXPECT_TRUE(h.isDone());
    });
    // The call itself completes nothing: with the default latency the handle is done and the
    // callback made in the next step.
    EXPECT_FALSE(handle->isDone());
    EXPECT_EQ(calls, 0);
    engine.Step(1.0f / 60);
    ASSERT_TRUE(handle->isDone());
    ASSERT_TRUE(handle->succeeded()) << handle->error();
    EXPECT_EQ(calls, 1);
    // One more frame shows that the callback is not made a second time.
    engine.Step(1.0f / 60);
    EXPECT_EQ(calls, 1);

    // The handle's result is what Instantiate takes; the load alone puts no object into the scene.
    GameObject* gate = GameObject::Instantiate(handle->result());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetName(), "Gate");
    EXPECT_EQ(gate->GetComponent<MeshShape>(), nullptr);  // shape "empty" by default
    ASSERT_EQ(gate->ChildCount(), 2u);
    GameObject* left = gate->FindChild("Left");
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->GetTransform().localPosition, Vector3(-1, 0, 0));
    EXPECT_EQ(left->GetTransform().localScale, Vector3(1, 2, 1));
    // Compared with a tolerance, as the angle is read back from the transform's rotation.
    EXPECT_NEAR(left->GetTransform().GetLocalEulerAngles().y, 90.0f, 1e-3f);
    // A slash in FindChild goes down one level per part, which is also why the parser refuses a
    // child named "A/B".
    GameObject* lamp = gate->FindChild("Left/Lamp");
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(lamp->GetComponent<MeshShape>(), nullptr);
    EXPECT_EQ(lamp->GetComponent<MeshShape>()->color, Color::green());
    EXPECT_TRUE(lamp->activeInHierarchy());
}

TEST_F(AssetsTest, TemplateDataLandsOnComponents) {
    // Both loads are started before the step, so one frame completes the two together.
    auto coin = Assets::LoadAsync("Course/Coin");
    auto crate = Assets::LoadAsync("Course/Crate");
    engine.Step(1.0f / 60);
    ASSERT_TRUE(coin->succeeded() && crate->succeeded());

    GameObject* c = GameObject::Instantiate(coin->result());
    EXPECT_EQ(c->tag, "Coin");
    EXPECT_EQ(c->layer, Layers::NameToLayer("Pickup"));
    auto* mesh = c->GetComponent<MeshShape>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->shape, PrimitiveShape::Cylinder);
    // The template's center goes to the mesh as well as to the collider.
    EXPECT_EQ(mesh->center, Vector3(0, 0.25f, 0));
    auto* sphere = c->GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->radius, 0.4f);
    // The collider reports the layer of its object, so a template sets the layer in one place.
    EXPECT_EQ(sphere->layer(), c->layer);
    EXPECT_EQ(c->GetComponent<BoxCollider>(), nullptr);

    GameObject* k = GameObject::Instantiate(crate->result());
    ASSERT_NE(k->GetComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(k->GetComponent<BoxCollider>()->size, Vector3(2, 1, 1));
    ASSERT_NE(k->GetComponent<ClipLibrary>(), nullptr);
    EXPECT_FLOAT_EQ(k->GetComponent<ClipLibrary>()->Length("Break"), 0.75f);
    // A length of 0 is the answer for an unknown clip, with no separate error result.
    EXPECT_FLOAT_EQ(k->GetComponent<ClipLibrary>()->Length("Missing"), 0.0f);
    // Two instances of one template are independent.
    GameObject* k2 = GameObject::Instantiate(crate->result());
    // Changing the second object's collider must leave the first one's size alone, so building
    // copies the value rather than sharing it.
    k2->GetComponent<BoxCollider>()->size = Vector3::one();
    EXPECT_EQ(k->GetComponent<BoxCollider>()->size, Vector3(2, 1, 1));
}

TEST_F(AssetsTest, UnknownAddressFailsClearlyInALaterFrame) {
    LogCapture log;
    bool called = false;
    auto handle = Assets::LoadAsync("Course/Nope", [&](AssetHandle& h) {
        called = true;
        EXPECT_FALSE(h.succeeded());
    });
    // While a load is pending, both isDone and succeeded are false. A false succeeded means
    // failure only once isDone is true.
    EXPECT_FALSE(handle->isDone());
    EXPECT_FALSE(handle->succeeded());
    engine.Step(1.0f / 60);
    // The callback is made for a failed load too, so it has to check succeeded before using the
    // result.
    EXPECT_TRUE(called);
    EXPECT_TRUE(handle->isDone());
    EXPECT_FALSE(handle->succeeded());
    EXPECT_NE(handle->error().find("Course/Nope"), std::string::npos);
    // After a failure the result can still be read, but its build function is empty.
    EXPECT_FALSE(handle->result().build);
    EXPECT_TRUE(log.Contains("Course/Nope"));
}

TEST_F(AssetsTest, LoadStartedFromACompletionWaitsAnotherFrame) {
    std::shared_ptr<AssetHandle> second;
    // The second load begins inside the first one's callback, during a step. It must not finish in
    // that same step, or a chain of loads could run through in a single frame.
    auto first = Assets::LoadAsync("Course/Coin", [&](AssetHandle&) { second = Assets::LoadAsync("Course/Crate"); });
    engine.Step(1.0f / 60);
    ASSERT_TRUE(first->isDone() && second);
    EXPECT_FALSE(second->isDone());
    engine.Step(1.0f / 60);
    EXPECT_TRUE(second->succeeded());
}

TEST_F(AssetsTest, LatencyHoldsAndInjectedFailuresDecideWhenALoadCompletes) {
    struct Case {
        int latency;
        int framesUntilDone;
    };
    // Latency 0 completes inside the call, and a negative latency counts as 0. The pairs are the
    // latency and the steps needed before the handle is done.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{2, 2}, Case{-3, 0}}) {
        SCOPED_TRACE(c.latency);
        Assets::SetLoadLatencyFrames(c.latency);
        auto handle = Assets::LoadAsync("Course/Crate");
        for (int frame = 0; frame < c.framesUntilDone; ++frame) {
            EXPECT_FALSE(handle->isDone()) << "frame " << frame;
            engine.Step(1.0f / 60);
        }
        EXPECT_TRUE(handle->succeeded());
        EXPECT_EQ(Assets::HeldCount("Course/Crate"), 1);
        // Gives back the hold taken by this round's load. A held template is handed out at once,
        // so without this the next round would not wait for its latency.
        EXPECT_TRUE(Assets::Release("Course/Crate"));
    }
    // Nothing is held any more, and Release says so with false.
    EXPECT_FALSE(Assets::Release("Course/Crate"));

    // A held template is handed out inside the call, whatever the latency.
    Assets::SetLoadLatencyFrames(2);
    auto first = Assets::LoadAsync("Course/Coin");
    engine.Run(2, 1.0f / 60);
    ASSERT_TRUE(first->succeeded());
    auto second = Assets::LoadAsync("Course/Coin");
    EXPECT_TRUE(second->succeeded());
    // Each successful load adds its own hold, including the one answered at once, so two releases
    // are needed to let go.
    EXPECT_EQ(Assets::HeldCount("Course/Coin"), 2);

    // Injected failures come after the latency, name the address and hold nothing; then loads succeed.
    LogCapture log;
    // The first two of the three attempts fail and the third succeeds. A failure holds nothing, so
    // each attempt waits the full two frames again.
    Assets::FailNextLoads("Course/Gate", 2);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto handle = Assets::LoadAsync("Course/Gate");
        EXPECT_FALSE(handle->isDone());
        engine.Run(2, 1.0f / 60);
        EXPECT_EQ(handle->succeeded(), attempt == 2) << attempt;
    }
    EXPECT_EQ(log.Count("load of 'Course/Gate' failed"), 2u);
    EXPECT_EQ(Assets::HeldCount("Course/Gate"), 1);
}

// Loads complete in engine frames, and here no engine exists. The handle is therefore done and
// failed on return and the callback is never made, so a caller has to look at the handle itself.
TEST(AssetsWithoutEngine, FailsAtOnceWithoutCallingBack) {
    LogCapture log;
    bool called = false;
    auto handle = Assets::LoadAsync("Engine/Cube", [&](AssetHandle&) { called = true; });
    EXPECT_TRUE(handle->isDone());
    EXPECT_FALSE(handle->succeeded());
    EXPECT_FALSE(called);
    EXPECT_TRUE(log.Contains("no engine"));
}

TEST(AssetManifestTest, ShapesByName) {
    const std::pair<const char*, PrimitiveShape> shapes[] = {
        {"empty", PrimitiveShape::Empty},      {"box", PrimitiveShape::Box},
        {"sphere", PrimitiveShape::Sphere},    {"capsule", PrimitiveShape::Capsule},
        {"cylinder", PrimitiveShape::Cylinder}, {"plane", PrimitiveShape::Plane},
    };
    // Each name is put into a small manifest of its own, so a failure points to one shape.
    for (const auto& [name, shape] : shapes) {
        AssetManifest manifest =
            AssetManifest::Parse(std::string(R"({"assets": {"A": {"shape": ")") + name + R"("}}})");
        ASSERT_TRUE(manifest.Contains("A")) << name;
        EXPECT_EQ(manifest.Find("A")->shape, shape) << name;
    }
}

namespace {
// Has no behaviour; its presence on an object shows that the registered builder ran and found the
// child.
class Marked : public Component {};
}  // namespace

TEST(AssetTemplateTest, ComponentsNamedInAListAreAddedAfterTheChildrenAndUnknownOnesLogOnce) {
    // The builder adds the component only if "Part" is already there, so finding it later proves
    // that children are built first.
    ComponentRegistry::Register("Marked", [](GameObject& go, const ComponentDeclaration&) {
        // The children exist when the component is added.
        if (go.FindChild("Part")) go.AddComponent<Marked>();
    });
    AssetManifest manifest = AssetManifest::Parse(
        R"({"assets": {"A": {"components": ["Marked", "Missing"], "children": [{"name": "Part"}]}}})");
    // An unknown component name does not cost the entry at parse time; it is reported when the
    // object is built.
    ASSERT_TRUE(manifest.Contains("A"));
    Engine engine;
    SceneManager::Register("AssetTemplateTest", [](Scene&) {});
    SceneManager::LoadScene("AssetTemplateTest");
    engine.Step(1.0f / 60);
    LogCapture log;
    // Builds twice, yet only one warning is expected for "Missing": it is given once per name, not
    // once per object.
    for (int i = 0; i < 2; ++i) {
        GameObject* go = GameObject::Create("A");
        manifest.Find("A")->Build(*go);
        EXPECT_NE(go->GetComponent<Marked>(), nullptr);
    }
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("Missing"));
    // Takes the "Marked" builder out again, as the registry is shared with the tests that follow.
    ComponentRegistry::ResetForTests();
}

TEST_F(AssetsTest, DeclaredComponentsAreBuiltAfterTheChildrenWithTheirSettings) {
    // Packs what the builder sees into the tag: name, number of children, count and flag. For the
    // entry below that gives "probe/1/3/on"; a count left out would read -1 and a flag left out
    // "off".
    ComponentRegistry::Register("TestProbe", [](GameObject& go, const ComponentDeclaration& d) {
        // The children exist by now.
        go.tag = std::string(d.Text("name")) + "/" + std::to_string(go.ChildCount()) + "/" +
                 std::to_string(d.Whole("count", -1)) + "/" + (d.Flag("on", false) ? "on" : "off");
    });
    LogCapture log;
    // "components" can be an object with settings per type as well as a list of names. A setting
    // has to be a single value: the list in "Bad" costs that entry.
    AssetManifest manifest = AssetManifest::Parse(R"({"assets": {
      "Probe": {"children": [{"name": "Kid"}],
                "components": {"TestProbe": {"name": "probe", "count": 3, "on": true},
                               "AudioSource": {"loop": true, "volume": 0.5}, "Nobody": {}}},
      "Bad": {"components": {"TestProbe": {"list": [1, 2]}}}}})");
    EXPECT_FALSE(manifest.Contains("Bad"));
    EXPECT_TRUE(log.Contains("member 'components.TestProbe.list'"));
    auto probe = manifest.Find("Probe");
    ASSERT_TRUE(probe);
    GameObject* go = GameObject::Create("Probe");
    probe->Build(*go);
    EXPECT_EQ(go->tag, "probe/1/3/on");
    AudioSource* source = go->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->loop);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    // An unknown type is left out with one warning, however often it is built.
    probe->Build(*GameObject::Create("Again"));
    // The capture covers the parse and both builds, so this is one warning over all of them.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("no builder for component 'Nobody'"));
}

// No step runs in this test body: the object and its nested children are ready when the call
// returns, and the hold count stays at 0, so there is nothing to release.
TEST_F(AssetsTest, InstantiateNowBuildsInTheSameCallAndHoldsNoLoad) {
    GameObject* gate = Assets::InstantiateNow("Course/Gate");
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->GetName(), "Gate");
    ASSERT_NE(gate->FindChild("Left/Lamp"), nullptr);
    EXPECT_EQ(Assets::HeldCount("Course/Gate"), 0);

    GameObject* parent = GameObject::Create("Parent");
    // With a second argument the new object becomes that object's child.
    GameObject* crate = Assets::InstantiateNow("Course/Crate", parent);
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(parent->FindChild(crate->GetName()), crate);

    LogCapture log;
    // An unknown address gives null and one warning, so the result has to be checked before use.
    EXPECT_EQ(Assets::InstantiateNow("Course/Missing"), nullptr);
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1u);
}
