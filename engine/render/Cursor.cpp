/*
 * Keeps one process-wide capture wish and a counter that moves only when the wish flips.
 */
#include "engine/render/Cursor.h"

namespace engine {

namespace {
bool locked = false;
unsigned generation = 0;
}  // namespace

void Cursor::SetLocked(bool on) {
    if (on != locked) ++generation;
    locked = on;
}
bool Cursor::IsLocked() {
    return locked;
}
unsigned Cursor::Generation() {
    return generation;
}

}  // namespace engine
