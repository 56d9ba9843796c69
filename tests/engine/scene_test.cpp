// Scenes and templates: when their objects wake and start, how scenes load, hold back and unload, and how a world
// ends.
#include "engine/random.h"
#include "engine/world.h"
#include "test_support.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace wc::engine {
namespace {

using test::AddNoter;
using test::Log;
using test::Noter;
using test::Probe;

constexpr double STEP = FrameTime::FIXED_STEP;

// Names in the order of the given list, so that a test can compare the loaded scenes and their
// order in one go.
std::vector<std::string> NamesOf(const std::vector<Scene*>& scenes) {
    std::vector<std::string> names;
    names.reserve(scenes.size());
    for (const Scene* s : scenes)
        names.push_back(s->Name());
    return names;
}

// Waking follows the order in which the builder made the components, each with its awake and
// enable together. Starting comes in the next step and is sorted by start order: box 0, board and
// popup 1, editor 2. Board and popup tie and keep the order in which they woke.
TEST(Scene, EveryAwakeRunsOnAWiredSceneBeforeAnyStartAndStartsGoInTheSceneOrder) {
    Log log;
    World world({});
    world.RegisterScene("play", [&log](World& w, Scene&) {
        // The editor is made first but starts last: the scene fixes the order of its starts.
        GameObject& editor = w.CreateObject("editor");
        auto& looksAhead = editor.AddComponent<Probe>();
        looksAhead.onAwake = [&log, &w] {
            // Awake comes after the builder has wired the whole scene, so what is made later is there.
            const GameObject* board = w.Find("board");
            log.push_back(board && board->GetComponent<Noter>() ? "editor.awake sees the board" : "editor.awake");
        };
        looksAhead.onStart = [&log] { log.push_back("editor.start"); };
        looksAhead.SetStartOrder(2);
        GameObject& board = w.CreateObject("board");
        AddNoter(board, log, "board").SetStartOrder(1);
        GameObject& box = w.CreateObject("order box");
        AddNoter(box, log, "box").SetStartOrder(0);
        AddNoter(w.CreateObject("popup", &box), log, "popup").SetStartOrder(1);
    });
    world.LoadScene("play");
    EXPECT_EQ(log, (Log{"editor.awake sees the board", "board.awake", "board.enable", "box.awake", "box.enable",
                        "popup.awake", "popup.enable"}));
    log.clear();
    world.Step(STEP);
    EXPECT_EQ(log, (Log{"box.start", "board.start", "popup.start", "editor.start"}));
}

TEST(Scene, AComponentInactiveAtBirthWakesAndStartsWhenFirstActivated) {
    Log log;
    World world({});
    // Filled in by the builder, which runs inside LoadScene, so it must not be used before that
    // call. The component lives as long as its scene.
    Noter* off = nullptr;
    // Two ways of being off: "hidden" has its whole object inactive and does not even wake, while
    // "off" is a disabled component on an active object, which wakes but is neither enabled nor
    // started.
    world.RegisterScene("play", [&](World& w, Scene&) {
        GameObject& hidden = w.CreateObject("hidden");
        AddNoter(hidden, log, "hidden");
        hidden.SetActive(false);
        off = &AddNoter(w.CreateObject("shown"), log, "off");
        off->SetEnabled(false);
    });
    world.LoadScene("play");
    for (int frame = 0; frame < 3; ++frame)
        world.Step(STEP);
    for (const std::string& entry : log)
        EXPECT_TRUE(entry == "off.awake") << entry << " before activation";
    log.clear();

    // The first root is "hidden", made first by the builder.
    world.FindScene("play")->Roots().front()->SetActive(true);
    off->SetEnabled(true);
    // Waking and enabling happen inside the two calls above; the starts wait for the next step.
    // "off" woke with the scene and so is only enabled here.
    EXPECT_EQ(log, (Log{"hidden.awake", "hidden.enable", "off.enable"}));
    world.Step(STEP);
    EXPECT_EQ(log, (Log{"hidden.awake", "hidden.enable", "off.enable", "hidden.start", "off.start"}));

    // Once awake, an object switched off and on again neither wakes nor starts a second time.
    log.clear();
    world.FindScene("play")->Roots().front()->SetActive(false);
    world.FindScene("play")->Roots().front()->SetActive(true);
    world.Step(STEP);
    EXPECT_EQ(log, (Log{"hidden.disable", "hidden.enable"}));
}

// A template's builder gets the parent and returns the root of the copy. Position and rotation are
// given to Instantiate, not to the builder, so waking has to wait for both the builder and the
// placing.
TEST(Scene, ATemplateWakesAfterTheWholeCopyIsBuilt) {
    Log log;
    World world({});
    const Template sparkle{"sparkle", [&log](World& w, GameObject* parent) -> GameObject& {
                               GameObject& root = w.CreateObject("sparkle", parent);
                               // Attached before "glint" is made: a component that woke as soon as
                               // it was added would find no child and log "awake too early".
                               root.AddComponent<Probe>().onAwake = [&log, &root] {
                                   const bool wired = root.FindChild("glint") != nullptr;
                                   const bool placed = root.Position().x == 2 && root.LocalRotation() == 90;
                                   log.push_back(wired && placed ? "awake, wired and placed" : "awake too early");
                               };
                               AddNoter(w.CreateObject("glint", &root), log, "glint");
                               return root;
                           }};
    GameObject& holder = world.CreateObject("holder");
    holder.SetPosition({1, 0, 0});
    // The position is in the world, not in the parent: with the holder at x 1 the copy still
    // stands at x 2.
    GameObject& copy = world.Instantiate(sparkle, &holder, {2, 0, 0}, 90);
    EXPECT_EQ(copy.Parent(), &holder);
    EXPECT_FLOAT_EQ(copy.Position().x, 2);
    EXPECT_EQ(log, (Log{"awake, wired and placed", "glint.awake", "glint.enable"}));
    world.Step(STEP);
    EXPECT_EQ(log.back(), "glint.start");

    // Copied under an inactive parent it sleeps until the parent comes on.
    log.clear();
    holder.SetActive(false);
    world.Instantiate(sparkle, &holder, {2, 0, 0}, 90);
    // The one entry is from the first copy, switched off with its parent. The second copy logs
    // nothing yet.
    EXPECT_EQ(log, (Log{"glint.disable"}));
    holder.SetActive(true);
    // The first copy is only enabled again, without a second awake, and then the second copy wakes
    // for the first time.
    EXPECT_EQ(log, (Log{"glint.disable", "glint.enable", "awake, wired and placed", "glint.awake", "glint.enable"}));
}

// Holding back only the new copy would not be enough. The builder also touches objects of a scene
// that is already loaded, and those too must wait until it returns.
TEST(Scene, WhatABuilderAddsToOrSwitchesOnOutsideItsCopyWakesOnceTheBuildEnds) {
    enum class How { Template, SceneOnTop };
    for (const How how : {How::Template, How::SceneOnTop}) {
        SCOPED_TRACE(int(how));
        Log log;
        World world({});
        // Run-long objects of another scene: one awake already, one switched off.
        world.RegisterScene("run", [](World& w, Scene&) {
            w.CreateObject("keeper");
            w.CreateObject("sleeper").SetActive(false);
        });
        world.LoadScene("run");
        // Roots stand in the order they were made: keeper, then sleeper.
        GameObject& keeper = *world.FindScene("run")->Roots()[0];
        GameObject& sleeper = *world.FindScene("run")->Roots()[1];
        // Added after the scene has loaded, but its object is inactive, so it stays asleep until
        // the builder switches it on.
        AddNoter(sleeper, log, "sleeper");
        // One builder serves both ways, so a template and a scene loaded on top are held to the
        // same log. It takes the test's variables by reference, which works because it runs only
        // while they live.
        const auto build = [&](World& w, GameObject* parent) -> GameObject& {
            GameObject& badge = w.CreateObject("badge", parent);
            AddNoter(badge, log, "badge");
            AddNoter(keeper, log, "keeper");
            sleeper.SetActive(true);
            // Marks the end of the wiring; any entry ahead of it would come from something that
            // woke too early.
            log.emplace_back("built");
            return badge;
        };
        if (how == How::Template) {
            world.Instantiate(Template{"badge", build});
        } else {
            world.RegisterScene("level", [&](World& w, Scene&) { build(w, nullptr); });
            world.LoadScene("level", LoadMode::Additive);
        }
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "built") << "nothing wakes while the builder still wires";
        // All that follows "built" is compared sorted: the test fixes what wakes, not the order
        // among the three objects. Skipping the first entry needs a log that is not empty, hence
        // the ASSERT above.
        Log woken(log.begin() + 1, log.end());
        std::sort(woken.begin(), woken.end());
        EXPECT_EQ(woken, (Log{"badge.awake", "badge.enable", "keeper.awake", "keeper.enable", "sleeper.awake",
                              "sleeper.enable"}));
        log.clear();
        world.Step(STEP);
        std::sort(log.begin(), log.end());
        EXPECT_EQ(log, (Log{"badge.start", "keeper.start", "sleeper.start"}));
    }
}

