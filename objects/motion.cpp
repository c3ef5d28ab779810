// Straight motion on the joined-edge playfield, and thrust.
#include "objects/motion.h"

#include <cmath>

#include "objects/trig.h"

namespace {

constexpr LONG fieldSize = 2000;
constexpr float maxThrustSpeed = 28.0f;
constexpr float maxStep = 1999.0f;
constexpr double fullTurn = 6.283185307179586;

}  // namespace

void move_object(GameObject* object)
{
    // A resting object is never wrapped, so it keeps any position it was given.
    if (object->speed == 0.0f) {
        return;
    }
    const float speed = object->speed;
    // Only whole units move; a fraction below one leaves the object in place.
    // A step is capped just short of the field, far beyond any speed of play,
    // so that the single wrap below always brings a wild object back.
    LONG s = 0;
    if (speed >= maxStep) {
        s = static_cast<LONG>(maxStep);
    } else if (speed <= -maxStep) {
        s = -static_cast<LONG>(maxStep);
    } else if (!std::isnan(speed)) {
        s = static_cast<LONG>(speed);
    }
    object->x += rot_cos(s, object->heading);
    object->y += rot_sin(s, object->heading);

    if (object->x > fieldSize) {
        object->x -= fieldSize;
    }
    if (object->y > fieldSize) {
        object->y -= fieldSize;
    }
    if (object->x <= 0) {
        object->x += fieldSize;
    }
    if (object->y <= 0) {
        object->y += fieldSize;
    }
}

void apply_thrust(GameObject* object, LONG impulse)
{
    const double speed = object->speed;
    const double heading = object->heading * radiansPerDegree;
    const double facing = object->facing * radiansPerDegree;
    // The components are kept as floats; the heading derived from them below
    // depends on that rounding (a push at 60 degrees from rest heads at 59).
    const float vx = static_cast<float>(speed * std::cos(heading) + impulse * std::cos(facing));
    const float vy = static_cast<float>(speed * std::sin(heading) + impulse * std::sin(facing));

    object->speed = static_cast<float>(std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy));

    if (vx == 0.0f) {
        object->heading = object->facing;
    } else {
        LONG angle = static_cast<LONG>(std::atan(static_cast<double>(vy) / vx) / fullTurn * 360.0);
        if (vx < 0.0f) {
            angle += 180;
        }
        object->heading = angle;
    }

    if (object->speed > maxThrustSpeed) {
        object->speed = maxThrustSpeed;
    }
}
