#pragma once
// A plain node that stands for one list entry: its row dictionary, selected flag and item number.

#include "engine/base/RefPtr.h"
#include "engine/base/Values.h"
#include "engine/scene/Node.h"

class NodeCustom : public engine::Node {
public:
    static NodeCustom* create(); // autoreleased; null when initialisation fails
    ~NodeCustom() override;
    bool init() override;

    bool getSelectedNode() const { return m_selected; }
    void setSelectedNode(bool selected) { m_selected = selected; }

    // Makes an entry's dictionary when it is asked for and takes back what was written into it,
    // so that an entry away from the view need hold none. One source serves a list's entries,
    // each under a key of its own.
    class DictSource : public engine::Ref {
    public:
        // A new dictionary for `key` with one reference for the caller, or null.
        virtual engine::Dictionary* makeDict(int key) = 0;
        // The dictionary made for `key`, with what was written into it, as its entry gives it up.
        virtual void takeBack(int key, const engine::Dictionary& dict) = 0;
    };

    // Takes over the caller's one reference to `dict` (no retain); the
    // dictionary held so far, and a source, are released.
    void setDict(engine::Dictionary* dict);
    // The dictionary comes from `source` under `key`, made when first asked for; one held so far is released.
    void setDictSource(DictSource* source, int key);
    // With a source, null until asked for.
    engine::Dictionary* getDict() const;
    bool holdsDict() const { return m_dict != nullptr; }
    // Hands the dictionary back to its source, to be made again when next asked for. Kept (false)
    // without a source, or while another holder has it too: what that one writes must reach the entry.
    bool giveBackDict();

    int getItemNumber() const { return m_itemNumber; }
    void setItemNumber(int number) { m_itemNumber = number; }

private:
    bool m_selected = false;
    int m_itemNumber = 0;
    int m_sourceKey = 0;
    mutable engine::RefPtr<engine::Dictionary> m_dict;
    engine::RefPtr<DictSource> m_source;
};
