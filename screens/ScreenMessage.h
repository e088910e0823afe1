#pragma once
// The screen message channel: its name, its payloads and the delayed switch both screens make.

#include "engine/base/Values.h"

#include <functional>
#include <string>

namespace engine {
class Node;
}

namespace screens {

inline constexpr const char* messageChannel = "main";
inline constexpr const char* messageNotify = "notify";
inline constexpr const char* messageTitle = "title";
// How long a screen waits before it acts on a message, so that the frames run again first.
inline constexpr float messageDelay = 0.1f;
// The cross-fade into a fresh ringing screen.
inline constexpr float ringingFade = 0.5f;

// The payload of a screen message; empty when the object is not a string.
std::string messagePayload(engine::Ref* message);
// Runs `change` on the layer after the message delay.
void afterMessageDelay(engine::Node* layer, std::function<void()> change);

} // namespace screens
