/*
 * Feeds SDL's mouse, finger and wheel events to the engine's touch dispatcher, with m_toDesign
 * converting the window positions. The mouse is touch 0, tracked by m_mouseDown, while m_fingers
 * gives fingers ids from 1 up, so both can be down at once. A move or release goes out only for a
 * press that was passed on before. cancelAll ends the open touches through the dispatcher, whereas
 * forget clears the same state without telling it.
 */
#include "PointerInput.h"

#include "engine/app/Director.h"
#include "engine/platform/Log.h"

#include <SDL.h>

namespace shell {

using namespace engine;

void PointerInput::mouse(const SDL_Event& event, bool minimized)
{
    // SDL makes a mouse of the first finger on a touch screen; the finger itself comes as a touch.
    Uint32 device = event.type == SDL_MOUSEMOTION ? event.motion.which : event.button.which;
    if (device == SDL_TOUCH_MOUSEID)
        return;
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // A press dropped while minimized leaves m_mouseDown false, so its motion and release are
        // dropped too.
        if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown && !minimized) {
            m_mouseDown = true;
            Vec2 at = m_toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            logMessage(LogPriority::Verbose, "shell", "touch down %.1f,%.1f", at.x, at.y);
            touches.touchDown(0, at);
        }
        break;
    case SDL_MOUSEMOTION:
        if (m_mouseDown)
            touches.touchMove(0, m_toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        break;
    case SDL_MOUSEBUTTONUP:
        // Does not ask for minimized: a press that was passed on must get its end.
        if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
            m_mouseDown = false;
            Vec2 at = m_toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            logMessage(LogPriority::Verbose, "shell", "touch up %.1f,%.1f", at.x, at.y);
            touches.touchUp(0, at);
        }
        break;
    default:
        break;
    }
}

void PointerInput::finger(const SDL_Event& event, PixelSize window, bool minimized)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    // SDL gives finger positions as fractions of the window, so x 0.5 in a window 800 wide is 400
    // before the conversion.
    Vec2 at = m_toDesign(finger.x * static_cast<float>(window.width), finger.y * static_cast<float>(window.height));
    if (event.type == SDL_FINGERDOWN) {
        // press would return the old id for a finger already down, and a repeated down event would
        // then start the same touch twice.
        if (minimized || m_fingers.find(finger.touchId, finger.fingerId))
            return;
        if (std::optional<int> id = m_fingers.press(finger.touchId, finger.fingerId)) {
            logMessage(LogPriority::Verbose, "shell", "finger %d down %.1f,%.1f", *id, at.x, at.y);
            touches.touchDown(*id, at);
        }
    } else if (event.type == SDL_FINGERMOTION) {
        // A finger refused by press has no id, so its moves and its lift find nothing and send
        // nothing.
        if (std::optional<int> id = m_fingers.find(finger.touchId, finger.fingerId))
            touches.touchMove(*id, at);
    } else if (std::optional<int> id = m_fingers.lift(finger.touchId, finger.fingerId)) {
        logMessage(LogPriority::Verbose, "shell", "finger %d up %.1f,%.1f", *id, at.x, at.y);
        touches.touchUp(*id, at);
    }
}

void PointerInput::wheel(const SDL_Event& event)
{
    // Touchpads give fractions of a notch; a flipped ("natural") wheel
    // reports the opposite sign for the same turn of the content.
    float notches = event.wheel.preciseY;
    if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    Vec2 at = m_toDesign(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
    logMessage(LogPriority::Verbose, "shell", "wheel %.2f at %.1f,%.1f", notches, at.x, at.y);
    Director::get().getTouchDispatcher().wheelScroll(at, notches);
}

void PointerInput::cancelAll()
{
    TouchDispatcher& touches = Director::get().getTouchDispatcher();
    if (m_mouseDown) {
        touches.touchCancel(0);
        m_mouseDown = false;
    }
    // The list is already empty when the first cancel goes out; the loop runs over the returned
    // copy of the ids.
    for (int id : m_fingers.releaseAll())
        touches.touchCancel(id);
}

void PointerInput::forget()
{
    m_mouseDown = false;
    m_fingers.releaseAll();
}

} // namespace shell
