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
    m_source = nullptr;
}

void NodeCustom::setDictSource(DictSource* source, int key)
{
    m_dict = nullptr;
    m_source = source;
    m_sourceKey = key;
}

engine::Dictionary* NodeCustom::getDict() const
{
    if (!m_dict && m_source)
        m_dict = engine::RefPtr<engine::Dictionary>::adopt(m_source->makeDict(m_sourceKey));
    return m_dict.get();
}

bool NodeCustom::giveBackDict()
{
    if (!m_source || !m_dict || m_dict->referenceCount() > 1)
        return false;
    m_source->takeBack(m_sourceKey, *m_dict);
    m_dict = nullptr;
    return true;
}
