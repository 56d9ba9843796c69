/*
 * Keeps the object tree and its activity in step. An object is active when its parent (for a root,
 * its scene) is active, its own flag is on and it is alive; RefreshActivity works that out, has
 * World activate or deactivate the components, then passes the result down to the children.
 * SetActive and SetParent both end there, while Attach wakes a late component by the same rule.
 * World transforms are not cached: each call walks up the parents. Scene searches share one
 * depth-first walk.
 */
#include "engine/object.h"

#include "engine/scene.h"
#include "engine/world.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <spdlog/spdlog.h>

namespace wc::engine {

// Needs an attached component: m_Object is null until Attach sets it, so a constructor cannot call
// this.
World& Component::GetWorld() const {
    return m_Object->GetWorld();
}

bool Component::IsActive() const {
    return m_Enabled && m_Object && m_Object->ActiveInHierarchy();
}

// The flag goes on before Activate and off only after Deactivate, so the component reads as active
// during both calls. If it has not awoken or its object is inactive, only the flag changes.
void Component::SetEnabled(bool enabled) {
    if (m_Enabled == enabled) return;
    if (m_Object && m_Object->ActiveInHierarchy() && m_Awoken) {
        World& world = GetWorld();
        if (enabled) {
            m_Enabled = true;
            world.Activate(*this);
        } else {
            world.Deactivate(*this);
            m_Enabled = false;
        }
        return;
    }
    m_Enabled = enabled;
}

GameObject::GameObject(World& world, Scene& scene, std::string name, std::uint64_t order)
    : m_World(&world), m_Scene(&scene), m_Name(std::move(name)), m_Order(order) {}

// Handles share m_Life and can outlast the object, so the flag must fall here too, for an object
// freed without MarkDestroyed.
GameObject::~GameObject() {
    m_Life->alive = false;
}

// The back pointer, order number and ownership are set before any waking, because the woken
// component may already use its object.
void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.m_Object = this;
    c.m_Order = m_World->m_NextOrder++;
    m_Components.push_back(std::move(component));
    // Outside a builder a component added to a live object wakes at once; inside one, once the build is wired.
    if (!m_ActiveInHierarchy) return;
    if (m_World->m_BuildDepth == 0)
        m_World->Activate(c);
    else
        m_World->WakeAfterBuild(*this);
}

void GameObject::SetActive(bool active) {
    if (m_ActiveSelf == active) return;
    m_ActiveSelf = active;
    // Switching on a child of an inactive parent changes only m_ActiveSelf; the child wakes when
    // the parent does.
    const bool parentActive = m_Parent ? m_Parent->m_ActiveInHierarchy : m_Scene->IsActivated();
    RefreshActivity(parentActive);
}

void GameObject::RefreshActivity(bool parentActive) {
    const bool now = parentActive && m_ActiveSelf && m_Life->alive;
    // Children depend on this object only through this value, so if it is unchanged nothing below
    // needs a visit.
    if (now == m_ActiveInHierarchy) return;
    // Stored before the components are called: in the Deactivate calls below, IsActive() already
    // reads false.
    m_ActiveInHierarchy = now;
    if (m_World->m_BuildDepth > 0 && now) {
        m_World->WakeAfterBuild(*this); // waking waits until the builder has wired everything
    } else if (now) {
        // Indexed because a waking component may add another, and the growing vector would
        // invalidate iterators.
        for (std::size_t i = 0; i < m_Components.size(); ++i)
            m_World->Activate(*m_Components[i]);
    } else {
        for (std::size_t i = 0; i < m_Components.size(); ++i)
            m_World->Deactivate(*m_Components[i]);
        m_World->StopRoutines(*this);
    }
    for (std::size_t i = 0; i < m_Children.size(); ++i)
        m_Children[i]->RefreshActivity(m_ActiveInHierarchy);
}

