/*
 * Runs the game: it owns scenes and their objects, wakes and starts components, and steps input,
 * loads, updates, routines, tweens, drawing and destruction in a fixed order each frame. Waking is
 * held back while something is being built, so `Awake` sees finished objects, and starting waits
 * for `RunStarts`. Destruction is held back too: an object is switched off at once but freed in
 * `FlushDestroyed`, at the end of the frame or of the world. Components enter the tick lists once
 * started and leave them when switched off.
 */
#include "engine/world.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/render_device.h"
#include "engine/tween.h"
#include "engine/ui/control.h"

#include <algorithm>
#include <chrono>
#include <spdlog/spdlog.h>

namespace wc::engine {

namespace {
// One per thread. A new world remembers the one before it and its destructor puts that back, so
// nested worlds must end in the reverse order of their making.
thread_local World* g_Current = nullptr;

// The loading overlay's background load takes a few frames before the new scene is built.
constexpr int ASYNC_LOAD_FRAMES = 3;
constexpr float LOAD_BUILT_PROGRESS = 0.9f;

bool ByOrder(const Component* a, const Component* b) {
    return a->CreationOrder() < b->CreationOrder();
}
} // namespace

// --- TickList ---

void TickList::Add(Component* c) {
    // An insert would shift the items under the loop that is walking them, so additions wait for
    // `Settle`.
    if (m_Walking) {
        m_Pending.push_back(c);
        return;
    }
    m_Items.insert(std::upper_bound(m_Items.begin(), m_Items.end(), c, ByOrder), c);
}

void TickList::Remove(Component* c) {
    if (auto p = std::find(m_Pending.begin(), m_Pending.end(), c); p != m_Pending.end()) {
        m_Pending.erase(p);
        return;
    }
    // A hole counts as smaller than any component, which keeps null from being dereferenced during
    // the search.
    auto it = std::lower_bound(m_Items.begin(), m_Items.end(), c, [](const Component* a, const Component* b) {
        return !a || (b && a->CreationOrder() < b->CreationOrder());
    });
    // Holes left by earlier removals break the search's order: fall back to a scan.
    if (it == m_Items.end() || *it != c) it = std::find(m_Items.begin(), m_Items.end(), c);
    if (it == m_Items.end()) return;
    // Nulling the entry in place leaves the positions of the others unchanged for the walk in
    // progress.
    if (m_Walking) {
        *it = nullptr;
        m_HasHoles = true;
    } else {
        m_Items.erase(it);
    }
}

void TickList::Settle() {
    // The holes must go before the pending items are merged, because `ByOrder` dereferences both
    // of its arguments.
    if (m_HasHoles) {
        std::erase(m_Items, nullptr);
        m_HasHoles = false;
    }
    for (Component* c : m_Pending)
        m_Items.insert(std::upper_bound(m_Items.begin(), m_Items.end(), c, ByOrder), c);
    m_Pending.clear();
}

// --- World ---

World::World(Options options)
    : m_Options(options), m_Tweens(std::make_unique<Tweens>()), m_GameRandom(std::make_unique<Random>(options.seed)),
      m_DecorRandom(std::make_unique<Random>(options.seed ^ 0x9E3779B97F4A7C15ull)),
      m_Clock(std::make_unique<SystemClock>()), m_Previous(g_Current) {
    g_Current = this;
}

World::~World() {
    // Routines first, while everything their callbacks may touch still stands.
    m_Scheduler.StopAll();
    // The kept scene goes after the ordinary ones, so objects kept across loads are still there
    // while those are switched off.
    UnloadAllButKept();
    if (m_Kept) UnloadScene(m_Kept->Name());
    FlushDestroyed();
    // Stops again whatever routines the callbacks of the teardown may have started.
    m_Scheduler.StopAll();
    // Run newest first, after the objects have been destroyed: these callbacks clear state that
    // outlives objects, and must not reach for them.
    for (auto it = m_AtEnd.rbegin(); it != m_AtEnd.rend(); ++it)
        (*it)();
    g_Current = m_Previous;
}

World* World::Current() {
    return g_Current;
}

void World::SetClock(std::unique_ptr<Clock> clock) {
    m_Clock = std::move(clock);
}

// --- objects ---

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    // A parent decides the scene first, then the scene being built, then the active one.
    Scene* scene = parent ? &parent->GetScene() : m_Building ? m_Building : m_ActiveScene;
    if (!scene) { // objects made before any scene go to a scene of their own
        m_Scenes.push_back(std::make_unique<Scene>(*this, "Untitled"));
        scene = m_ActiveScene = m_Scenes.back().get();
        scene->m_Activated = true;
    }
    auto object = std::make_unique<GameObject>(*this, *scene, std::move(name), m_NextOrder++);
    GameObject& ref = *object;
    ref.m_Parent = parent;
    if (parent)
        parent->m_Children.push_back(std::move(object));
    else
        scene->m_Roots.push_back(std::move(object));
    // In a scene that is built but not yet activated this comes out false, so its objects stay
    // asleep until `ActivateScene`.
    const bool parentActive = parent ? parent->ActiveInHierarchy() : scene->IsActivated();
    ref.m_ActiveInHierarchy = parentActive && ref.m_ActiveSelf;
    if (m_BuildDepth > 0) m_Built.push_back(&ref);
    return ref;
}

