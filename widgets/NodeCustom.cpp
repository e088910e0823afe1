#include "NodeCustom.h"

NodeCustom* NodeCustom::create()
{
    auto* node = new NodeCustom;
    if (!node->init()) {
        node->release();
        return nullptr;
    }
    node->autorelease();
    return node;
}

NodeCustom::~NodeCustom() = default;

bool NodeCustom::init()
{
    m_selected = false;
    m_itemNumber = 0;
    return engine::Node::init();
}

void NodeCustom::setDict(engine::Dictionary* dict)
{
    // The same dictionary handed over again comes with a new reference of its
    // own, so the old one is still released.
    m_dict = engine::RefPtr<engine::Dictionary>::adopt(dict);
}
