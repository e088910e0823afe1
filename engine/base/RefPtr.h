/*
 * Owns one counted reference to an object and gives it back through release(). Copying retains,
 * moving passes the reference along without touching the count, and destruction or reset()
 * releases. The assignments build a temporary and swap with it, so the old object is released
 * last, when that temporary dies.
 */
#pragma once
// Smart pointer that holds one reference to an engine object.

#include "engine/base/Ref.h"

#include <cstddef>
#include <utility>

namespace engine {

template<typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) { }
    // Takes a new reference to `object`.
    RefPtr(T* object)
        : m_object(object)
    {
        if (m_object)
            m_object->retain();
    }
    RefPtr(const RefPtr& other)
        : RefPtr(other.m_object)
    {
    }
    RefPtr(RefPtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    template<typename U>
    RefPtr(const RefPtr<U>& other)
        : RefPtr(static_cast<T*>(other.get()))
    {
    }
    ~RefPtr() { reset(); }

    RefPtr& operator=(const RefPtr& other)
    {
        if (this == &other)
            return *this;
        RefPtr copy(other);
        swap(copy);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        RefPtr moved(std::move(other));
        swap(moved);
        return *this;
    }
    RefPtr& operator=(T* object)
    {
        // Assigning the object already held is harmless: its count goes from 1 to 2 and back to 1.
        RefPtr copy(object);
        swap(copy);
        return *this;
    }

    // Wraps an object whose one reference the caller hands over (no retain).
    static RefPtr adopt(T* object)
    {
        RefPtr pointer;
        pointer.m_object = object;
        return pointer;
    }

    void reset()
    {
        // Cleared before release(), because the object's destructor may reach back to this pointer
        // and must find it null.
        if (T* object = std::exchange(m_object, nullptr))
            object->release();
    }
    void swap(RefPtr& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.m_object == b.m_object; }
    friend bool operator==(const RefPtr& a, const T* b) { return a.m_object == b; }

private:
    T* m_object = nullptr;
};

template<typename T, typename... Args>
RefPtr<T> makeRef(Args&&... args)
{
    // A new Ref starts with a count of 1, which adopt() takes over; the retaining constructor
    // would make it 2 and leak the object.
    return RefPtr<T>::adopt(new T(std::forward<Args>(args)...));
}

} // namespace engine
