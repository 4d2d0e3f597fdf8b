#pragma once

namespace roadside {

// The business a terminal unlock button names; passed to the task chain as an integer.
enum class Modes { Shop = 0, Restaurant = 1, ServiceStation = 2 };

}  // namespace roadside
