#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/platform/HttpResult.h"

namespace engine {

// One GET as the platform hands it to its implementation: the address has been checked,
// and `done` must be called exactly once, on the main thread, from Poll().
struct HttpRequest {
    std::string url;
    std::size_t maxBytes = 0;
    double timeoutSeconds = 0;
    std::function<void(HttpResult<std::string>)> done;
};

}  // namespace engine
