#pragma once

namespace roadside {

// The kinds of story objects a designer marks in a scene.
enum class Objects_Definer { Door = 0, Destination = 1, Object_Type_Text = 2, Glowing_Object = 3 };

}  // namespace roadside
