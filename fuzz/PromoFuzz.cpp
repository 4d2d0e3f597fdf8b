// libFuzzer harness: a downloaded cross-promotion document.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/monetisation/CrossPromoData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto doc = roadside::CrossPromoData::Parse(std::string(reinterpret_cast<const char*>(data), size), error);
    // Either a document or a reason, never neither.
    if (!doc && error.empty()) __builtin_trap();
    return 0;
}
