#pragma once
// The engine's touch ids for the fingers of a touch screen: one small number per finger that is down,
// given when it touches and freed when it lifts, so that a second finger never takes the first one's.

#include <cstdint>
#include <optional>
#include <vector>

namespace shell {

class FingerIds {
public:
    // The mouse is finger 0 of the engine; fingers of a touch screen count from here.
    static constexpr int firstFingerId = 1;

    // The id of a finger that has just touched: the lowest one free. A finger already down keeps its
    // id. Empty when as many fingers as a hand can put down are down already (the extra one is ignored).
    std::optional<int> press(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down, or empty.
    std::optional<int> find(std::int64_t device, std::int64_t finger) const;
    // The finger lifts: its id is free again (and returned); empty for a finger that was not down.
    std::optional<int> lift(std::int64_t device, std::int64_t finger);
    // Every finger's id, the window having lost them (the app went to the background); none is down after.
    std::vector<int> releaseAll();
    bool empty() const { return m_down.empty(); }

    // Ten fingers: more is a palm or a fault of the device.
    static constexpr std::size_t mostFingers = 10;

private:
    struct Down {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Down> m_down;
};

} // namespace shell
