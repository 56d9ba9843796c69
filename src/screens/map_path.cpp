/*
 * Turns the buttons' places into a curve read by one number from 0 to 1. Parameter maps a node
 * index to that number and Point maps the number to a place, while SmoothDamp moves such a number
 * towards a goal by one time step per call.
 */
#include "screens/map_path.h"

#include "engine/spline.h"
#include "screens/map_level_button.h"

#include <algorithm>
#include <cmath>

namespace wc {

void MapPath::AddNode(engine::GameObject& button) {
    Node node;
    node.button = button.Self();
    if (LevelButton* level = button.GetComponent<LevelButton>()) node.level = engine::MakeHandle(*level);
    node.position = button.Position();
    m_Nodes.push_back(node);
    m_Points.push_back(node.position);
}

// With 5 nodes, index 2 gives 2 / 4 = 0.5. A single node would otherwise divide by zero.
float MapPath::Parameter(int index) const {
    if (m_Nodes.size() < 2) return 0;
    const int last = NodeCount() - 1;
    return float(std::clamp(index, 0, last)) / float(last);
}

glm::vec3 MapPath::Point(float t) const {
    if (m_Points.empty()) return glm::vec3(0);
    if (m_Points.size() == 1) return m_Points.front();
    return engine::SplinePoint(m_Points, std::clamp(t, 0.f, 1.f));
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    if (deltaTime <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x): a 0.02 s step with a smoothTime of 0.5 gives x = 0.08 and a decay of
    // about 0.923.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never past the target: arriving there stops the motion.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace wc
