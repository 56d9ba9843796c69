#pragma once
// Object pools keyed by name, from which every frequently made scene object (tiles, cells, explosions, flights) is
// taken and to which it goes back, instead of being made and destroyed during play.
//
// A pool copies its template; each copy carries a `PoolMember` naming its pool. Spawning takes the object returned
// last, or makes a new copy when none is left; despawning switches the object off (which stops its routines and
// tweens), ends its use, so that handles and delayed work from that use read as none, and puts it on its pool's
// stack. An object of no pool is destroyed instead. The pools live from the first `Init` to `Release`, which the
// board calls when its scene ends; the objects themselves end with their scene. The pools also end with the run.
//
// Only spawns from the pool named "Tile" make the piece fresh: they call the `Poolable` component on the object.
// The other pools' objects (effects, cells) set themselves up as they are placed.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/scene.h"

#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

// A piece that a spawn from the "Tile" pool makes fresh before handing it out.
class Poolable {
public:
    // Clears what the piece's last use left on it.
    virtual void ResetFromPool() = 0;

protected:
    Poolable() = default;
    ~Poolable() = default;
    Poolable(const Poolable&) = default;
    Poolable& operator=(const Poolable&) = default;
};

class SimplePool {
public:
    struct Pool {
        std::string name;
        int nextId = 1;                                           // the number of the pool's next new copy
        std::vector<engine::Handle<engine::GameObject>> inactive; // a stack: the last returned on top
        engine::Template template_;                               // what the pool copies
    };

    // On every object a pool makes: the pool it goes back to. The pool may be released before the object ends.
    class PoolMember : public engine::Component {
    public:
        explicit PoolMember(std::weak_ptr<Pool> pool) : myPool(std::move(pool)) {}
        std::weak_ptr<Pool> myPool;
    };

    // Adds a pool of that name for the template, with room for `qty` objects, unless the template is empty or a
    // pool of that name exists already (which is kept as it is, whatever its template).
    static void Init(const engine::Template& tmpl, int qty, std::string_view name);
    // `Init`, then makes the pool hold `qty` inactive objects, so that play need not make them.
    static void Preload(const engine::Template& tmpl, int qty, std::string_view name);
    // An active object of that pool at `pos` turned by `rot` degrees, both in the world: the last one returned, or a
    // new copy. Answers nullptr, with a warning, when there is no pool of that name.
    static engine::GameObject* Spawn(std::string_view name, glm::vec3 pos, float rot);
    // Whether a pool of that name exists (effects whose pool the scene does not fill are simply not shown).
    static bool Has(std::string_view name) { return pools && pools->find(name) != pools->end(); }
    // Returns the object to its pool, switched off; one of no pool (or of a released pool) is destroyed.
    static void Despawn(engine::GameObject& obj);
    // Forgets every pool and its stack; the objects stay and end with their scene.
    static void Release();

private:
    using Pools = std::map<std::string, std::shared_ptr<Pool>, std::less<>>;
    static std::unique_ptr<Pools> pools;
    static bool s_EndsWithRun; // an end of the pools is registered with the running world
};

} // namespace wc
