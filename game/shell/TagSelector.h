#pragma once

namespace roadside {

// Marks a text field as holding a tag, so authoring tools offer the project's tags for it;
// the game itself never reads it.
class TagSelector {
  public:
    bool UseDefaultTagFieldDrawer = false;
};

}  // namespace roadside
