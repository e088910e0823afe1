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

    // Takes over the caller's one reference to `dict` (no retain); the
    // dictionary held so far is released.
    void setDict(engine::Dictionary* dict);
    engine::Dictionary* getDict() const { return m_dict.get(); }

    int getItemNumber() const { return m_itemNumber; }
    void setItemNumber(int number) { m_itemNumber = number; }

private:
    bool m_selected = false;
    engine::RefPtr<engine::Dictionary> m_dict;
    int m_itemNumber = 0;
};
