/*
 * Reads the text out of a message object and runs a change on a layer after a short wait.
 */
#include "screens/ScreenMessage.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Node.h"

namespace screens {

std::string messagePayload(engine::Ref* message)
{
    auto* text = dynamic_cast<engine::String*>(message);
    return text ? text->text() : std::string();
}

void afterMessageDelay(engine::Node* layer, std::function<void()> change)
{
    // The layer itself runs the sequence, so it must not be null.
    layer->runAction(
        engine::Sequence::create({ engine::DelayTime::create(messageDelay), engine::CallFunc::create(std::move(change)) }));
}

} // namespace screens