void GameObject::SetParent(GameObject* parent) {
    // The loop below starts at `parent` itself, so moving an object under itself is refused as
    // well.
    if (parent == m_Parent) return;
    // Hung below itself, the subtree would own itself and drop out of its scene.
    for (const GameObject* p = parent; p; p = p->m_Parent)
        if (p == this) {
            spdlog::error("'{}' cannot be moved under '{}': it would hang below itself", m_Name, parent->m_Name);
            return;
        }
    // `self` holds the only ownership from here until a child or root list takes it.
    std::unique_ptr<GameObject> self = m_World->Detach(*this);
    m_Parent = parent;
    if (parent) {
        // Everything below goes with it: a scene unloads what hangs under its objects.
        if (parent->m_Scene != m_Scene) {
            Scene* const scene = parent->m_Scene;
            std::vector<GameObject*> moving{this};
            while (!moving.empty()) {
                GameObject* o = moving.back();
                moving.pop_back();
                o->m_Scene = scene;
                for (const auto& child : o->m_Children)
                    moving.push_back(child.get());
            }
        }
        parent->m_Children.push_back(std::move(self));
    } else {
        m_Scene->m_Roots.push_back(std::move(self));
    }
    // Comes last, so components that wake or stop here find the new parent and scene in place.
    RefreshActivity(parent ? parent->m_ActiveInHierarchy : m_Scene->IsActivated());
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (const auto& c : m_Children)
        if (c->m_Name == name && c->m_Life->alive) return c.get();
    return nullptr;
}

GameObject* GameObject::FindInSubtree(std::string_view name) {
    if (m_Name == name && m_Life->alive) return this;
    for (const auto& c : m_Children)
        if (GameObject* found = c->FindInSubtree(name)) return found;
    return nullptr;
}

// Scale applies first, then rotation, then translation, then the parents. With scale 2, rotation
// 90 and position (5, 0), local point (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
glm::mat4 GameObject::WorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1), m_LocalPosition);
    if (m_LocalRotation != 0) m = glm::rotate(m, glm::radians(m_LocalRotation), glm::vec3(0, 0, 1));
    m = glm::scale(m, m_LocalScale);
    return m_Parent ? m_Parent->WorldMatrix() * m : m;
}

glm::vec3 GameObject::Position() const {
    if (!m_Parent) return m_LocalPosition;
    return glm::vec3(m_Parent->WorldMatrix() * glm::vec4(m_LocalPosition, 1));
}

// Needs non-zero scales above, or the parent matrix has no inverse. Under a parent at x = 10 with
// scale 2, world x = 14 is stored as local x = 2.
void GameObject::SetPosition(glm::vec3 p) {
    if (!m_Parent) {
        m_LocalPosition = p;
        return;
    }
    m_LocalPosition = glm::vec3(glm::inverse(m_Parent->WorldMatrix()) * glm::vec4(p, 1));
}

// A plain sum, not wrapped: 270 under 180 gives 450.
float GameObject::Rotation() const {
    return m_LocalRotation + (m_Parent ? m_Parent->Rotation() : 0.f);
}

glm::vec3 GameObject::LossyScale() const {
    return m_LocalScale * (m_Parent ? m_Parent->LossyScale() : glm::vec3(1));
}

void GameObject::MarkDestroyed() {
    m_Life->alive = false;
    for (auto& c : m_Children)
        c->MarkDestroyed();
}

// Lists are pushed in reverse so that the first entry is popped first: roots A (children a1, a2)
// and B are visited as A, a1, a2, B. A destroyed object hides its whole subtree. Returns false
// when `visit` stopped the walk. The stack holds raw pointers, so `visit` must not free objects.
bool Scene::Visit(const std::function<bool(GameObject&)>& visit) const {
    std::vector<GameObject*> stack;
    for (auto it = m_Roots.rbegin(); it != m_Roots.rend(); ++it)
        stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (!o->m_Life->alive) continue;
        if (!visit(*o)) return false;
        for (auto it = o->m_Children.rbegin(); it != o->m_Children.rend(); ++it)
            stack.push_back(it->get());
    }
    return true;
}

// Inactive objects never match, though the walk still passes through them.
GameObject* Scene::Find(std::string_view name) const {
    GameObject* found = nullptr;
    Visit([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Name() == name) found = &o;
        return !found;
    });
    return found;
}

} // namespace wc::engine
