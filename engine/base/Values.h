#pragma once
// Value objects held in dictionaries, arrays and notifications.

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class String : public Ref {
public:
    static String* create(std::string_view text); // autoreleased
    explicit String(std::string_view text)
        : m_text(text)
    {
    }
    const std::string& text() const { return m_text; }
    const char* c_str() const { return m_text.c_str(); }
    void setText(std::string_view text) { m_text = text; }
    int intValue() const;

private:
    std::string m_text;
};

class Integer : public Ref {
public:
    static Integer* create(int value); // autoreleased
    explicit Integer(int value)
        : m_value(value)
    {
    }
    int value() const { return m_value; }
    void setValue(int value) { m_value = value; }

private:
    int m_value;
};

class Float : public Ref {
public:
    static Float* create(float value); // autoreleased
    explicit Float(float value)
        : m_value(value)
    {
    }
    float value() const { return m_value; }

private:
    float m_value;
};

// Holds one reference to each element.
class Array : public Ref {
public:
    static Array* create(); // autoreleased
    Array() = default;

    std::size_t count() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    // Null for an index out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const;
    void addObject(Ref* object);
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence; nothing happens when absent.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeAllObjects();
    bool containsObject(const Ref* object) const;
    // npos when absent.
    std::size_t indexOfObject(const Ref* object) const;
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    template<typename T>
    T* at(std::size_t index) const
    {
        return dynamic_cast<T*>(objectAtIndex(index));
    }

    const std::vector<RefPtr<Ref>>& items() const { return m_items; }

private:
    std::vector<RefPtr<Ref>> m_items;
};

// Text keys; holds one reference to each value.
class Dictionary : public Ref {
public:
    static Dictionary* create(); // autoreleased
    Dictionary() = default;

    std::size_t count() const { return m_items.size(); }
    // Null when the key is absent.
    Ref* objectForKey(const std::string& key) const;
    void setObject(Ref* object, const std::string& key);

    // Keys sorted once, for many dictionaries filled under the same keys (a list's rows).
    class KeyOrder {
    public:
        // Sorted; a repeated key is kept once.
        explicit KeyOrder(std::vector<std::string> keys);
        const std::vector<std::string>& keys() const { return m_keys; }

    private:
        std::vector<std::string> m_keys;
    };
    // Sets values[i] under order.keys()[i], taking the references over (a null
    // value sets nothing). An empty dictionary takes them in one block, without
    // a search or a shift per key.
    void setObjects(const KeyOrder& order, std::span<RefPtr<Ref>> values);
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    std::vector<std::string> allKeys() const;

    template<typename T>
    T* get(const std::string& key) const
    {
        return dynamic_cast<T*>(objectForKey(key));
    }
    // The text of a String value, or `fallback`.
    std::string stringForKey(const std::string& key, std::string_view fallback = {}) const;
    // The value of an Integer (or the number in a String), or `fallback`.
    int intForKey(const std::string& key, int fallback = 0) const;

    using Item = std::pair<std::string, RefPtr<Ref>>;
    // In key order.
    const std::vector<Item>& items() const { return m_items; }

private:
    // A sorted array rather than a tree: a dictionary holds a record's few
    // dozen fields, and one block searched by halves is found and filled
    // faster, and freed at once, where a tree makes a node per field.
    std::vector<Item>::const_iterator lowerBound(std::string_view key) const;
    std::vector<Item> m_items;
};

} // namespace engine
