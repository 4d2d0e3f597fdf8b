#pragma once

namespace roadside {

// The kinds of code lock; a code is stored under "Code" followed by its kind's name.
enum class Code_Type { Safe_Lock = 0 };

}  // namespace roadside
