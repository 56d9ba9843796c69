#pragma once
// One run of the game: its scenes and objects, its routines and tweens, its time, random numbers, clock and input,
// and the frame that advances them all.
//
// A frame (`Step`) goes: input; replies of the online layer; `Start` of what has not started; `Update`; routines
// waiting for the next frame or for seconds; animators and tweens; `LateUpdate`; draw; routines waiting for the end
// of the frame; deferred destruction. Within a step the order is that of creation or of waiting. The same frame runs
// in a window at 60 frames a second and headless at a fixed 1/60 s, so a run is a function of its seed, its clock and
// its input.
//
// Only one world runs at a time on a thread; `World::Current()` names it. Everything static that the game keeps
// ends with the world that made it, so a test process can run many worlds one after another.
#include "engine/frame_profile.h"
#include "engine/image.h"
#include "engine/input.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {

class Random;
class Clock;
class Tweens;
class RenderDevice;
class Camera;
class Drawable;
class Control;
struct DrawList;

// A list of components in creation order that tolerates changes while it is being walked.
class TickList {
public:
    void Add(Component* c);
    void Remove(Component* c);
    // Calls `fn` on each listed component; components added meanwhile join after the walk.
    template <class Fn> void ForEach(Fn&& fn) {
        m_Walking = true;
        for (std::size_t i = 0; i < m_Items.size(); ++i) // NOLINT(modernize-loop-convert): the list may grow meanwhile
            if (Component* c = m_Items[i]) fn(*c);
        m_Walking = false;
        Settle();
    }
    std::size_t Size() const { return m_Items.size() + m_Pending.size(); }
    const std::vector<Component*>& Items() const { return m_Items; }

private:
    void Settle();
    std::vector<Component*> m_Items;
    std::vector<Component*> m_Pending;
    bool m_Walking = false;
    bool m_HasHoles = false;
};

enum class LoadMode { Single, Additive };

class World {
public:
    struct Options {
        std::uint64_t seed = 1;
        bool headless = true; // headless: no posing of skeletons, no drawing unless asked
    };
    // The name of the scene that holds the run-long objects (see `KeepAcrossLoads`).
    static constexpr const char* KEPT_SCENE = "RunLong";

    explicit World(Options options);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world running on this thread, or nullptr.
    static World* Current();

    // Calls `fn` when this world ends, after its scenes are gone: how what the game keeps in statics ends with the run.
    void AtEnd(std::function<void()> fn) { m_AtEnd.push_back(std::move(fn)); }

    // --- objects ---
    // A new object: a child of `parent`, or a root of the scene being built, or else of the active scene.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // A copy of the template, placed at `position` (world) with `rotation` (degrees); it wakes after the whole copy
    // is built.
    GameObject& Instantiate(const Template& tmpl, GameObject* parent = nullptr, glm::vec3 position = {},
                            float rotation = 0);
    // Destroys the object and everything below it: it reads as gone at once and its memory goes at the frame's end.
    void Destroy(GameObject& object);
    // The first active object of that name in the loaded scenes, in load order.
    GameObject* Find(std::string_view name) const;
    // The first active component of type T in the loaded scenes.
    template <class T> T* FindComponent() const {
        for (const auto& s : m_Scenes)
            if (s->IsActivated())
                if (T* t = s->template FindComponent<T>()) return t;
        return nullptr;
    }