GameObject& World::Instantiate(const Template& tmpl, GameObject* parent, glm::vec3 position, float rotation) {
    // Position and rotation are set before `EndBuild`, so `Awake` already sees the object in its
    // place. Inside an outer build nothing wakes here; the outermost one does it.
    BeginBuild();
    GameObject& root = tmpl.build(*this, parent);
    root.SetPosition(position);
    root.SetLocalRotation(rotation);
    EndBuild();
    return root;
}

void World::EndBuild() {
    if (--m_BuildDepth > 0) return;
    WakeBuilt(0);
}

void World::WakeAfterBuild(GameObject& object) {
    // Compares with the last entry alone, a cheap way to skip immediate repeats; other repeats are
    // harmless.
    if (m_Built.empty() || m_Built.back() != &object) m_Built.push_back(&object);
}

void World::WakeBuilt(std::size_t from) {
    // Everything the builder made or touched is wired now: wake it, in the order it was made or touched, before
    // anything of it starts. Waking twice does nothing, so an object noted twice is no harm.
    std::vector<GameObject*> built(m_Built.begin() + std::ptrdiff_t(from), m_Built.end());
    // The list is cut back before anything wakes, and the loop runs over a copy, because an
    // `Awake` may build more objects and add entries of its own.
    m_Built.resize(from);
    for (GameObject* o : built)
        if (o->m_Life->alive && o->ActiveInHierarchy())
            for (std::size_t i = 0; i < o->m_Components.size(); ++i)
                Activate(*o->m_Components[i]);
}

// Brings a component as far as its state allows. The first time it gets `Awake`, then `OnEnable`,
// then a place in the start queue, and it begins ticking after its `Start`. Switched off and on
// again later, it gets `OnEnable` and returns to the tick lists directly.
void World::Activate(Component& c) {
    if (!c.m_Object->ActiveInHierarchy()) return;
    if (!c.m_Awoken) {
        c.m_Awoken = true;
        c.Awake();
        if (!c.m_Object->ActiveInHierarchy()) return; // its Awake switched it off
    }
    if (!c.m_Enabled || c.m_Ticking) return;
    // Set before `OnEnable`, so that activating the component again from inside that callback
    // returns early.
    c.m_Ticking = true;
    if (auto* d = dynamic_cast<Drawable*>(&c)) {
        m_Drawables.Add(d);
        if (!d->m_Warmed && !m_Options.headless) m_DrawablesToWarm.push_back(MakeHandle(*d));
    }
    c.OnEnable();
    if (!c.m_Started) {
        if (!c.m_StartQueued) {
            c.m_StartQueued = true;
            m_StartQueue.push_back(&c);
        }
    } else {
        ListTicks(c);
    }
}

void World::Deactivate(Component& c) {
    if (!c.m_Ticking) return;
    c.m_Ticking = false;
    if (auto* d = dynamic_cast<Drawable*>(&c)) m_Drawables.Remove(d);
    // A component that has not started was never put on the tick lists.
    if (c.m_Started) UnlistTicks(c);
    c.OnDisable();
}

