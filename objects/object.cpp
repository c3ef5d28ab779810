// The object factory, its fatal error boxes, the life rule and the random
// helpers that place objects and shape rocks.
#include "objects/object.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "objects/lists.h"
#include "objects/random.h"

void* (*objectAllocator)(std::size_t size) = std::malloc;
HWND errorBoxOwner = 0;

namespace {

constexpr ULONG objectErrorExitStatus = 255;

// One box per allocation step, numbered so a report tells which one failed.
[[noreturn]] void object_error(const char* text)
{
    WinMessageBox(HWND_DESKTOP, errorBoxOwner, text, "Quarn error", 0, MB_OK | MB_ICONEXCLAMATION);
    DosExit(EXIT_PROCESS, objectErrorExitStatus);
}

// Turn per tick of the tumbling types: {type, modulus, offset} gives
// rand() % modulus + offset.
struct SpinRule {
    LONG type;
    LONG modulus;
    LONG offset;
};

constexpr SpinRule spinRules[] = {
    // type              modulus  offset
    {TYPE_ROCK_LARGE,       8,      1},   // 1..8
    {TYPE_ROCK_MEDIUM,     15,      1},   // 1..15
    {TYPE_ROCK_SMALL,      25,      1},   // 1..25
    {TYPE_DEBRIS,          30,     10},   // 10..39
};

// The asteroid factory keeps its calm/releasing state in spin; it starts calm.
constexpr LONG factoryCalmSpin = 5;

LONG initial_spin(LONG type)
{
    for (const SpinRule& rule : spinRules) {
        if (rule.type == type) {
            return next_random() % rule.modulus + rule.offset;
        }
    }
    return type == TYPE_FACTORY ? factoryCalmSpin : 0;
}

POINTL* allocate_points(LONG count)
{
    std::size_t n = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Ask for at least one byte so that an empty shape is not mistaken for a
    // failed allocation.
    return static_cast<POINTL*>(objectAllocator(n > 0 ? n * sizeof(POINTL) : 1));
}

}  // namespace

GameObject* create_object(LONG type, LONG x, LONG y, LONG facing, float speed, LONG drawMode, LONG life,
                          LONG color, const POINTL* shape, LONG pointCount)
{
    auto* object = static_cast<GameObject*>(objectAllocator(sizeof(GameObject)));
    if (object == nullptr) {
        object_error("1) Cannot allocate memory for object!");
    }
    object->x = x;
    object->y = y;
    object->drawnX = x;
    object->drawnY = y;
    object->type = type;
    object->facing = facing;
    object->heading = facing;
    object->speed = speed;
    object->spin = initial_spin(type);
    object->drawMode = drawMode;
    object->life = life;
    object->color = color;
    object->scale = 0;

    object->model = allocate_points(pointCount);
    if (object->model == nullptr) {
        object_error("2) Cannot allocate memory for object!");
    }
    for (LONG i = 0; i < pointCount; ++i) {
        object->model[i] = shape[i];
    }
    object->drawn = 0;
    object->pointCount = pointCount > 0 ? pointCount : 0;

    object->screen = allocate_points(pointCount);
    if (object->screen == nullptr) {
        object_error("3) Cannot allocate memory for object!");
    }
    // The first draw erases the screen points; collapsed onto the position
    // that erase touches nothing the object has not yet drawn.
    for (LONG i = 0; i < object->pointCount; ++i) {
        object->screen[i] = POINTL{x, y};
    }
    return object;
}

void destroy_object(GameObject* object)
{
    if (object == nullptr) {
        return;
    }
    std::free(object->screen);
    std::free(object->model);
    std::free(object);
}

LONG random_edge()
{
    return next_random() % 2 == 0 ? 2000 : 0;
}

void random_polygon(POINTL* buffer, LONG n, LONG r)
{
    if (n <= 0) {
        return;
    }
    if (r <= 0) {
        // No radius to draw from: a point-sized outline, and no numbers drawn.
        for (LONG i = 0; i < n; ++i) {
            buffer[i] = POINTL{0, 0};
        }
        return;
    }
    // The step is kept as a float, as rock outlines always have been.
    const float step = n > 1 ? static_cast<float>(2.0 * std::numbers::pi / static_cast<double>(n - 1)) : 0.0f;
    const LONG half = r / 2;
    for (LONG i = 0; i < n; ++i) {
        const double angle = static_cast<double>(i) * static_cast<double>(step);
        const LONG r1 = next_random() % r + half;
        buffer[i].x = static_cast<LONG>(r1 * std::cos(angle));
        const LONG r2 = next_random() % r + half;
        buffer[i].y = static_cast<LONG>(r2 * std::sin(angle));
    }
    buffer[n - 1] = buffer[0];
}

bool expire_object(GameObject* object, ObjectList* list, LONG* targetsLeft)
{
    if (object->life != 0) {
        --object->life;
    }
    if (object->life == 2) {
        object->color = CLR_BLACK;
    }
    if (object->life != 1) {
        return false;
    }
    // The type must be read before the record is freed.
    const bool wasTarget = is_target_type(object->type);
    delete_list(object, list);
    destroy_object(object);
    if (targetsLeft != nullptr && wasTarget) {
        --*targetsLeft;
    }
    return true;
}
