/*
 * Turns a share of a path into a span and a local parameter, then blends the four points around
 * that span.
 */
#include "engine/spline.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/spline.hpp>

namespace wc::engine {

glm::vec3 HermitePoint(const std::vector<glm::vec3>& points, int segment, float t) {
    if (points.empty()) return glm::vec3(0);
    const int last = int(points.size()) - 1;
    if (last == 0) return points.front();
    if (segment < 0) return points.front();
    if (segment >= last) return points.back();
    const int span = segment;
    const float s = std::clamp(t, 0.f, 1.f);
    const auto at = [&](int i) { return points[std::size_t(std::clamp(i, 0, last))]; };
    return glm::catmullRom(at(span - 1), at(span), at(span + 1), at(span + 2), s);
}

glm::vec3 SplinePoint(const std::vector<glm::vec3>& points, float e) {
    // Converting before subtracting makes an empty list give -1, which the next test catches.
    const int last = int(points.size()) - 1;
    if (last <= 0) return HermitePoint(points, 0, 0);
    const float along = e * float(last);
    // The cap keeps e = 1 on the final span: with five points, along is 4, span 3 and the
    // remainder 1, its end.
    const int span = std::clamp(int(std::floor(along)), 0, last - 1);
    return HermitePoint(points, span, along - float(span));
}

} // namespace wc::engine