void World::ListTicks(Component& c) {
    if (HasTick(c.m_Ticks, Tick::Update)) m_Updaters.Add(&c);
    if (HasTick(c.m_Ticks, Tick::Animate)) m_Animators.Add(&c);
    if (HasTick(c.m_Ticks, Tick::LateUpdate)) m_LateUpdaters.Add(&c);
}

void World::UnlistTicks(Component& c) {
    if (HasTick(c.m_Ticks, Tick::Update)) m_Updaters.Remove(&c);
    if (HasTick(c.m_Ticks, Tick::Animate)) m_Animators.Remove(&c);
    if (HasTick(c.m_Ticks, Tick::LateUpdate)) m_LateUpdaters.Remove(&c);
}

void World::RunStarts() {
    // Starts queued by these starts run too, before this frame's updates.
    while (!m_StartQueue.empty()) {
        // The queue is swapped out, so a `Start` that queues more components cannot disturb the
        // batch being run; they form the next batch of the loop.
        std::vector<Component*> batch;
        batch.swap(m_StartQueue);
        std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            // Lower `m_StartOrder` goes first and creation order breaks ties: orders 0, -1, 0 run
            // as the second, the first, the third.
            return a->m_StartOrder != b->m_StartOrder ? a->m_StartOrder < b->m_StartOrder
                                                      : a->CreationOrder() < b->CreationOrder();
        });
        for (Component* c : batch) {
            c->m_StartQueued = false;
            if (c->m_Started || !c->m_Ticking) continue; // switched off before its start: it starts when back on
            c->m_Started = true;
            c->Start();
            if (c->m_Ticking) ListTicks(*c);
        }
    }
}

// Switches the object off now and leaves the freeing to `FlushDestroyed`, so pointers to it stay
// readable for the rest of the frame. The early return keeps a dead object from being queued
// twice.
void World::Destroy(GameObject& object) {
    if (!object.m_Life->alive) return;
    object.MarkDestroyed();
    object.RefreshActivity(false);
    m_DestroyQueue.push_back(&object);
}

// Takes the object out of its parent's or scene's list and hands its ownership to the caller. It
// must still be in that list, and its `m_Parent` and `m_Scene` are left as they were.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& list = object.m_Parent ? object.m_Parent->m_Children : object.m_Scene->m_Roots;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &object; });
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

// Tears down a detached tree from the top: the object's own components first, then its children,
// last to first. Components that never awoke get no `OnDestroy`.
void World::DestroyNow(std::unique_ptr<GameObject> object) {
    for (auto& c : object->m_Components) {
        if (c->m_Awoken) c->OnDestroy();
        // Made and destroyed in one frame after the starts ran: it must not wait for a start it will never get.
        if (c->m_StartQueued) std::erase(m_StartQueue, c.get());
    }
    while (!object->m_Children.empty()) {
        std::unique_ptr<GameObject> child = std::move(object->m_Children.back());
        object->m_Children.pop_back();
        DestroyNow(std::move(child));
    }
    // Tweens are matched by the owner's address, so this must happen before the memory is freed
    // and perhaps used again. Their completions run here, while the object still exists.
    if (object->m_MayOwnTimers) m_Tweens->StopOwnedBy(object.get());
}

void World::FlushDestroyed() {
    // Callbacks run by the destruction may destroy more objects; these land in the emptied queue
    // and are taken by the next round.
    while (!m_DestroyQueue.empty()) {
        std::vector<GameObject*> queue;
        queue.swap(m_DestroyQueue);
        // A child whose parent is also going is taken with its parent.
        for (GameObject* o : queue) {
            // Each object is freed once: if a child was queued and then its parent, the child's
            // walk upwards finds the parent in the queue and skips it, and the parent's turn takes
            // both.
            bool parentGoing = false;
            for (GameObject* p = o->m_Parent; p; p = p->m_Parent)
                if (std::find(queue.begin(), queue.end(), p) != queue.end()) parentGoing = true;
            if (!parentGoing) DestroyNow(Detach(*o));
        }
    }
    // A scene is freed only when its last root has gone, because its objects point to it until
    // then.
    std::erase_if(m_DyingScenes, [](const auto& s) { return s->m_Roots.empty(); });
}

GameObject* World::Find(std::string_view name) const {
    // Searches in the order the scenes were loaded and returns the first match; a scene waiting
    // for its activation is passed over.
    for (const auto& s : m_Scenes)
        if (s->IsActivated())
            if (GameObject* o = s->Find(name)) return o;
    return nullptr;
}

