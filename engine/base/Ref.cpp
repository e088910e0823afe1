#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"

#include <cassert>

namespace engine {

Ref::~Ref()
{
    if (m_anchor)
        m_anchor->alive = false;
}

std::shared_ptr<const WeakAnchor> Ref::weakAnchor() const
{
    if (!m_anchor)
        m_anchor = std::make_shared<WeakAnchor>();
    return m_anchor;
}

void Ref::retain()
{
    assert(m_referenceCount > 0 && "retain() on an object that is already destroyed");
    ++m_referenceCount;
}

void Ref::release()
{
    assert(m_referenceCount > 0 && "release() without a matching retain()");
    if (--m_referenceCount == 0) {
        // Weak references see the object gone before its destructors run, so a
        // destructor that reaches out meets no half-destroyed peers through them.
        if (m_anchor)
            m_anchor->alive = false;
        delete this;
    }
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
