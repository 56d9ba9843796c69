#pragma once
// A reference to a scene object that may outlive it.
//
// Every `GameObject` owns one `ObjectLife`. A `Handle` keeps that life record alive (never the object) and reads as
// none once the object is destroyed. Pooled objects bump their life's `use` each time they go back to their pool, and a
// handle remembers the use it was made in, so work delayed on a piece that has since been returned and taken again is
// dropped instead of landing on the piece's next life.
#include <cstdint>
#include <memory>

namespace wc::engine {

struct ObjectLife {
    bool alive = true;
    std::uint32_t use = 0; // raised each time the object goes back to its pool
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(T* target, std::shared_ptr<const ObjectLife> life)
        : m_Target(target), m_Life(std::move(life)), m_Use(m_Life ? m_Life->use : 0) {}

    // The object, or nullptr once it is destroyed or has gone back to its pool since the handle was made.
    T* Get() const { return Valid() ? m_Target : nullptr; }
    // Whether the object is still the one this handle was made for.
    bool Valid() const { return m_Life && m_Life->alive && m_Life->use == m_Use; }
    explicit operator bool() const { return Valid(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    // Whether two handles name the same object life.
    bool operator==(const Handle& other) const { return Get() == other.Get(); }

private:
    T* m_Target = nullptr;
    std::shared_ptr<const ObjectLife> m_Life;
    std::uint32_t m_Use = 0;
};

} // namespace wc::engine