// --- scenes ---

void World::RegisterScene(std::string name, SceneBuilder builder) {
    m_Builders[std::move(name)] = std::move(builder);
}

Scene* World::LoadScene(std::string_view name, LoadMode mode) {
    // Looked up before anything is unloaded, so an unknown name leaves the loaded scenes as they
    // are.
    auto it = m_Builders.find(name);
    if (it == m_Builders.end()) {
        spdlog::error("no scene named '{}'", name);
        return nullptr;
    }
    if (mode == LoadMode::Single) UnloadAllButKept();
    m_Scenes.push_back(std::make_unique<Scene>(*this, std::string(name)));
    Scene& scene = *m_Scenes.back();
    // An additive load leaves the active scene alone; after a single load has unloaded the
    // ordinary scenes there is none, and the new one takes the place.
    if (!m_ActiveScene) m_ActiveScene = &scene;
    // Saved and put back, so a builder that loads another scene goes on making objects in its own.
    Scene* previousBuilding = std::exchange(m_Building, &scene);
    const std::size_t mark = m_Built.size();
    BeginBuild();
    it->second(*this, scene);
    m_Building = previousBuilding;
    // Counted down here rather than through `EndBuild`, which would wake nothing inside an outer
    // build. `WakeBuilt(mark)` wakes just the entries added since `mark` and leaves the outer
    // build's alone.
    --m_BuildDepth;
    // The scene's own objects are not active yet and wake as a whole below; what the builder woke elsewhere, now.
    WakeBuilt(mark);
    ActivateScene(scene);
    return &scene;
}

void World::ActivateScene(Scene& scene) {
    scene.m_Activated = true;
    const std::size_t mark = m_Built.size();
    BeginBuild();
    for (std::size_t i = 0; i < scene.m_Roots.size(); ++i)
        scene.m_Roots[i]->RefreshActivity(true);
    --m_BuildDepth;
    // Drops what was noted while activity was refreshed, since the pass below goes through the
    // whole scene itself, in creation order.
    m_Built.resize(mark);
    // Every object of the scene wakes before any of them starts.
    std::vector<GameObject*> all;
    scene.Visit([&](GameObject& o) {
        all.push_back(&o);
        return true;
    });
    std::sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->CreationOrder() < b->CreationOrder(); });
    // Activity is checked before each component, because an `Awake` may switch its own object off,
    // and the index copes with components added meanwhile.
    for (GameObject* o : all)
        for (std::size_t i = 0; i < o->m_Components.size() && o->ActiveInHierarchy(); ++i)
            Activate(*o->m_Components[i]);
}

std::shared_ptr<SceneLoad> World::LoadSceneAsync(std::string_view name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = std::string(name);
    load->framesLeft = ASYNC_LOAD_FRAMES;
    if (!m_Builders.contains(load->name)) {
        spdlog::error("no scene named '{}'", name);
        // A failed load is handed back already done, so a caller waiting on `isDone` does not wait
        // for ever.
        load->isDone = true;
        return load;
    }
    // The old scenes go at the request, not when the new one is ready.
    if (mode == LoadMode::Single) UnloadAllButKept();
    m_Loads.push_back(load);
    return load;
}

// Counts loads down and then builds and activates them. With three frames, progress reads 0.3,
// then 0.6, and the third step builds the scene and sets 0.9. It stays there until activation is
// allowed, which may be in that same step.
void World::StepLoads() {
    for (std::size_t i = 0; i < m_Loads.size(); ++i) {
        // Holds its own reference and goes by index, since a builder may request another load and
        // make the list grow.
        std::shared_ptr<SceneLoad> load = m_Loads[i];
        if (!load->scene) {
            if (--load->framesLeft > 0) {
                load->progress =
                    LOAD_BUILT_PROGRESS * float(ASYNC_LOAD_FRAMES - load->framesLeft) / float(ASYNC_LOAD_FRAMES);
                continue;
            }
            // Built with its activation held back: its objects exist, none of them runs.
            m_Scenes.push_back(std::make_unique<Scene>(*this, load->name));
            Scene& scene = *m_Scenes.back();
            if (!m_ActiveScene) m_ActiveScene = &scene;
            Scene* previousBuilding = std::exchange(m_Building, &scene);
            const std::size_t mark = m_Built.size();
            BeginBuild();
            m_Builders.find(load->name)->second(*this, scene);
            m_Building = previousBuilding;
            --m_BuildDepth;
            WakeBuilt(mark);
            load->scene = &scene;
            load->progress = LOAD_BUILT_PROGRESS;
        }
        if (load->allowSceneActivation) {
            ActivateScene(*load->scene);
            load->progress = 1;
            load->isDone = true;
        }
    }
    std::erase_if(m_Loads, [](const auto& l) { return l->isDone; });
}

