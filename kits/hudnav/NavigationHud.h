#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Rect.h"
#include "kits/hudnav/NavigationMarker.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace kits {

// Draws the enabled navigation markers on the navigation canvas. It sits on (or under) that
// canvas, so switching the canvas off hides every indicator at once. Each frame, after
// everything has moved, it projects each marker through the camera and places an indicator
// (icon plus caption) over it, or at the screen edge with a direction arrow when the object is
// out of view. Without a camera the markers still get their distance; nothing is placed.
class NavigationHud : public engine::Component {
  public:
    // Distances are measured from here; from the camera when unset.
    engine::Ref<engine::Transform> player;
    // The view the markers are projected through; the main camera when unset.
    engine::Ref<engine::Camera> viewCamera;
    // The part of the screen the indicators keep to, so that they never cover the HUD's side
    // panels; the whole screen when unset. An object seen outside it waits at its edge, with
    // an arrow, like one out of view.
    engine::Ref<engine::RectTransform> area;
    // Pixels kept between an edge arrow and the area's border.
    float edgeMargin = 48;
    // Indicator size in canvas units, and the caption's font size.
    engine::Vec2 indicatorSize{36, 36};
    int fontSize = 16;

    static void Bind(engine::TypeBuilder<NavigationHud>& t);

    void LateUpdate() override;
    void OnDisable() override;

    struct Placement {
        bool onScreen = false;
        engine::Vec2 position{0, 0};  // pixels, y down
        float angle = 0;              // edge arrow direction, degrees, 0 right, 90 up
    };
    // Where an indicator goes for a point projected to `screenPoint` (pixels, y down; z is the
    // distance in front of the camera, negative behind it) on a screen of `screenSize`.
    static Placement Place(const engine::Vec3& screenPoint, const engine::Vec2& screenSize, float margin);
    // The same within `frame` (pixels, y down): a point in front of the camera inside it is
    // shown where it is, anything else on the frame's inset edge.
    static Placement Place(const engine::Vec3& screenPoint, const engine::Rect& frame, float margin);
    // Edge indicators (pixels, y down) on the border of `inset` moved apart so that no two
    // of `slot` size overlap: along the left and right sides by height, along the top and
    // bottom by width, staying on their side and inside the border as far as room allows.
    static void SpreadAlongEdges(std::vector<engine::Vec2>& positions, const engine::Rect& inset,
                                 const engine::Vec2& slot);
    // One of the eight arrows for a direction in degrees (0 right, 90 up).
    static const char* ArrowGlyph(float angleDegrees);
    // Which of the eight arrows an angle takes (0 is right, counting anticlockwise).
    static int ArrowSector(float angleDegrees);

  private:
    struct Indicator {
        engine::Ref<NavigationMarker> marker;
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::RectTransform> rect;
        engine::Ref<engine::RectTransform> caption;
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> text;
        bool used = false;
        // What the caption was made from: it is made again only when one of these changes,
        // not every frame for every marker.
        bool captioned = false;
        std::string label;
        bool showDistance = false;
        long long metres = 0;
        bool onScreen = true;
        int arrowSector = 0;
    };
    Indicator& IndicatorFor(NavigationMarker& marker);
    void Place(Indicator& slot, NavigationMarker& marker, const engine::Rect& frame);
    // Hides indicators of markers that were not shown this frame; drops those whose marker went.
    void HideUnused();

    std::unordered_map<uint64_t, Indicator> indicators_;
};

}  // namespace kits