// Loading by name replaces every loaded scene unless Additive is given, and an additive scene does
// not become active until asked. An unknown name gives nullptr.
TEST(Scene, ScenesLoadByNameAloneOrOnTop) {
    World world({});
    for (const char* name : {"menu", "map", "overlay"})
        world.RegisterScene(name, [name](World& w, Scene&) { w.CreateObject(std::string(name) + " root"); });
    EXPECT_EQ(world.LoadScene("nowhere"), nullptr);

    Scene* menu = world.LoadScene("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(world.ActiveScene(), menu);
    world.LoadScene("overlay", LoadMode::Additive);
    EXPECT_EQ(NamesOf(world.LoadedScenes()), (std::vector<std::string>{"menu", "overlay"}));
    EXPECT_EQ(world.ActiveScene(), menu) << "a scene loaded on top does not take over";
    EXPECT_NE(world.Find("overlay root"), nullptr);

    EXPECT_TRUE(world.SetActiveScene("overlay"));
    // "map" is registered but not loaded, and only a loaded scene can be made active.
    EXPECT_FALSE(world.SetActiveScene("map"));
    // An object made without a parent goes to the active scene, now "overlay" although "menu" was
    // loaded first.
    EXPECT_EQ(&world.CreateObject("made now").GetScene(), world.FindScene("overlay"));

    GameObject* menuRoot = world.Find("menu root");
    ASSERT_NE(menuRoot, nullptr);
    // The handle is taken while the object lives. After the next load the raw pointer may no
    // longer be used, but the handle can still be asked whether it is valid.
    const Handle<GameObject> old = menuRoot->Self();
    Scene* map = world.LoadScene("map"); // alone: every other scene goes
    EXPECT_EQ(NamesOf(world.LoadedScenes()), (std::vector<std::string>{"map"}));
    EXPECT_EQ(world.ActiveScene(), map);
    EXPECT_FALSE(old.Valid());
    EXPECT_EQ(world.Find("overlay root"), nullptr);
    // A full step after the switch shows that clearing away the old scenes leaves the new one
    // whole.
    world.Step(STEP);
    EXPECT_EQ(world.Find("map root")->Name(), "map root");
}

TEST(Scene, AnAsyncLoadHeldBackWaitsBuiltAtNineTenthsUntilAllowed) {
    Log log;
    World world({});
    world.RegisterScene("boot", [](World& w, Scene&) { w.CreateObject("splash"); });
    world.RegisterScene("play", [&log](World& w, Scene&) { AddNoter(w.CreateObject("board"), log, "board"); });
    world.LoadScene("boot");
    const std::shared_ptr<SceneLoad> load = world.LoadSceneAsync("play");
    // Set before the first step, so that the load cannot reach its activation unhindered.
    load->allowSceneActivation = false;

    float progress = 0;
    // Ten steps are enough for the load to build its objects and come to rest at 0.9, where it
    // stays for as long as activation is held back.
    for (int frame = 0; frame < 10; ++frame) {
        world.Step(STEP);
        EXPECT_GE(load->progress, progress) << "progress never goes back";
        progress = load->progress;
    }
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    EXPECT_FALSE(load->isDone);
    ASSERT_NE(load->scene, nullptr);
    EXPECT_EQ(load->scene->Roots().size(), 1u) << "its objects are built";
    EXPECT_TRUE(log.empty()) << "but none of them is awake";
    EXPECT_FALSE(load->scene->IsActivated());
    // A scene that is built but held back counts as loaded, yet Find does not see its objects and
    // the old scene stays active.
    EXPECT_EQ(world.Find("board"), nullptr);
    EXPECT_TRUE(world.IsSceneLoaded("play"));
    EXPECT_EQ(world.ActiveScene()->Name(), "boot");

    load->allowSceneActivation = true;
    // One step after permission is given does everything left: the board wakes, is enabled and
    // starts.
    world.Step(STEP);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1);
    EXPECT_EQ(log, (Log{"board.awake", "board.enable", "board.start"}));
    EXPECT_NE(world.Find("board"), nullptr);

    // An unknown name still gives a load object, done at once and without a scene, so isDone alone
    // does not tell that the load worked.
    const std::shared_ptr<SceneLoad> unknown = world.LoadSceneAsync("nowhere");
    EXPECT_TRUE(unknown->isDone);
    EXPECT_EQ(unknown->scene, nullptr);
}