bool World::UnloadScene(std::string_view name) {
    auto it = std::find_if(m_Scenes.begin(), m_Scenes.end(), [&](const auto& s) { return s->Name() == name; });
    if (it == m_Scenes.end()) return false;
    std::unique_ptr<Scene> scene = std::move(*it);
    // Off the list at once, so lookups by name no longer find the scene although its objects are
    // freed later.
    m_Scenes.erase(it);
    // A load still waiting to activate this scene is finished here; otherwise `StepLoads` would
    // later activate a scene that is going away.
    std::erase_if(m_Loads, [&](const auto& l) {
        if (l->scene != scene.get()) return false;
        l->isDone = true;
        return true;
    });
    for (std::size_t i = 0; i < scene->m_Roots.size(); ++i)
        Destroy(*scene->m_Roots[i]);
    if (m_Kept == scene.get()) m_Kept = nullptr;
    // Falls to the earliest loaded ordinary scene, or to null when none is left; `CreateObject`
    // and `LoadScene` both cope with null.
    if (m_ActiveScene == scene.get()) m_ActiveScene = FirstOrdinaryScene();
    m_DyingScenes.push_back(std::move(scene));
    return true;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : m_Scenes)
        if (s->Name() == name) return s.get();
    return nullptr;
}

bool World::SetActiveScene(std::string_view name) {
    Scene* s = FindScene(name);
    if (s) m_ActiveScene = s;
    return s != nullptr;
}

void World::UnloadAllButKept() {
    // Runs from the back because each unload shortens the list.
    for (std::size_t i = m_Scenes.size(); i-- > 0;)
        if (m_Scenes[i].get() != m_Kept) UnloadScene(m_Scenes[i]->Name());
}

Scene* World::FirstOrdinaryScene() const {
    for (const auto& s : m_Scenes)
        if (s.get() != m_Kept) return s.get();
    return nullptr;
}

// Moves the whole tree that holds the object, not the object alone, into a scene that single loads
// leave standing.
void World::KeepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->m_Parent)
        root = root->m_Parent;
    if (&root->GetScene() == m_Kept) return;
    if (!m_Kept) {
        m_Scenes.push_back(std::make_unique<Scene>(*this, KEPT_SCENE));
        m_Kept = m_Scenes.back().get();
        m_Kept->m_Activated = true;
    }
    // Must come before the scene pointers change: `Detach` looks for the root in the list of the
    // scene it still points to.
    std::unique_ptr<GameObject> owned = Detach(*root);
    std::vector<GameObject*> moving{root};
    while (!moving.empty()) {
        GameObject* o = moving.back();
        moving.pop_back();
        o->m_Scene = m_Kept;
        for (const auto& child : o->m_Children)
            moving.push_back(child.get());
    }
    m_Kept->m_Roots.push_back(std::move(owned));
}

std::vector<Scene*> World::LoadedScenes() const {
    std::vector<Scene*> out;
    out.reserve(m_Scenes.size());
    for (const auto& s : m_Scenes)
        if (s.get() != m_Kept) out.push_back(s.get());
    return out;
}

// --- routines ---

RoutineHandle World::StartRoutine(GameObject& owner, Routine routine) {
    if (!owner.ActiveInHierarchy()) {
        spdlog::warn("routine not started: '{}' is inactive", owner.Name());
        return {};
    }
    // Marks objects that may have routines or tweens, so that `StopRoutines` can return at once
    // for the others.
    owner.m_MayOwnTimers = true;
    return m_Scheduler.Start(std::move(routine), &owner);
}

void World::StopRoutines(const GameObject& owner) {
    if (!owner.m_MayOwnTimers) return;
    m_Scheduler.StopOwnedBy(&owner);
    m_Tweens->StopOwnedBy(&owner);
}

