/*
 * Holds the drawable size in two file-level variables shared by all callers, starting at the
 * defaults until SetSize replaces them.
 */
#include "engine/ui/Screen.h"

#include <algorithm>

namespace engine {

namespace {
int screenWidth = Screen::kDefaultWidth;
int screenHeight = Screen::kDefaultHeight;
}  // namespace

int Screen::width() {
    return screenWidth;
}
int Screen::height() {
    return screenHeight;
}

void Screen::SetSize(int w, int h) {
    screenWidth = std::max(1, w);
    screenHeight = std::max(1, h);
}

}  // namespace engine
