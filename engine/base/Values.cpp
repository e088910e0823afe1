/*
 * Implements the boxed values and the two containers that hold them. Each create() gives the
 * object's first reference to the autorelease pool, so a caller that wants to keep the object must
 * retain it or store it before the pool drains. Removals take the element out of the vector before
 * letting go of it, so a destructor that runs then meets a container in order. The dictionary's
 * searches rest on its items staying sorted by key without repeats.
 */
#include "engine/base/Values.h"

#include <algorithm>
#include <charconv>

namespace engine {

String* String::create(std::string_view text)
{
    auto* object = new String(text);
    object->autorelease();
    return object;
}

int String::intValue() const
{
    int value = 0;
    const char* begin = m_text.data();
    // from_chars accepts neither leading spaces nor a plus sign, so they are skipped by hand.
    while (begin != m_text.data() + m_text.size() && (*begin == ' ' || *begin == '+'))
        ++begin;
    // Reading stops at the first character that is no digit, so " +12px" gives 12. Text without a
    // number, or one too large for an int, leaves the 0 from above.
    std::from_chars(begin, m_text.data() + m_text.size(), value);
    return value;
}

Integer* Integer::create(int value)
{
    auto* object = new Integer(value);
    object->autorelease();
    return object;
}

Float* Float::create(float value)
{
    auto* object = new Float(value);
    object->autorelease();
    return object;
}

Array* Array::create()
{
    auto* object = new Array;
    object->autorelease();
    return object;
}

Ref* Array::objectAtIndex(std::size_t index) const
{
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

Ref* Array::lastObject() const
{
    return m_items.empty() ? nullptr : m_items.back().get();
}

void Array::addObject(Ref* object)
{
    if (object)
        m_items.emplace_back(object);
}

void Array::insertObject(Ref* object, std::size_t index)
{
    if (!object)
        return;
    // An index past the end appends: index 9 in an array of 3 becomes 3.
    index = std::min(index, m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Ref>(object));
}

void Array::removeObject(Ref* object)
{
    auto found = std::find_if(m_items.begin(), m_items.end(), [&](const RefPtr<Ref>& item) { return item.get() == object; });
    if (found != m_items.end()) {
        // Keep the object alive until it has left the vector.
        RefPtr<Ref> keep = std::move(*found);
        m_items.erase(found);
    }
}

void Array::removeObjectAtIndex(std::size_t index)
{
    if (index >= m_items.size())
        return;
    RefPtr<Ref> keep = std::move(m_items[index]);
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

void Array::removeAllObjects()
{
    // The array is already empty while its elements are released, so a destructor may use it
    // again.
    std::vector<RefPtr<Ref>> old;
    old.swap(m_items);
}

bool Array::containsObject(const Ref* object) const
{
    return indexOfObject(object) != npos;
}

std::size_t Array::indexOfObject(const Ref* object) const
{
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == object)
            return i;
    }
    return npos;
}

Dictionary* Dictionary::create()
{
    auto* object = new Dictionary;
    object->autorelease();
    return object;
}

// The first item whose key is not below the wanted one, or the end. With keys "a" and "c", "b"
// lands on "c": the place to insert, not a match, so callers compare the key themselves.
std::vector<Dictionary::Item>::const_iterator Dictionary::lowerBound(std::string_view key) const
{
    return std::lower_bound(m_items.begin(), m_items.end(), key,
        [](const Item& item, std::string_view wanted) { return std::string_view(item.first) < wanted; });
}

Ref* Dictionary::objectForKey(const std::string& key) const
{
    auto found = lowerBound(key);
    return found != m_items.end() && found->first == key ? found->second.get() : nullptr;
}

void Dictionary::setObject(Ref* object, const std::string& key)
{
    if (!object) {
        removeObjectForKey(key);
        return;
    }
    // Kept as an index because the reserve below would invalidate an iterator.
    std::ptrdiff_t index = lowerBound(key) - m_items.cbegin();
    auto at = m_items.begin() + index;
    if (at != m_items.end() && at->first == key) {
        // The old value may own this dictionary's last other reference; release it last.
        RefPtr<Ref> old = std::move(at->second);
        at->second = object;
        return;
    }
    // A record's fields arrive one by one: room for a few at once saves regrowing.
    if (m_items.capacity() == 0)
        m_items.reserve(8);
    m_items.emplace(m_items.begin() + index, key, object);
}

Dictionary::KeyOrder::KeyOrder(std::vector<std::string> keys)
    : m_keys(std::move(keys))
{
    // unique() drops only neighbours that are equal, hence the sort first. The keys "b", "a", "b"
    // become "a", "b", and values must follow that order, not the one passed in.
    std::sort(m_keys.begin(), m_keys.end());
    m_keys.erase(std::unique(m_keys.begin(), m_keys.end()), m_keys.end());
}

void Dictionary::setObjects(const KeyOrder& order, std::span<RefPtr<Ref>> values)
{
    const std::vector<std::string>& keys = order.keys();
    const std::size_t count = std::min(keys.size(), values.size());
    if (!m_items.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            // Null is skipped here because setObject would take it as a removal of the key.
            if (values[i])
                setObject(values[i].get(), keys[i]);
            values[i].reset();
        }
        return;
    }
    // Appending keeps the items sorted only because the key order is sorted and free of repeats.
    m_items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (values[i])
            m_items.emplace_back(keys[i], std::move(values[i]));
    }
}

void Dictionary::removeObjectForKey(const std::string& key)
{
    auto found = m_items.begin() + (lowerBound(key) - m_items.cbegin());
    if (found == m_items.end() || found->first != key)
        return;
    RefPtr<Ref> keep = std::move(found->second);
    m_items.erase(found);
}

void Dictionary::removeAllObjects()
{
    std::vector<Item> old;
    old.swap(m_items);
}

std::vector<std::string> Dictionary::allKeys() const
{
    std::vector<std::string> keys;
    keys.reserve(m_items.size());
    for (const auto& [key, value] : m_items)
        keys.push_back(key);
    return keys;
}

std::string Dictionary::stringForKey(const std::string& key, std::string_view fallback) const
{
    if (auto* text = get<String>(key))
        return text->text();
    return std::string(fallback);
}

int Dictionary::intForKey(const std::string& key, int fallback) const
{
    Ref* object = objectForKey(key);
    if (auto* number = dynamic_cast<Integer*>(object))
        return number->value();
    // A String without a number gives 0, not the fallback; the fallback is for an absent key or
    // another type.
    if (auto* text = dynamic_cast<String*>(object))
        return text->intValue();
    return fallback;
}

} // namespace engine
