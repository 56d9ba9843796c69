#pragma once
// The map's path: a smooth curve through the level buttons in level order, node i standing on level i + 1. The
// marker glides along it and the map's dotted trail is laid along it. A node's parameter is its share of the whole
// path (each span between two neighbouring nodes an equal share), so the marker's glide from one node to the next is
// a glide of its parameter.
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec3.hpp>
#include <vector>

namespace wc {

class LevelButton;

class MapPath : public engine::Component {
public:
    struct Node {
        engine::Handle<engine::GameObject> button;
        engine::Handle<LevelButton> level; // the button's own component, for the marker's culling
        glm::vec3 position{0};             // where the button stood when the path was set up
    };

    // Forgets every node.
    void Clear() { m_Nodes.clear(); }
    // Adds the node of a level button at the path's end.
    void AddNode(engine::GameObject& button);
    const std::vector<Node>& Nodes() const { return m_Nodes; }
    int NodeCount() const { return int(m_Nodes.size()); }
    // Whether node `index` exists.
    bool HasNode(int index) const { return index >= 0 && index < NodeCount(); }
    // The parameter of node `index`, the index clamped to the nodes there are; 0 on an empty path.
    float Parameter(int index) const;
    // The world point at parameter `t` (0 to 1).
    glm::vec3 Point(float t) const;

private:
    std::vector<Node> m_Nodes;
    std::vector<glm::vec3> m_Points; // the nodes' positions, as the curve reads them
};

// The critically damped smoothing of `current` towards `target` over about `smoothTime` seconds: no overshoot, and
// `velocity` carried from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

} // namespace wc
