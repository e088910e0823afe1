/*
 * Positions, moves and hides a list's scroll bar through a weak pointer, so each operation looks
 * the sprite up again and does nothing, or returns 0, once it is gone. attach comes first, as it
 * sets the sprite and the idle rule that showForScroll and hideForIdle follow.
 */
#include "ListScrollBar.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"

using namespace engine;

void ListScrollBar::attach(Sprite* bar, bool hidesWhenIdle, Node* container, const Size& view)
{
    if (!bar)
        return;
    if (Sprite* old = sprite(); old && old != bar)
        old->removeFromParent();
    m_bar = bar;
    m_hidesWhenIdle = hidesWhenIdle;
    if (container && !bar->getParent())
        container->addChild(bar, bar->getZOrder());
    bar->setAnchorPoint({ 1.0f, 0.5f });
    // Subtracting half the height puts the bar's top edge at the view's top: in a view 800 high, a
    // bar drawn 100 high is centred at 750.
    bar->setPosition(view.width * 0.995025f, view.height - half());
}

bool ListScrollBar::takesTouches() const
{
    // The main list keeps its bar at vertical scale 0: unseen, so it must not catch taps either.
    const Sprite* bar = sprite();
    return bar && bar->isVisible() && bar->getScaleX() != 0 && bar->getScaleY() != 0
        && (!bar->getParent() || bar->getParent()->isVisible());
}

float ListScrollBar::half() const
{
    const Sprite* bar = sprite();
    return bar ? bar->getContentSize().height * bar->getScaleY() * 0.5f : 0.0f;
}

float ListScrollBar::y() const
{
    const Sprite* bar = sprite();
    return bar ? bar->getPositionY() : 0.0f;
}

void ListScrollBar::setY(float y)
{
    if (Sprite* bar = sprite()) {
        // A move still running would overwrite the new position on its next step.
        bar->stopAllActions();
        bar->setPositionY(y);
    }
}

void ListScrollBar::moveTo(float y, float seconds, bool easeOut)
{
    Sprite* bar = sprite();
    if (!bar)
        return;
    bar->stopAllActions();
    ActionInterval* move = MoveTo::create(seconds, Vec2(bar->getPositionX(), y));
    bar->runAction(easeOut ? EaseExponentialOut::create(move) : move);
}

void ListScrollBar::setVisible(bool visible)
{
    if (Sprite* bar = sprite())
        bar->setVisible(visible);
}

void ListScrollBar::showForScroll()
{
    if (m_hidesWhenIdle)
        setVisible(true);
}

void ListScrollBar::hideForIdle()
{
    if (m_hidesWhenIdle)
        setVisible(false);
}