    // --- scenes ---
    // Makes a scene loadable by name.
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const { return m_Builders.contains(std::string(name)); }
    // Loads a scene now; `Single` unloads every other scene first. Answers nullptr for an unknown name.
    Scene* LoadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads a scene over the coming frames; with `allowSceneActivation` false it waits, built, at 0.9.
    std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Additive);
    // Unloads the scene of that name; answers whether one was loaded.
    bool UnloadScene(std::string_view name);
    // The loaded scene of that name (activated or held back), or nullptr.
    Scene* FindScene(std::string_view name) const;
    bool IsSceneLoaded(std::string_view name) const { return FindScene(name) != nullptr; }
    // The scene new objects go to; the first scene loaded until another is made active.
    Scene* ActiveScene() const { return m_ActiveScene; }
    // Makes that loaded scene the active one; answers whether it was loaded.
    bool SetActiveScene(std::string_view name);
    // The loaded scenes in load order.
    std::vector<Scene*> LoadedScenes() const;
    // Keeps the object (with everything below it; a child takes its root along) through every later scene load and
    // unload, until it is destroyed or the world ends: the run-long objects. They stand in a scene of their own,
    // which is never the active scene and is not among the loaded scenes.
    void KeepAcrossLoads(GameObject& object);
    // Whether a background load is still under way.
    bool Loading() const { return !m_Loads.empty(); }

    // --- routines, tweens ---
    // Starts a routine on an active object: it runs at once up to its first wait.
    RoutineHandle StartRoutine(GameObject& owner, Routine routine);
    void StopRoutines(const GameObject& owner);
    Scheduler& Routines() { return m_Scheduler; }
    Tweens& GetTweens() { return *m_Tweens; }

    // --- the frame ---
    // Advances the run by one frame of `seconds` (capped, then scaled).
    void Step(double seconds);
    FrameTime& Time() { return m_Time; }
    const FrameTime& Time() const { return m_Time; }
    Random& GameRandom() { return *m_GameRandom; }
    Random& DecorRandom() { return *m_DecorRandom; }
    Clock& GetClock() { return *m_Clock; }
    void SetClock(std::unique_ptr<Clock> clock);
    Input& GetInput() { return m_Input; }
    bool Headless() const { return m_Options.headless; }
    // Asks the program to end after this frame (the player quit from the map); the window's loop and the driver stop.
    void Quit() { m_QuitRequested = true; }
    bool QuitRequested() const { return m_QuitRequested; }
    // Whether each frame times its steps; the last frame's times are `LastFrameProfile`.
    void SetProfiling(bool on) { m_Profiling = on; }
    const FrameProfile& LastFrameProfile() const { return m_Profile; }
    // Calls `poll` in the frame's online step for as long as `owner` lives.
    void AddFramePoller(std::function<void()> poll, const GameObject& owner);

    // --- drawing ---
    // Draws every frame to this device (nullptr: no drawing, as headless runs do between screenshots).
    void SetRenderDevice(RenderDevice* device) { m_Device = device; }
    RenderDevice* GetRenderDevice() const { return m_Device; }
    // Builds this frame's draw list for a device of that output size (the device and the screenshot use it).
    void BuildDrawList(RenderDevice& device, DrawList& out);
    // A picture to load before the next frame is drawn, though nothing shows it yet (one that a component swaps in
    // later: a praise word, a skin by colour), so that the frame that first shows it is not held up.
    // Headless runs draw only for a screenshot, and leave pictures to load as they are needed.
    void WarmPicture(std::string path) {
        if (!m_Options.headless) m_PicturesToWarm.push_back(std::move(path));
    }
    // Makes `image` the picture of `name` on every device that draws this world, from the next frame drawn on.
    void SupplyPicture(std::string name, Image image);
    // Draws over each frame's list, after everything else, for as long as `owner` lives: a developer tool's own
    // widgets, handed in as triangles in window pixels.
    void AddOverlay(std::function<void(RenderDevice&, DrawList&)> draw, const GameObject& owner);
    // The camera that draws the world: the first active one.
    Camera* MainCamera() const;
    // The window's size in pixels, for screen-to-world conversion.
    glm::ivec2 ScreenSize() const { return m_ScreenSize; }
    void SetScreenSize(glm::ivec2 size) { m_ScreenSize = size; }
    // Clipping shapes for masked pieces: axis-aligned world rectangles (x, y, width, height) by mask id.
    void SetMask(int id, std::vector<glm::vec4> rects) { m_Masks[id] = std::move(rects); }
    void ClearMask(int id) { m_Masks.erase(id); }
    const std::vector<glm::vec4>* Mask(int id) const;

    // --- registries the components keep themselves in ---
    void RegisterControl(Control* c);
    void UnregisterControl(Control* c);
    const std::vector<Control*>& Controls() const { return m_Controls; }
    void RegisterCamera(Camera* c);
    void UnregisterCamera(Camera* c);
    TickList& Drawables() { return m_Drawables; }

