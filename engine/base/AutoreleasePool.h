#pragma once
// Objects handed over by autorelease(), released together when the pool drains.

#include <vector>

namespace engine {

class Ref;

class AutoreleasePool {
public:
    // The pool autorelease() adds to; the scene runner drains it after every frame.
    static AutoreleasePool& current();

    void add(Ref* object);
    // Releases every object added so far, also ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

} // namespace engine
