#include "engine/core/World.h"

int main(int argc, char** argv) {
    engine::World world;
    world.StepFrames(1);
    return 0;
}
