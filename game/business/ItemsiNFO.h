#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// On each shop product template: what the scanner shows and the receipt lists.
class ItemsiNFO : public engine::Component {
  public:
    std::string Item_Name;
    int Price = 0;
    std::string ItemImg;  // sprite path under assets/textures

    static void Bind(engine::TypeBuilder<ItemsiNFO>& t);
};

}  // namespace roadside
