#pragma once

// The routine types belong to the object model now (engine/core); this name stays for the
// sources that still include it from here.
#include "engine/core/Routine.h"
