#pragma once

namespace roadside {

// What the garage's open purchase dialog is buying.
enum class PurchasingObject { Vehicle = 0, Color = 1 };

}  // namespace roadside