private:
    friend class GameObject;
    friend class Component;
    struct Poller {
        std::function<void()> poll;
        std::shared_ptr<const ObjectLife> life;
    };

    void BeginBuild() { ++m_BuildDepth; }
    void EndBuild();
    // Notes an object that went active, or got a component, while a builder runs: it wakes when the build ends.
    void WakeAfterBuild(GameObject& object);
    // Wakes what was noted since `from` (a mark of `m_Built`) and is active, and forgets it.
    void WakeBuilt(std::size_t from);
    void Activate(Component& c);   // its object became active: wake, enable, queue its start
    void Deactivate(Component& c); // its object went inactive
    void ListTicks(Component& c);
    void UnlistTicks(Component& c);
    void RunStarts();
    void FlushDestroyed();
    void DestroyNow(std::unique_ptr<GameObject> object);
    void ActivateScene(Scene& scene);
    void UnloadAllButKept();
    Scene* FirstOrdinaryScene() const;
    void StepLoads();
    std::unique_ptr<GameObject> Detach(GameObject& object);

    Options m_Options;
    FrameTime m_Time;
    Scheduler m_Scheduler;
    bool m_Profiling = false;
    bool m_QuitRequested = false;
    FrameProfile m_Profile;
    std::unique_ptr<Tweens> m_Tweens;
    std::unique_ptr<Random> m_GameRandom;
    std::unique_ptr<Random> m_DecorRandom;
    std::unique_ptr<Clock> m_Clock;
    Input m_Input;
    std::map<std::string, SceneBuilder, std::less<>> m_Builders;
    std::vector<std::unique_ptr<Scene>> m_Scenes;
    std::vector<std::unique_ptr<Scene>> m_DyingScenes; // unloaded, kept until their objects are gone
    std::vector<std::shared_ptr<SceneLoad>> m_Loads;
    Scene* m_ActiveScene = nullptr;
    Scene* m_Kept = nullptr;     // the scene of the run-long objects, once there are any
    Scene* m_Building = nullptr; // the scene a builder is filling
    int m_BuildDepth = 0;
    std::vector<GameObject*> m_Built; // objects made or switched on during the current build, to wake when it ends
    std::uint64_t m_NextOrder = 1;
    TickList m_Updaters, m_Animators, m_LateUpdaters, m_Drawables;
    std::vector<Component*> m_StartQueue;
    // Drawables made since the last drawn frame, and pictures asked for, loaded before that frame is built: a pooled
    // effect is made and put away at once, and would otherwise load its pictures the frame it first plays.
    std::vector<Handle<Drawable>> m_DrawablesToWarm;
    std::vector<std::string> m_PicturesToWarm;
    struct SuppliedPicture {
        std::string name;
        Image image;
        std::uint64_t serial = 0;
    };
    std::vector<SuppliedPicture> m_SuppliedPictures;
    std::uint64_t m_SupplySerial = 0;
    std::vector<GameObject*> m_DestroyQueue;
    std::vector<Poller> m_Pollers;
    struct Overlay {
        std::function<void(RenderDevice&, DrawList&)> draw;
        std::shared_ptr<const ObjectLife> life;
    };
    std::vector<Overlay> m_Overlays;
    std::vector<Control*> m_Controls;
    std::vector<Camera*> m_Cameras;
    std::map<int, std::vector<glm::vec4>> m_Masks;
    std::vector<std::function<void()>> m_AtEnd;
    RenderDevice* m_Device = nullptr;
    glm::ivec2 m_ScreenSize{540, 960};
    World* m_Previous = nullptr;
};

} // namespace wc::engine