// Unloading works in two stages. Within the call the objects are disabled, their handles turn
// invalid and Find stops seeing them; the destroy notes come only after the running update is
// over.
TEST(Scene, UnloadingDestroysItsObjectsHandlesAtOnceAndTheRestAtTheFramesEnd) {
    Log log;
    World world({});
    world.RegisterScene("menu", [](World& w, Scene&) { w.CreateObject("menu root"); });
    world.RegisterScene("popup", [&log](World& w, Scene&) {
        GameObject& panel = w.CreateObject("panel");
        AddNoter(panel, log, "panel");
        AddNoter(w.CreateObject("button", &panel), log, "button");
    });
    world.LoadScene("menu");
    world.LoadScene("popup", LoadMode::Additive);
    world.Step(STEP);
    // One handle to an object and one to a component of its child, to see that both kinds turn
    // invalid.
    const Handle<GameObject> panel = world.Find("panel")->Self();
    const Handle<Noter> button = MakeHandle(*world.Find("button")->GetComponent<Noter>());
    log.clear();

    // Unloading halfway through a frame, as a close button does from its click.
    world.Find("menu root")->AddComponent<Probe>(Tick::Update).onUpdate = [&](float) {
        // The update runs every frame, but the popup can be unloaded only once; without this check
        // a later frame would expect a second success.
        if (world.IsSceneLoaded("popup")) {
            EXPECT_TRUE(world.UnloadScene("popup"));
            EXPECT_FALSE(panel.Valid());
            EXPECT_FALSE(button.Valid());
            EXPECT_FALSE(world.IsSceneLoaded("popup"));
            EXPECT_EQ(world.Find("button"), nullptr);
            log.push_back("unloaded");
        }
    };
    world.Step(STEP);
    // "unloaded" stands between the disables and the destroys, which shows that the callback ran
    // on before anything was destroyed.
    EXPECT_EQ(log, (Log{"panel.disable", "button.disable", "unloaded", "panel.destroy", "button.destroy"}));
    EXPECT_FALSE(world.UnloadScene("popup"));
    EXPECT_EQ(NamesOf(world.LoadedScenes()), (std::vector<std::string>{"menu"}));
    EXPECT_EQ(world.ActiveScene()->Name(), "menu");
}

