#pragma once
// A base for a scene component of which the loaded scenes hold one: `T::Instance()` finds it among them on first
// read and keeps it in a handle, so that once it has ended the next read looks again. Derive as
// `class Foo : public Singleton<Foo>`.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace wc {

template <class T> class Singleton : public engine::Component {
public:
    // The one active T of the loaded scenes, or nullptr when there is none.
    static T* Instance() {
        if (T* kept = s_Instance.Get()) return kept;
        engine::World* world = engine::World::Current();
        T* found = world ? world->FindComponent<T>() : nullptr;
        if (found) s_Instance = engine::MakeHandle(*found);
        return found;
    }

private:
    friend T; // only T itself derives from Singleton<T>
    explicit Singleton(engine::Tick ticks = engine::Tick::None) : Component(ticks) {}

    static inline engine::Handle<T> s_Instance;
};

} // namespace wc
