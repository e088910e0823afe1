// LayerCustom's list and touch-rectangle helpers, kept beside the class's other members.
#include "LayerCustom.h"

#include "ButtonCustom.h"
#include "scrollParallax.h"

#include "engine/scene/Sprite.h"

engine::Node* LayerCustom::createScrollParallax(const std::string& mode, int gap, const engine::Size& viewSize,
    engine::Ref* target, engine::SelectorNode listCallBack, engine::SelectorNode touchedCallBack, engine::Sprite* bar,
    float barScale, int viewCount, bool touchColorOn, const engine::Color4B& touchColor, bool snap)
{
    // The container goes back to the caller, while the settings below go to the list that
    // fromContainer finds for it. Without a list there is nothing to configure, so the result is
    // null.
    engine::Node* box = scrollParallax::create(mode, gap, viewSize);
    scrollParallax* list = scrollParallax::fromContainer(box);
    if (!list)
        return nullptr;
    list->setUpdateCallBack(target, listCallBack);
    list->setTouchedCallBack(target, touchedCallBack);
    list->setViewConutOrSize(viewCount);
    list->setTouchColor(touchColorOn, touchColor);
    // The bar is optional. A z-order of 999 draws it over siblings with lower values; the
    // setScrollBar call below runs with a null bar too.
    if (bar) {
        bar->setOpacity(120);
        bar->setScaleY(barScale);
        bar->setZOrder(999);
    }
    list->setScrollBar(bar, false);
    list->snap = snap;
    list->snapOvershoots = true;
    return box;
}

engine::Rect LayerCustom::onoffTouch(const engine::Node* node, int margin)
{
    return ButtonCustom::onoffTouch(node, margin);
}
