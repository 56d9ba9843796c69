#include "core/refrigerator.h"

#include "engine/world.h"

namespace wc {

std::unique_ptr<Refrigerator> Refrigerator::m_sInstane;

Refrigerator& Refrigerator::Instance() {
    if (!m_sInstane) {
        m_sInstane = std::make_unique<Refrigerator>();
        // The values belong to the run: the next one starts from the start values.
        if (engine::World* world = engine::World::Current()) world->AtEnd([] { m_sInstane.reset(); });
    }
    return *m_sInstane;
}

} // namespace wc
