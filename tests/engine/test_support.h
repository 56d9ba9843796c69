#pragma once
// What the engine's tests share: a component whose every call can be hooked, a log of what ran, and a render device
// that stands in for the window's renderer.
#include "engine/draw_list.h"
#include "engine/object.h"
#include "engine/render_device.h"

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wc::engine::test {

// The order in which things happened, one word each.
using Log = std::vector<std::string>;

// A component that hands each call the world makes to a hook, when one is set.
class Probe : public Component {
public:
    explicit Probe(Tick ticks = Tick::None) : Component(ticks) {}

    std::function<void()> onAwake, onEnable, onStart, onDisable, onDestroy;
    std::function<void(float)> onUpdate, onAnimate, onLateUpdate;

    void Awake() override { Call(onAwake); }
    void OnEnable() override { Call(onEnable); }
    void Start() override { Call(onStart); }
    void Update(float dt) override { Call(onUpdate, dt); }
    void Animate(float dt) override { Call(onAnimate, dt); }
    void LateUpdate(float dt) override { Call(onLateUpdate, dt); }
    void OnDisable() override { Call(onDisable); }
    void OnDestroy() override { Call(onDestroy); }

private:
    template <class Fn, class... Args> static void Call(const Fn& fn, Args... args) {
        if (fn) fn(args...);
    }
};

// A component that writes each call the world makes into a log as "name.call" ("a.awake", "a.update"); it
// logs from its construction on, so it sees the Awake of an object made outside a builder too.
class Noter : public Component {
public:
    Noter(Log& log, std::string name, Tick ticks = Tick::None)
        : Component(ticks), m_Log(&log), m_Name(std::move(name)) {}

    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update(float /*dt*/) override { Note("update"); }
    void Animate(float /*dt*/) override { Note("animate"); }
    void LateUpdate(float /*dt*/) override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(std::string_view call) { m_Log->push_back(m_Name + "." + std::string(call)); }
    Log* m_Log;
    std::string m_Name;
};

inline Noter& AddNoter(GameObject& object, Log& log, std::string name, Tick ticks = Tick::None) {
    return object.AddComponent<Noter>(log, std::move(name), ticks);
}

// A render device with no window: every picture is the same region of page 1 and every text one of page 2, and
// each frame it is asked to show is kept.
class FakeDevice : public RenderDevice {
public:
    static constexpr std::uint32_t PICTURE_PAGE = 1;
    static constexpr std::uint32_t TEXT_PAGE = 2;
    // A region away from the page's edges, so that cut texture coordinates show.
    static constexpr glm::vec4 PICTURE_UV{0.25f, 0.5f, 0.75f, 1.0f};

    explicit FakeDevice(glm::ivec2 size = {540, 960}) : m_Size(size) {}

    glm::ivec2 OutputSize() const override { return m_Size; }
    TextureRegion Picture(std::string_view /*path*/) override { return {PICTURE_PAGE, PICTURE_UV, {100, 100}}; }
    void SupplyPicture(std::string_view name, const Image& /*image*/) override { m_Supplied.emplace_back(name); }
    TextureRegion Text(std::string_view /*font*/, std::string_view text, int pixelHeight) override {
        return {TEXT_PAGE, {0, 0, 1, 1}, {int(text.size()) * pixelHeight / 2, pixelHeight}};
    }
    void Present(const DrawList& list) override {
        m_Last = list;
        ++m_Presented;
        if (m_OnPresent) m_OnPresent();
    }

    const DrawList& Last() const { return m_Last; }
    int Presented() const { return m_Presented; }
    // The names of the pictures supplied to it, in order.
    const std::vector<std::string>& Supplied() const { return m_Supplied; }
    void OnPresent(std::function<void()> hook) { m_OnPresent = std::move(hook); }

private:
    glm::ivec2 m_Size;
    DrawList m_Last;
    int m_Presented = 0;
    std::vector<std::string> m_Supplied;
    std::function<void()> m_OnPresent;
};

} // namespace wc::engine::test