// An object's scene follows its parent. Once "piece" hangs under "keeper", unloading the scene
// that made it must not take it away, and unloading the keeper's scene must.
TEST(Scene, AnObjectMovedUnderAnotherScenesObjectGoesWithThatScene) {
    Log log;
    World world({});
    world.RegisterScene("level", [](World& w, Scene&) {
        GameObject& piece = w.CreateObject("piece");
        w.CreateObject("sparkle", &piece);
    });
    world.RegisterScene("run", [](World& w, Scene&) { w.CreateObject("keeper"); });
    world.LoadScene("run");
    world.LoadScene("level", LoadMode::Additive);
    GameObject* piece = world.Find("piece");
    GameObject* sparkle = world.Find("sparkle");
    ASSERT_NE(sparkle, nullptr);
    AddNoter(*sparkle, log, "sparkle");
    GameObject* keeper = world.Find("keeper");
    piece->SetParent(keeper);
    EXPECT_EQ(&piece->GetScene(), world.FindScene("run"));
    EXPECT_EQ(&sparkle->GetScene(), world.FindScene("run")) << "all below the moved object moves with it";
    // Tries the object itself and then its own child as the new parent. Both are refused and the
    // tree stays keeper, piece, sparkle.
    for (GameObject* below : {piece, sparkle}) {
        piece->SetParent(below); // under itself: refused, or the subtree would own itself
        EXPECT_EQ(piece->Parent(), keeper);
        EXPECT_EQ(sparkle->Parent(), piece);
    }

    world.UnloadScene("level");
    world.Step(STEP);
    // The same object as before, not one made anew, so the raw pointer is still good to use as a
    // parent below.
    ASSERT_EQ(world.Find("sparkle"), sparkle);
    GameObject& spark = world.CreateObject("spark", sparkle);
    EXPECT_EQ(&spark.GetScene(), world.FindScene("run"));
    log.clear();
    world.UnloadScene("run");
    world.Step(STEP);
    // "sparkle" was made by "level" but goes with "run", two levels below the keeper.
    EXPECT_EQ(log, (Log{"sparkle.disable", "sparkle.destroy"}));
}

