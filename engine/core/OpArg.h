#pragma once

#include <string>
#include <variant>

namespace engine {

class GameObject;

// The single argument an operation called by name may take.
using OpArg = std::variant<std::monostate, int, float, bool, std::string, GameObject*>;

std::string DescribeOpArg(const OpArg& a);

}  // namespace engine
