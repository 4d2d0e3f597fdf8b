/*
 * Recomputes the whole column every late update from one running offset, `y`, which starts at
 * `top`. Arrange walks the notices, Stack decides whether each is a single notice or a group, and
 * Place positions it and moves `y` on for the next.
 */
#include "game/gameplay/NoticeStack.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace roadside {

ENGINE_REGISTER(NoticeStack);

void NoticeStack::Bind(engine::TypeBuilder<NoticeStack>& t) {
    t.field("notices", &NoticeStack::notices);
    t.field("top", &NoticeStack::top);
    t.field("spacing", &NoticeStack::spacing);
    t.op("Arrange", &NoticeStack::Arrange);
}

void NoticeStack::LateUpdate() {
    Arrange();
}

void NoticeStack::Place(engine::RectTransform& rt, float& y) {
    // Hung from the top edge, whatever anchor the notice was authored with.
    rt.anchorMin.y = rt.anchorMax.y = 1;
    rt.pivot.y = 1;
    // `y` counts downwards while the anchored position counts upwards. With `top` 22, spacing 8
    // and a height of 40, the first notice sits at -22 and the next at -70.
    rt.anchoredPosition.y = -y;
    const float height = rt.sizeDelta.y * rt.gameObject().transform().localScale().y;
    // A notice scaled to zero adds no spacing either, so it leaves no gap.
    if (height > 0) y += height + spacing;
}

void NoticeStack::Stack(engine::GameObject& notice, float& y) {
    if (!notice.activeSelf()) return;
    auto* rt = notice.GetComponent<engine::RectTransform>();
    if (!rt) return;
    if (notice.GetComponent<engine::Graphic>()) {
        Place(*rt, y);
        return;
    }
    // A group: its shown members take their places in the column.
    for (int k = 0; k < notice.transform().childCount(); ++k) {
        engine::GameObject& member = notice.transform().GetChild(k)->gameObject();
        if (!member.activeSelf()) continue;
        if (auto* mrt = member.GetComponent<engine::RectTransform>()) Place(*mrt, y);
    }
}

void NoticeStack::Arrange() {
    float y = top;
    if (!notices.empty()) {
        for (auto& n : notices)
            if (n) Stack(*n, y);
        return;
    }
    engine::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i) Stack(self.GetChild(i)->gameObject(), y);
}

}  // namespace roadside
