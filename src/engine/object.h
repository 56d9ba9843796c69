#pragma once
// Scene objects and their components.
//
// A `GameObject` has a name, a transform (position, rotation about the view axis, scale) relative to its parent, an
// activation flag and a list of components. It belongs to one scene: roots are owned by their `Scene`, children by
// their parent. Objects are made through `World` (directly, by a scene's builder or by instantiating a template) and
// destroyed through it; the memory goes at the end of the frame, but the object reads as gone at once.
//
// A `Component` is the behaviour on an object. `World` calls it: `Awake` once when its object is first active,
// `OnEnable`/`OnDisable` as activity changes, `Start` once before its first frame, then each frame `Update`,
// `Animate` and `LateUpdate` if it asked for them in its constructor, and `OnDestroy` at the end. A component that
// asked for no tick costs nothing per frame.
#include "engine/handle.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace wc::engine {

class World;
class Scene;
class GameObject;

// The per-frame calls a component takes part in.
enum class Tick : std::uint8_t { None = 0, Update = 1, Animate = 2, LateUpdate = 4 };
constexpr Tick operator|(Tick a, Tick b) {
    return Tick(std::uint8_t(a) | std::uint8_t(b));
}
constexpr bool HasTick(Tick set, Tick one) {
    return (std::uint8_t(set) & std::uint8_t(one)) != 0;
}

class Component {
public:
    explicit Component(Tick ticks = Tick::None) : m_Ticks(ticks) {}
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float /*deltaTime*/) {}
    virtual void Animate(float /*deltaTime*/) {}
    virtual void LateUpdate(float /*deltaTime*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The object this component is on.
    GameObject& Object() const { return *m_Object; }
    // The run this component belongs to.
    World& GetWorld() const;
    // Whether the component is enabled and its object active in the hierarchy.
    bool IsActive() const;
    // Whether the component itself is switched on (its object may still be inactive).
    bool Enabled() const { return m_Enabled; }
    // Switches the component on or off without touching its object.
    void SetEnabled(bool enabled);
    // Components of a scene start in this order (lower first), then in order of creation.
    void SetStartOrder(int order) { m_StartOrder = order; }
    int StartOrder() const { return m_StartOrder; }
    // The order of creation across the run: the order of every per-frame call.
    std::uint64_t CreationOrder() const { return m_Order; }
    bool HasStarted() const { return m_Started; }

    template <class T> Handle<T> HandleOf(T* self);

private:
    friend class GameObject;
    friend class World;
    GameObject* m_Object = nullptr;
    std::uint64_t m_Order = 0;
    Tick m_Ticks = Tick::None;
    int m_StartOrder = 0;
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_Ticking = false; // listed in the world's per-frame lists
};

class GameObject {
public:
    GameObject(World& world, Scene& scene, std::string name, std::uint64_t order);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    World& GetWorld() const { return *m_World; }
    Scene& GetScene() const { return *m_Scene; }
    std::uint64_t CreationOrder() const { return m_Order; }

    // --- activation ---
    // Whether this object itself is switched on.
    bool ActiveSelf() const { return m_ActiveSelf; }
    // Whether this object, all its parents and its scene are active: only then do its components run.
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    // Switches the object on or off; components below wake, enable or disable, and routines and tweens of every
    // object that goes inactive stop.
    void SetActive(bool active);
    // Whether `World::Destroy` has been called on it (it goes at the end of the frame).
    bool IsDestroyed() const { return !m_Life->alive; }

    // --- hierarchy ---
    GameObject* Parent() const { return m_Parent; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return m_Children; }
    // Moves this object under `parent` (nullptr: a root of its scene), keeping its local transform.
    void SetParent(GameObject* parent);
    // The first child of that name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    // The first object of that name in this subtree (this one included), or nullptr.
    GameObject* FindInSubtree(std::string_view name);

    // --- transform: positions in world units, rotation in degrees about the view axis ---
    glm::vec3 LocalPosition() const { return m_LocalPosition; }
    void SetLocalPosition(glm::vec3 p) { m_LocalPosition = p; }
    float LocalRotation() const { return m_LocalRotation; }
    void SetLocalRotation(float degrees) { m_LocalRotation = degrees; }
    glm::vec3 LocalScale() const { return m_LocalScale; }
    void SetLocalScale(glm::vec3 s) { m_LocalScale = s; }
    // Position in the world.
    glm::vec3 Position() const;
    // Moves the object so that its world position is `p`.
    void SetPosition(glm::vec3 p);
    // Rotation in the world, in degrees.
    float Rotation() const;
    // Turns the object so that its rotation in the world is `degrees`.
    void SetRotation(float degrees) { m_LocalRotation = degrees - (m_Parent ? m_Parent->Rotation() : 0.f); }
    // The product of every scale up to the root.
    glm::vec3 LossyScale() const;
    // Local to world.
    glm::mat4 WorldMatrix() const;

    // --- components ---
    // Adds a component; in a builder it wakes with the rest of the scene, otherwise at once when the object is active.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component of type T, or nullptr.
    template <class T> T* GetComponent() const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // The first component of type T on this object or below it, active or not.
    template <class T> T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : m_Children)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Every component of type T on this object and below it, active or not, parents first.
    template <class T> std::vector<T*> GetComponentsInChildren() const {
        std::vector<T*> found;
        CollectInChildren(found);
        return found;
    }
    // The first component of type T on this object or above it.
    template <class T> T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->m_Parent)
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    template <class T> void CollectInChildren(std::vector<T*>& found) const {
        for (const auto& c : m_Components)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        for (const auto& child : m_Children)
            child->CollectInChildren(found);
    }

public:
    // A handle that reads as none once this object is destroyed or returned to its pool.
    Handle<GameObject> Self() { return {this, m_Life}; }
    const std::shared_ptr<ObjectLife>& Life() const { return m_Life; }
    // Ends this use of a pooled object: handles made before read as none from now on.
    void EndUse() { ++m_Life->use; }

private:
    friend class World;
    friend class Scene;
    friend class Tweens;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActivity(bool parentActive);
    void MarkDestroyed();

    World* m_World;
    Scene* m_Scene;
    std::string m_Name;
    std::uint64_t m_Order;
    std::shared_ptr<ObjectLife> m_Life = std::make_shared<ObjectLife>();
    GameObject* m_Parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_Children;
    std::vector<std::unique_ptr<Component>> m_Components;
    glm::vec3 m_LocalPosition{0};
    float m_LocalRotation = 0;
    glm::vec3 m_LocalScale{1};
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = false;
    // Set once a routine or tween of this object has started, and never cleared: an object without spares its
    // deactivation the search through every running routine and tween.
    bool m_MayOwnTimers = false;
};

template <class T> Handle<T> Component::HandleOf(T* self) {
    return Handle<T>(self, m_Object->Life());
}

// A handle to a component, valid while its object lives.
template <class T> Handle<T> MakeHandle(T& component) {
    static_assert(std::is_base_of_v<Component, T>);
    return Handle<T>(&component, component.Object().Life());
}

} // namespace wc::engine