void World::AddFramePoller(std::function<void()> poll, const GameObject& owner) {
    // Keeps the owner's life record rather than the owner, so `Step` can still tell that the owner
    // is gone after its memory is freed.
    m_Pollers.push_back({std::move(poll), owner.Life()});
}

// --- the frame ---

void World::Step(double seconds) {
    // Written so that not-a-number counts as no time: once in the game's time it would stop every timed wait.
    const double capped = seconds > 0 ? std::min(seconds, FrameTime::MAX_FRAME_SECONDS) : 0.0;
    // A frame of 0.25 s at a time scale of 0.5 is capped to 0.1: unscaled time grows by 0.1 and
    // game time by 0.05.
    m_Time.unscaledDeltaTime = float(capped);
    m_Time.deltaTime = float(capped * double(m_Time.timeScale));
    m_Time.time += double(m_Time.deltaTime);
    m_Time.unscaledTime += capped;
    ++m_Time.frameCount;
    // The clock gets the unscaled time, so it moves on while the game is paused.
    m_Clock->Advance(capped);
    m_Scheduler.BeginFrame(m_Time.frameCount, m_Time.time);
    const float dt = m_Time.deltaTime;

    // Each step's time, while profiling: the clock is read only then.
    auto mark = m_Profiling ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{};
    // Charges the stage with the time since the previous mark, so the calls below must follow the
    // order of the work.
    const auto timed = [this, &mark](FrameStage stage) {
        if (!m_Profiling) return;
        const auto now = std::chrono::steady_clock::now();
        m_Profile[stage] = std::chrono::duration<double, std::micro>(now - mark).count();
        mark = now;
    };
    if (m_Profiling) m_Profile = {};

    m_Input.Dispatch(*this);
    for (std::size_t i = 0; i < m_Pollers.size(); ++i) {
        if (!m_Pollers[i].life->alive) continue;
        // Held outside the list while it runs: a reply that adds a poller may move the list.
        std::function<void()> poll = std::move(m_Pollers[i].poll);
        poll();
        // The index still names the same poller: new ones are appended, and dead ones are erased
        // after the loop.
        m_Pollers[i].poll = std::move(poll);
    }
    std::erase_if(m_Pollers, [](const Poller& p) { return !p.life->alive; });
    timed(FrameStage::Input);
    StepLoads();
    timed(FrameStage::Loads);
    // After the loads and before the updates, so a scene activated in this frame also starts and
    // gets its first update in it.
    RunStarts();
    timed(FrameStage::Starts);
    m_Updaters.ForEach([dt](Component& c) { c.Update(dt); });
    timed(FrameStage::Update);
    m_Scheduler.ResumeTimed();
    timed(FrameStage::Routines);
    // After updates and routines, so a tween made by either takes its first step in the same
    // frame.
    m_Tweens->Step(dt, m_Time.unscaledDeltaTime);
    timed(FrameStage::Tweens);
    m_Animators.ForEach([dt](Component& c) { c.Animate(dt); });
    timed(FrameStage::Animators);
    m_LateUpdaters.ForEach([dt](Component& c) { c.LateUpdate(dt); });
    timed(FrameStage::LateUpdate);
    if (m_Device) {
        DrawList list;
        BuildDrawList(*m_Device, list);
        m_Device->Present(list);
    }
    timed(FrameStage::Draw);
    m_Scheduler.ResumeEndOfFrame();
    timed(FrameStage::EndOfFrame);
    // Last, so objects destroyed during the frame stay in memory through drawing and the
    // end-of-frame routines.
    FlushDestroyed();
    timed(FrameStage::Destroy);
}

// --- drawing ---

Camera* World::MainCamera() const {
    Camera* best = nullptr;
    // The lowest `m_Order` wins, and on a tie the camera registered first, as the comparison is
    // strict. Null when no camera is active.
    for (Camera* c : m_Cameras)
        if (c->IsActive() && (!best || c->m_Order < best->m_Order)) best = c;
    return best;
}

