/*
 * Colours the object's sprite and mesh renderers once, at start, and from then on only watches for
 * the key; without an animator on the object the key does nothing.
 */
#include "devtools/test_color.h"

#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/world.h"

namespace wc {

void TestColor::Start() {
    // A skeleton's slots are the pictures of its parts.
    for (engine::SpriteRenderer* slot : Object().GetComponentsInChildren<engine::SpriteRenderer>())
        slot->m_Color = RED;
    for (engine::MeshRenderer* slot : Object().GetComponentsInChildren<engine::MeshRenderer>())
        slot->m_Color = RED;
}

void TestColor::Update(float /*deltaTime*/) {
    if (!GetWorld().GetInput().KeyPressed("space")) return;
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->Play(STATE);
}

} // namespace wc
