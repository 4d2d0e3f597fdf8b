/*
 * Builds the panel out of plain images in code and keeps them in step with the three numbers hue,
 * saturation and value, which are the only state of the picked colour. Awake runs Build, which
 * finds or makes the parts and stores references to them, then Refresh, which paints through those
 * references. The setters clamp or convert their input, store it and go through Changed, so the
 * panel is repainted before onColorChanged fires. FromHsv and ToHsv are the conversions that
 * painting, color() and SetColor rest on.
 */
#include "kits/colorpicker/ColorPicker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Outline.h"
#include "kits/colorpicker/ColorPickerArea.h"

namespace kits {

ENGINE_REGISTER(ColorPicker);

namespace {

// Makes a child image in the parent's own scene whose rectangle is given by anchors, as fractions
// of the parent. With a sizeDelta of zero it adds nothing to the anchored span, so the part scales
// with the panel. The raycast flag decides whether the image can catch the pointer.
engine::GameObject* Child(engine::GameObject& parent, const std::string& name, const engine::Vec2& anchorMin,
                          const engine::Vec2& anchorMax, const engine::Color& color, bool raycast) {
    engine::GameObject* go = parent.world().CreateGameObject(name, &parent.transform(), parent.scene());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->sizeDelta = {0, 0};
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return go;
}

// A marker starts anchored at a single point, so here sizeDelta is its whole size; Refresh moves
// it later by its anchors. It does not catch the pointer, because it sits right where the user
// presses and would otherwise cover the area below.
engine::GameObject* Marker(engine::GameObject& parent, const std::string& name, const engine::Vec2& size) {
    engine::GameObject* go = Child(parent, name, {0, 0}, {0, 0}, engine::Color::White(), false);
    go->GetComponent<engine::RectTransform>()->sizeDelta = size;
    auto* outline = go->AddComponent<engine::Outline>();
    outline->effectColor = engine::Color(0.1f, 0.1f, 0.1f, 1);
    return go;
}

// NaN is turned into 0 first, since std::clamp would hand it back unchanged and FromHsv would then
// cast it to an int, which is undefined.
float Clamp01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

void ColorPicker::Bind(engine::TypeBuilder<ColorPicker>& t) {
    t.field("hue", &ColorPicker::hue);
    t.field("saturation", &ColorPicker::saturation);
    t.field("value", &ColorPicker::value);
    t.field("onColorChanged", &ColorPicker::onColorChanged);
    t.op("Show", &ColorPicker::Show);
    t.op("Hide", &ColorPicker::Hide);
    t.op("Toggle", &ColorPicker::Toggle);
}

// Build must come first, as Refresh paints through the references it stores. The first painting
// does not fire onColorChanged.
void ColorPicker::Awake() {
    Build();
    Refresh();
}

void ColorPicker::Build() {
    engine::GameObject& self = gameObject();
    const engine::Color frame(0.08f, 0.08f, 0.1f, 1);

    // A scene may place the two areas itself (with their own rectangles), and a copy of a
    // built picker arrives with every part: what is there is used as it stands, and only
    // what is missing is made, so nothing is built twice.
    auto areaOf = [&](ColorPickerArea::Kind kind, const std::string& name, const engine::Vec2& anchorMin,
                      const engine::Vec2& anchorMax) {
        for (engine::GameObject* child : self.ChildObjects())
            if (auto* area = child->GetComponent<ColorPickerArea>(); area && area->kind == kind) {
                // The back reference is set on a found area too, so that an area placed by the
                // scene or copied along with a panel picks for this picker.
                area->picker = this;
                return child;
            }
        engine::GameObject* made = Child(self, name, anchorMin, anchorMax, frame, true);
        auto* area = made->AddComponent<ColorPickerArea>();
        area->kind = kind;
        area->picker = this;
        return made;
    };
    auto childNamed = [](engine::GameObject& parent, const std::string& name) -> engine::GameObject* {
        engine::Transform* t = parent.transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    auto hasChildStartingWith = [](engine::GameObject& parent, const std::string& prefix) {
        // One matching child is enough to count the whole set as present, so a partly filled grid
        // is not topped up. Calling rfind with position 0 tests only the start of the name.
        for (engine::GameObject* child : parent.ChildObjects())
            if (child->name.rfind(prefix, 0) == 0) return true;
        return false;
    };

    square_ =
        areaOf(ColorPickerArea::Kind::SaturationValue, "SaturationValue", {0.04f, 0.06f}, {0.70f, 0.94f});
    // Cells are laid row by row from the bottom: with 12 per side, cell 13 is column 1 of row 1
    // and spans 1/12 to 2/12 both ways. Refresh works out the colour from this same order.
    const float n = static_cast<float>(kSquareCells);
    if (!hasChildStartingWith(*square_, "Cell"))
        for (int j = 0; j < kSquareCells; ++j)
            for (int i = 0; i < kSquareCells; ++i)
                Child(*square_, "Cell" + std::to_string(j * kSquareCells + i), {i / n, j / n},
                      {(i + 1) / n, (j + 1) / n}, engine::Color::White(), true);
    // The list is gathered afresh from the children, whether found or just made. The order of the
    // children, not the number in the name, decides which colour a cell gets.
    cells_.clear();
    for (engine::GameObject* cell : square_->ChildObjects())
        if (cell->name.rfind("Cell", 0) == 0) cells_.emplace_back(cell->GetComponent<engine::Image>());
    engine::GameObject* squareMarker = childNamed(*square_, "Marker");
    if (!squareMarker) squareMarker = Marker(*square_, "Marker", {14, 14});
    squareMarker_ = squareMarker->GetComponent<engine::RectTransform>();

    hueStrip_ = areaOf(ColorPickerArea::Kind::Hue, "HueStrip", {0.75f, 0.06f}, {0.85f, 0.94f});
    // The strip's colours do not depend on the picked colour, so they are set once here and
    // Refresh leaves them alone. Each segment shows the hue at its middle: segment 0 of 36 takes
    // 0.5/36, about 0.014.
    const float segments = static_cast<float>(kHueSegments);
    if (!hasChildStartingWith(*hueStrip_, "Hue"))
        for (int k = 0; k < kHueSegments; ++k)
            Child(*hueStrip_, "Hue" + std::to_string(k), {0, k / segments}, {1, (k + 1) / segments},
                  FromHsv((k + 0.5f) / segments, 1, 1), true);
    engine::GameObject* hueMarker = childNamed(*hueStrip_, "Marker");
    if (!hueMarker) hueMarker = Marker(*hueStrip_, "Marker", {8, 5});
    hueMarker_ = hueMarker->GetComponent<engine::RectTransform>();

    engine::GameObject* swatch = childNamed(self, "Swatch");
    if (!swatch) {
        swatch = Child(self, "Swatch", {0.89f, 0.56f}, {0.97f, 0.94f}, engine::Color::White(), false);
        swatch->AddComponent<engine::Outline>()->effectColor = engine::Color(1, 1, 1, 0.8f);
    }
    swatch_ = swatch->GetComponent<engine::Image>();
}

// Repaints from hue, saturation and value without firing the event. Each reference is tested
// first, so a part that has been destroyed is passed over.
void ColorPicker::Refresh() {
    // Dividing by cells minus one makes the outer cells reach exactly 0 and 1: column 11 of 12
    // gives 11/11.
    const float last = static_cast<float>(kSquareCells - 1);
    for (size_t k = 0; k < cells_.size(); ++k) {
        engine::Image* cell = cells_[k].get();
        // A missing cell still uses up its index, so the cells after it keep their row and column.
        if (!cell) continue;
        int i = static_cast<int>(k) % kSquareCells, j = static_cast<int>(k) / kSquareCells;
        // The corners are pure: white top-left, the full hue top-right, black along the bottom.
        cell->color = FromHsv(hue, i / last, j / last);
    }
    if (engine::RectTransform* m = squareMarker_.get())
        m->SetAnchors({saturation, value}, {saturation, value});
    if (engine::RectTransform* m = hueMarker_.get()) {
        // Anchored across the full width of the strip at the height of the hue, so of the
        // sizeDelta the 8 widens the bar beyond the strip and the 5 is its thickness.
        m->SetAnchors({0, hue}, {1, hue});
        m->sizeDelta = {8, 5};
    }
    if (engine::Image* s = swatch_.get()) s->color = color();
}

// Painting comes before the event, so a listener finds the swatch and markers already showing the
// new colour. The event fires on each call, even when the numbers stay the same.
void ColorPicker::Changed() {
    Refresh();
    onColorChanged.Invoke();
}

void ColorPicker::SetHue(float h) {
    hue = Clamp01(h);
    Changed();
}

void ColorPicker::SetSaturationValue(float s, float v) {
    saturation = Clamp01(s);
    value = Clamp01(v);
    Changed();
}

// Alpha is dropped, and color() gives back an opaque colour. A grey has no hue of its own, so
// ToHsv sets the hue to 0.
void ColorPicker::SetColor(const engine::Color& c) {
    engine::Vec3 hsv = ToHsv(c);
    hue = hsv.x;
    saturation = hsv.y;
    value = hsv.z;
    Changed();
}

void ColorPicker::Show() {
    gameObject().SetActive(true);
}

void ColorPicker::Hide() {
    gameObject().SetActive(false);
}

void ColorPicker::Toggle() {
    gameObject().SetActive(!gameObject().activeSelf());
}

// The hue circle is cut into six sectors; within one, a channel stays at v, another at p, and the
// third moves between them as q (falling) or t (rising). Hue 0.5 with full saturation and value
// gives scaled 3, sector 3 and f 0, so p is 0, q is 1 and the result is cyan (0, 1, 1).
engine::Color ColorPicker::FromHsv(float h, float s, float v) {
    h = Clamp01(h);
    s = Clamp01(s);
    v = Clamp01(v);
    float scaled = h * 6.0f;
    // Hue 1 scales to 6, and the remainder brings it back to sector 0, so both ends of the range
    // are the same red.
    int sector = static_cast<int>(std::floor(scaled)) % 6;
    float f = scaled - std::floor(scaled);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        default:
            return {v, p, q, 1};
    }
}

engine::Vec3 ColorPicker::ToHsv(const engine::Color& c) {
    float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
    float mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    float h = 0;
    // With all channels equal there is no hue and d would be a zero divisor, so h stays 0.
    if (d > 0) {
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0f);
        else if (mx == g)
            h = (b - r) / d + 2;
        else
            h = (r - g) / d + 4;
        h /= 6.0f;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5/6, about -0.083, which
        // wraps to 0.917.
        if (h < 0) h += 1;
    }
    // Black would divide by zero here, so its saturation is given as 0.
    return {h, mx > 0 ? d / mx : 0.0f, mx};
}

}  // namespace kits