void World::RegisterCamera(Camera* c) {
    if (std::find(m_Cameras.begin(), m_Cameras.end(), c) == m_Cameras.end()) m_Cameras.push_back(c);
}
void World::UnregisterCamera(Camera* c) {
    std::erase(m_Cameras, c);
}
void World::RegisterControl(Control* c) {
    if (std::find(m_Controls.begin(), m_Controls.end(), c) == m_Controls.end()) m_Controls.push_back(c);
}
void World::UnregisterControl(Control* c) {
    // Does nothing for a control that is not listed; a control calls this both when disabled and
    // when destroyed.
    std::erase(m_Controls, c);
}

const std::vector<glm::vec4>* World::Mask(int id) const {
    auto it = m_Masks.find(id);
    return it == m_Masks.end() ? nullptr : &it->second;
}

void World::SupplyPicture(std::string name, Image image) {
    const auto same = [&](const SuppliedPicture& p) { return p.name == name; };
    std::erase_if(m_SuppliedPictures, same);
    // The picture takes a new serial even when it replaces one of the same name. A device that has
    // seen serial 3 is then sent the replacement with serial 4 and nothing older.
    m_SuppliedPictures.push_back({std::move(name), std::move(image), ++m_SupplySerial});
}

void World::AddOverlay(std::function<void(RenderDevice&, DrawList&)> draw, const GameObject& owner) {
    m_Overlays.push_back({std::move(draw), owner.Life()});
}

void World::BuildDrawList(RenderDevice& device, DrawList& out) {
    // Held by handle, because a drawable may be destroyed between being queued and the next
    // drawing.
    for (const Handle<Drawable>& handle : m_DrawablesToWarm)
        if (Drawable* d = handle.Get(); d && !d->m_Warmed) {
            d->Warm(device);
            d->m_Warmed = true;
        }
    m_DrawablesToWarm.clear();
    for (const std::string& path : m_PicturesToWarm)
        device.Picture(path);
    m_PicturesToWarm.clear();
    for (const SuppliedPicture& picture : m_SuppliedPictures)
        if (picture.serial > device.m_SuppliedSerial) device.SupplyPicture(picture.name, picture.image);
    // Raised after the loop, which compares with the old mark. Pictures stay in the world's list,
    // so a device that is further behind can still catch up.
    device.m_SuppliedSerial = m_SupplySerial;
    const glm::ivec2 size = device.OutputSize();
    const Camera* camera = MainCamera();
    const View worldView = camera ? camera->ViewFor(size) : MakeView(size, {0, 0});
    // Centred on the origin whatever the camera's position, so canvases stay put while the world
    // scrolls; the half height is shared with the camera.
    const View canvasView = MakeView(size, {0, 0}, camera ? camera->m_HalfHeight : DESIGN_HALF_HEIGHT);
    out.clearColor = camera ? camera->m_Background : glm::vec4(0, 0, 0, 1);
    std::vector<DrawItem> items;
    items.reserve(m_Drawables.Size() + 2);
    DrawContext context{device, worldView, items};
    for (Component* c : m_Drawables.Items()) {
        auto* d = static_cast<Drawable*>(c);
        if (d->Visible()) d->Collect(context);
    }
    DrawBuilder::Build(items, worldView, canvasView, [this](int id) { return Mask(id); }, out);
    // Side bars of a window wider than the design.
    const glm::vec4 content = worldView.content;
    // Bars under half a pixel are skipped. With a width of 1000, `content.x` 200 and `content.z`
    // 600, they cover 0 to 200 and 800 to 1000.
    if (content.x >= 0.5f && (!camera || camera->m_CoverSideBars)) {
        const float w = float(size.x), h = float(size.y);
        const glm::vec2 uv[4]{};
        const glm::vec2 left[4] = {{0, 0}, {content.x, 0}, {content.x, h}, {0, h}};
        const glm::vec2 right[4] = {{content.x + content.z, 0}, {w, 0}, {w, h}, {content.x + content.z, h}};
        DrawBuilder::AddPolygon(out, 0, left, uv, 4, out.clearColor);
        DrawBuilder::AddPolygon(out, 0, right, uv, 4, out.clearColor);
    }
    // Overlays of dead owners go before the callbacks run, and the rest add to the list after the
    // side bars.
    std::erase_if(m_Overlays, [](const Overlay& o) { return !o.life->alive; });
    for (const Overlay& overlay : m_Overlays)
        overlay.draw(device, out);
}

} // namespace wc::engine
