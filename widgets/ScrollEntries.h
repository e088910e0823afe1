#pragma once
// A list's entries: their arrays, their layout along the scroll axis, animated insertion and
// removal, selection, and the window of entries attached to the scene graph.

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/math/Geometry.h"

#include <vector>

namespace engine {
class ColorLayer;
class FiniteTimeAction;
class Node;
}
class NodeCustom;
class scrollParallax;

class ScrollEntries {
public:
    // Entries are numbered from 1 in the order they were added, and a number is never handed out
    // again while the entries last; an entry's item node has its number as tag, its background
    // the number plus this.
    static constexpr int backgroundTagBase = 10000;
    // A removed entry stays in the arrays under these z orders, and every walk skips it.
    static constexpr int removedItemZ = -98;
    static constexpr int removedBackgroundZ = -99;
    // An item node with a child of this tag keeps its content when it leaves the window.
    static constexpr int keepContentTag = 77;

    // How selection through the entries' check buttons behaves.
    struct CheckMode {
        bool enabled = false; // without it selection changes nothing
        bool toggles = false; // each number flips on its own; otherwise one at a time
        bool onTap = false; // a tap on an entry selects it (and its check button owns no tap)
        bool selects = false; // one at a time: a number selects rather than flips
    };

    // `list` owns these entries and outlives them.
    explicit ScrollEntries(scrollParallax& list);

    void reset(engine::Vec2 startPoint);

    void insertDict(engine::Dictionary* dict, const engine::Color4B& color, float length);
    void insertArray(engine::Node* node, const engine::Color4B& color, float length);
    void insertMixed(engine::Node* node, const engine::Color4B& color, const engine::Size& size, const engine::Vec2& position);
    void place(engine::ColorLayer* background, NodeCustom* item);
    void addArray(engine::Dictionary* dict, const engine::Color4B& color, float length, engine::FiniteTimeAction* action,
        float offset);
    void removeArray(int number, engine::FiniteTimeAction* action);
    void modifyArray(int number, engine::FiniteTimeAction* first, engine::FiniteTimeAction* second,
        engine::FiniteTimeAction* third);

    // Attaches the entries near the list's position index and releases the others' content.
    void attachNear();
    // Moves the first entry number past removed entries.
    void skipRemovedFirst();

    // Colours an entry's background and keeps its own colour for restore; false without the entry.
    bool highlight(int number, const engine::Color4B& color);
    void restore(int number);

    void setChecked(int number, const CheckMode& mode);
    std::vector<int> checked() const;

    // The entry under `point`: the first attached background that holds it, else one that holds
    // it moved on past a gap along the scroll axis; with `walkItems`, then any live item node
    // so moved. 0 for none. A mixed list takes the attached background whose centre is nearest.
    int locate(const engine::Vec2& point, bool walkItems) const;
    // Whether `point` lies between the first and the last live entry along the scroll axis.
    bool spans(const engine::Vec2& point) const;
    // The entry whose attached background contains `point`, else 0.
    int hitBackgrounds(const engine::Vec2& point) const;
    // The same over every live item node, attached or not.
    int hitItems(const engine::Vec2& point) const;

    NodeCustom* item(int number) const;
    engine::ColorLayer* background(int number) const;
    engine::Array* items() const { return m_items.get(); }
    engine::Array* backgrounds() const { return m_backgrounds.get(); }
    engine::Array* attached() const { return m_attached.get(); }
    int count() const { return m_count; }
    float contentLength() const { return m_contentLength; }
    float lastLength() const { return m_lastLength; }
    int firstEntry() const { return m_firstEntry; }
    int lastEntry() const { return m_lastEntry; }
    int removedCount() const { return m_removedCount; }
    engine::Vec2 startPoint() const { return m_startPoint; }
    engine::Vec2 lastPoint() const { return m_lastPoint; }

private:
    int nextTag() const;
    void prepare(NodeCustom* item, engine::ColorLayer* background);
    void setContentLength(float length);
    void flyOut(engine::Node* node) const;
    void closeGap(int removed, engine::FiniteTimeAction* action);
    void finishRemoval(NodeCustom* removed, engine::FiniteTimeAction* action);
    float lengthOf(const engine::Node* node) const;

    scrollParallax& m_list;
    engine::RefPtr<engine::Array> m_items;
    engine::RefPtr<engine::Array> m_backgrounds;
    engine::RefPtr<engine::Array> m_attached;
    engine::Vec2 m_startPoint;
    engine::Vec2 m_lastPoint;
    int m_lastEntry = 0;
    int m_firstEntry = 0;
    int m_count = 0;
    float m_contentLength = 0;
    float m_lastLength = 0;
    int m_removedCount = 0;
    engine::Color3B m_savedColor;
    std::uint8_t m_savedOpacity = 255;
};
