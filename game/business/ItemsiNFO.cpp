/*
 * Binds a product's name, price and sprite path; the component has no behaviour of its own.
 */
#include "game/business/ItemsiNFO.h"

namespace roadside {

ENGINE_REGISTER(ItemsiNFO);

void ItemsiNFO::Bind(engine::TypeBuilder<ItemsiNFO>& t) {
    t.field("Item_Name", &ItemsiNFO::Item_Name);
    t.field("Price", &ItemsiNFO::Price);
    t.field("ItemImg", &ItemsiNFO::ItemImg);
}

}  // namespace roadside