TEST(Scene, RunLongObjectsOutliveEverySceneLoadAndEndWithTheWorld) {
    Log log;
    {
        World world({});
        world.RegisterScene("FirstScene", [&log](World& w, Scene&) {
            GameObject& manager = w.CreateObject("GameManager");
            AddNoter(w.CreateObject("Child", &manager), log, "child");
            AddNoter(w.CreateObject("Logo"), log, "logo");
        });
        world.RegisterScene("PlayScene", [](World& w, Scene&) { w.CreateObject("Board"); });
        world.LoadScene("FirstScene");
        // Called on a child on purpose: keeping it has to keep its root "GameManager" too, while
        // "Logo", another root of the same scene, is left to go.
        world.KeepAcrossLoads(*world.FindScene("FirstScene")->Roots().front()->FindChild("Child"));
        world.Step(STEP);

        world.LoadScene("PlayScene");
        world.Step(STEP);
        // The kept objects do not show as a loaded scene of their own, so "PlayScene" stands alone
        // in the list.
        EXPECT_EQ(NamesOf(world.LoadedScenes()), std::vector<std::string>{"PlayScene"});
        EXPECT_EQ(world.ActiveScene()->Name(), "PlayScene");
        ASSERT_NE(world.Find("GameManager"), nullptr) << "the child took its root along";
        EXPECT_NE(world.Find("Child"), nullptr);
        EXPECT_EQ(world.Find("Logo"), nullptr);
        EXPECT_EQ(&world.CreateObject("Piece").GetScene(), world.FindScene("PlayScene"))
            << "new objects go to the play";

        // Unloads the last ordinary scene, which leaves the world with its run-long objects only.
        world.UnloadScene("PlayScene");
        world.Step(STEP);
        EXPECT_EQ(world.ActiveScene(), nullptr) << "the run-long scene is never the active one";
        EXPECT_NE(world.Find("Child"), nullptr);
        // Cleared just before the world ends, so what is left in the log comes from its
        // destructor. The log is declared outside the block because the world writes to it while
        // ending.
        log.clear();
    }
    EXPECT_EQ(log, (Log{"child.disable", "child.destroy"}));
}

TEST(Scene, AWorldEndsItsScenesThenItsEndCallbacksAndAnotherCanFollow) {
    Log log;
    // Two worlds, one after the other, must log exactly the same; anything left over from the
    // first would show in the second.
    for (int run = 0; run < 2; ++run) {
        log.clear();
        {
            // The seed feeds the world's own generator. The first draw from GameRandom below must
            // equal the first from a separate Random(7), so nothing in three plain frames may have
            // drawn from it.
            World world({.seed = 7});
            EXPECT_EQ(World::Current(), &world);
            world.RegisterScene("play", [&log](World& w, Scene&) { AddNoter(w.CreateObject("board"), log, "board"); });
            world.LoadScene("play");
            world.AtEnd([&log] { log.push_back("first end callback"); });
            world.AtEnd([&log] { log.push_back("second end callback"); });
            for (int frame = 0; frame < 3; ++frame)
                world.Step(STEP);
            log.push_back(std::to_string(world.GameRandom().Range(0, 1000)));
        }
        // The constructor makes the world the current one and its destructor clears that again, so
        // there is none between the two runs.
        EXPECT_EQ(World::Current(), nullptr);
        // The last callback registered runs first, as statics end in the reverse of their making.
        const Log expected{
            "board.awake",   "board.enable",  "board.start",         std::to_string(Random(7).Range(0, 1000)),
            "board.disable", "board.destroy", "second end callback", "first end callback"};
        EXPECT_EQ(log, expected) << "run " << run;
    }
}

} // namespace
} // namespace wc::engine
