#pragma once
// A reference to an engine object that does not keep it alive and reads null once it is gone.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <cstddef>
#include <memory>

namespace engine {

template<typename T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(std::nullptr_t) { }
    WeakPtr(T* object)
        : m_object(object)
    {
        if (object)
            m_anchor = object->weakAnchor();
    }
    WeakPtr& operator=(T* object) { return *this = WeakPtr(object); }

    // The object, or null when it was destroyed (or never set).
    T* get() const { return m_anchor && m_anchor->alive ? m_object : nullptr; }
    // A strong reference for the time of a call that might destroy the object.
    RefPtr<T> lock() const { return RefPtr<T>(get()); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Whether the pointer was set to an object, alive or not.
    bool wasSet() const { return m_anchor != nullptr; }
    void reset() { *this = WeakPtr(); }

    friend bool operator==(const WeakPtr& a, const T* b) { return a.get() == b; }

private:
    T* m_object = nullptr;
    std::shared_ptr<const WeakAnchor> m_anchor;
};

} // namespace engine
