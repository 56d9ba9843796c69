#pragma once
// Smooth curves through lists of points: each span between two neighbouring points is a Hermite curve whose
// tangents come from the points on either side (Catmull-Rom), so the curve passes through every point in order.
// The path is open: its first and last points stand in for their missing neighbours, giving the ends their tangents.
#include <glm/vec3.hpp>
#include <vector>

namespace wc::engine {

// The point at parameter `t` (0 to 1, clamped) of span `segment`, from points[segment] to points[segment + 1]. A
// span before the first answers the first point and one past the last the last point, so the curve never leaves
// its two ends; an empty list answers the origin.
glm::vec3 HermitePoint(const std::vector<glm::vec3>& points, int segment, float t);
// The point at share `e` (0 to 1) of the whole path, each span taking an equal share.
glm::vec3 SplinePoint(const std::vector<glm::vec3>& points, float e);

} // namespace wc::engine
