#pragma once

#include <string>

namespace engine {

// The outcome of one HTTP GET. `error` is empty when an answer arrived, whatever its status;
// otherwise it says what went wrong (refused address, unreachable host, over the size or
// time limit) and `body` is empty. `Body` is std::string for text, a byte vector for bytes.
template <class Body>
struct HttpResult {
    int status = 0;  // HTTP status code; 0 when no answer arrived
    Body body;
    std::string error;

    bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace engine
