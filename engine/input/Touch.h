#pragma once
// One finger: the shared touch object every delegate sees in turn, in design units.

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

namespace engine {

class Touch : public Ref {
public:
    explicit Touch(int id, Vec2 location)
        : m_id(id)
        , m_location(location)
        , m_previousLocation(location)
        , m_startLocation(location)
    {
    }
    int getID() const { return m_id; }
    Vec2 getLocation() const { return m_location; }
    Vec2 getPreviousLocation() const { return m_previousLocation; }
    Vec2 getStartLocation() const { return m_startLocation; }
    Vec2 getDelta() const { return m_location - m_previousLocation; }

    // A new position of the finger: the current one becomes the previous one.
    void moveTo(Vec2 location)
    {
        m_previousLocation = m_location;
        m_location = location;
    }
    // Changes what later delegates see of this touch (the previous location stays).
    void setLocation(Vec2 location) { m_location = location; }

private:
    int m_id;
    Vec2 m_location;
    Vec2 m_previousLocation;
    Vec2 m_startLocation;
};

} // namespace engine
