#pragma once

namespace roadside {

// Why a notice dialog is shown.
enum class Notice_Reason { Not_Sufficient_Cash = 0 };

}  // namespace roadside
