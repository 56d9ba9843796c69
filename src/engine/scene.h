#pragma once
// A scene: a named set of root objects built by one builder function.
//
// `World` keeps the loaded scenes in the order they were loaded. A scene may be loaded with its activation held back
// (its objects exist but none of them runs) and activated later; unloading destroys its objects.
#include "engine/object.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {

class Scene {
public:
    Scene(World& world, std::string name) : m_World(&world), m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    World& GetWorld() const { return *m_World; }
    // Whether its objects run (false while activation is held back).
    bool IsActivated() const { return m_Activated; }
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_Roots; }
    // The first object of that name that is active in the hierarchy, depth first in creation order.
    GameObject* Find(std::string_view name) const;
    // The first active component of type T in the scene.
    template <class T> T* FindComponent() const {
        T* found = nullptr;
        Visit([&](GameObject& o) {
            if (!found && o.ActiveInHierarchy()) found = o.GetComponent<T>();
            return !found;
        });
        return found;
    }
    // Calls `visit` on every object depth first until it answers false; answers whether it ran to the end.
    bool Visit(const std::function<bool(GameObject&)>& visit) const;

private:
    friend class World;
    friend class GameObject;
    World* m_World;
    std::string m_Name;
    std::vector<std::unique_ptr<GameObject>> m_Roots;
    bool m_Activated = false;
};

// Fills a scene with its objects. Scenes are built from code: plain functions, no rules.
using SceneBuilder = std::function<void(World&, Scene&)>;

// A ready-made object that can be copied into any scene: the builder makes the object (and its children) and
// answers it.
struct Template {
    std::string name;
    std::function<GameObject&(World&, GameObject* parent)> build;
};

// A scene being loaded in the background.
struct SceneLoad {
    std::string name;
    float progress = 0;               // 0.9 once built and waiting for activation, 1 when done
    bool allowSceneActivation = true; // held back (false): the load stops at 0.9
    bool isDone = false;
    Scene* scene = nullptr; // set once built
    int framesLeft = 0;     // the frames the load still takes before it builds
};

} // namespace wc::engine
