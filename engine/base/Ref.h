#pragma once
// Intrusive reference count shared by every engine object.

#include <cstdint>
#include <memory>

namespace engine {

// Shared by an object and the weak references to it; outlives the object and tells
// them it is gone.
struct WeakAnchor {
    bool alive = true;
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Destroys the object when the last reference goes.
    void release();
    // Hands one reference to the current autorelease pool, which releases it
    // when the pool is drained after the frame.
    Ref* autorelease();

    unsigned referenceCount() const { return m_referenceCount; }

    // For WeakPtr: made on first use, so objects nobody refers to weakly pay nothing more.
    std::shared_ptr<const WeakAnchor> weakAnchor() const;

protected:
    Ref() = default;

private:
    unsigned m_referenceCount = 1;
    mutable std::shared_ptr<WeakAnchor> m_anchor;
};

// Member-function callbacks on engine objects: a target and one of these.
class Node;
using SelectorNode = void (Ref::*)(Node*);
using SelectorFloat = void (Ref::*)(float);
using SelectorVoid = void (Ref::*)();
using SelectorRef = void (Ref::*)(Ref*);

template<typename T>
SelectorNode selectorNode(void (T::*method)(Node*))
{
    return static_cast<SelectorNode>(method);
}
template<typename T>
SelectorFloat selectorFloat(void (T::*method)(float))
{
    return static_cast<SelectorFloat>(method);
}
template<typename T>
SelectorVoid selectorVoid(void (T::*method)())
{
    return static_cast<SelectorVoid>(method);
}

template<typename T>
SelectorRef selectorRef(void (T::*method)(Ref*))
{
    return static_cast<SelectorRef>(method);
}

} // namespace engine
