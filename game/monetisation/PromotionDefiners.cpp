/*
 * Registers the component and its part names with the engine, so that scene data can say which
 * promotion part an object is.
 */
#include "game/monetisation/PromotionDefiners.h"

namespace roadside {

ENGINE_REGISTER(PromotionDefiners);
ENGINE_ENUM_NAMES(Promotion_Object, {"Parent", Promotion_Object::Parent},
                  {"GameIcon", Promotion_Object::GameIcon}, {"CrossBtn", Promotion_Object::CrossBtn},
                  {"ClickBtn", Promotion_Object::ClickBtn});

void PromotionDefiners::Bind(engine::TypeBuilder<PromotionDefiners>& t) {
    t.field("promotion_Object", &PromotionDefiners::promotion_Object);
}

}  // namespace roadside
