#include "game/story/ObjectsDefiner.h"

namespace roadside {

ENGINE_REGISTER(ObjectsDefiner);
ENGINE_ENUM_NAMES(Objects_Definer, {"Door", Objects_Definer::Door},
                  {"Destination", Objects_Definer::Destination},
                  {"Object_Type_Text", Objects_Definer::Object_Type_Text},
                  {"Glowing_Object", Objects_Definer::Glowing_Object});

void ObjectsDefiner::Bind(engine::TypeBuilder<ObjectsDefiner>& t) {
    t.field("objects_Definer", &ObjectsDefiner::objects_Definer);
}

}  // namespace roadside
