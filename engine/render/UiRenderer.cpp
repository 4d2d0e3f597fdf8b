/*
 * Draws a world's interface by writing its graphics into ImGui's background draw list, with no
 * ImGui windows, and passing the finished lists to ImGuiGlRenderer. Render takes the items in the
 * order UIOrder gives; for each it draws shadows, then the graphic through DrawGraphic, which
 * leads to DrawImage or DrawText, and then turns all those vertices together. The constructor
 * loads the fonts and builds the GL side, and Render does nothing unless that succeeded. The
 * renderer owns a separate ImGui context, made current only during its own work, so another ImGui
 * user in the process keeps its state.
 */
#include "engine/render/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/ImGuiGlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/store/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIOrder.h"

namespace engine {

namespace {

constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kItalicFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Oblique.ttf";
constexpr const char* kBoldItalicFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-BoldOblique.ttf";
// Glyphs are baked at these pixel sizes; a label draws from the smallest that is at least
// its size (scaled down), so text stays sharp from small captions to big banners.
constexpr float kBakedSizes[] = {16.0f, 32.0f, 64.0f};
// Must equal the number of entries in kBakedSizes, which must ascend because FontFor takes the
// first one that is big enough.
constexpr int kBakedCount = 3;
// Latin with its supplement, dashes, quotes, ellipsis, bullet, euro and rupee signs, arrows
// (the navigation markers point with them) and the geometric shapes.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x20AC, 0x20AC, 0x20B9,
                                0x20B9, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0};

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}
Color Multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
ImVec2 V(const Vec2& v) {
    return ImVec2(v.x, v.y);
}

// UTF-8 bytes after the first of a character look like 10xxxxxx, so counting the other bytes
// counts characters: "é" is C3 A9 and counts once.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Byte offset of the n-th character of UTF-8 text (its size when n is past the end).
size_t Utf8Offset(const std::string& s, int n) {
    // Steps over a lead byte and then its continuation bytes, so the offset never lands inside a
    // character. For "é1" and n = 1 it is 2; a negative n gives 0.
    size_t i = 0;
    for (int k = 0; k < n && i < s.size(); ++k) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

int Utf8Length(const std::string& s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// A piece of one line in one style.
struct Fragment {
    ImFont* font;
    float size;  // pixels
    ImU32 color;
    std::string text;
    // x runs from the line's left edge, and width includes the trailing spaces. The ascent is
    // already scaled to this fragment's size, which lets mixed sizes share a baseline.
    float x = 0, width = 0, ascent = 0;
    int firstChar = 0;  // index, in characters, within the label's plain text
};

struct Line {
    std::vector<Fragment> fragments;
    float width = 0;  // without trailing spaces
    float height = 0;
    float ascent = 0;
    // Both ends can hold the caret, and neighbouring lines share an index. "ab\ncd" gives 0 to 2
    // and 2 to 5: the second line starts at the break itself, though its first fragment starts at
    // 3.
    int firstChar = 0, endChar = 0;
};

// How far an interface object is turned on screen, in radians counter-clockwise: the turn of
// its right axis about the view direction (needles and dials turn about z).
float ScreenTurnOf(const GameObject& go) {
    Vec3 right = go.transform().right();
    // Measured in its canvas's own frame: a canvas carried by a turning car or a walking
    // character (a waiting bar) stays upright on screen, only turns inside it show.
    if (const Canvas* canvas = go.GetComponentInParent<Canvas>())
        if (const Canvas* root = canvas->rootCanvas())
            right = glm::inverse(root->transform().rotation()) * right;
    // Seen edge on, the right axis has no direction on the screen, so the object counts as not
    // turned.
    if (std::abs(right.x) < 1e-6f && std::abs(right.y) < 1e-6f) return 0;
    return std::atan2(right.y, right.x);
}

// The object's pivot in pixels (y down): what it turns about.
Vec2 ScreenPivotOf(const GameObject& go, const Rect& rect) {
    Vec2 pivot(0.5f, 0.5f);
    if (auto* rt = go.GetComponent<RectTransform>()) pivot = rt->pivot;
    // The pivot's y is measured upwards and the screen's downwards. A pivot y of 0 in a rectangle
    // at y 100 with height 40 lands at 140, the bottom edge.
    return Vec2(rect.x + pivot.x * rect.width, rect.y + (1.0f - pivot.y) * rect.height);
}

// Turns the vertices written since `from` about `c`; counter-clockwise on a y-down screen.
void TurnVertices(ImDrawList& dl, int from, const Vec2& c, float radians) {
    // The signs of the sine differ from the textbook form because y grows downwards. With a
    // quarter turn, a point 10 to the right of the centre ends up 10 above it.
    const float cs = std::cos(radians), sn = std::sin(radians);
    for (int i = from; i < dl.VtxBuffer.Size; ++i) {
        ImVec2& p = dl.VtxBuffer[i].pos;
        const float dx = p.x - c.x, dy = p.y - c.y;
        p = ImVec2(c.x + dx * cs + dy * sn, c.y - dx * sn + dy * cs);
    }
}

float MeasureWidth(ImFont* font, float size, const std::string& s) {
    if (s.empty()) return 0;
    return font->CalcTextSizeA(size, FLT_MAX, 0, s.data(), s.data() + s.size()).x;
}

}  // namespace

struct UiRenderer::Fonts {
    // [style][size]; style 0 regular, 1 bold, 2 italic, 3 bold italic.
    ImFont* faces[4][kBakedCount] = {};
};

UiRenderer::UiRenderer(GpuTextureCache& textures) : textures_(textures), fonts_(std::make_unique<Fonts>()) {
    IMGUI_CHECKVERSION();
    // The application may have a context of its own. It is put back on each way out, and ours
    // stays current only when there was none before.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // nothing of ours lives in ImGui windows; write no files
    io.LogFilename = nullptr;
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;

    const char* paths[4] = {kRegularFont, kBoldFont, kItalicFont, kBoldItalicFont};
    for (int style = 0; style < 4; ++style) {
        const char* path = std::filesystem::exists(paths[style]) ? paths[style] : nullptr;
        // Masking with 1 drops the italic bit, so a missing bold italic falls back to bold and a
        // missing italic to regular. The next line tries regular for whatever is left.
        if (!path && style > 0) path = std::filesystem::exists(paths[style & 1]) ? paths[style & 1] : nullptr;
        if (!path && std::filesystem::exists(kRegularFont)) path = kRegularFont;
        for (int s = 0; s < kBakedCount; ++s) {
            if (!path) continue;
            ImFontConfig cfg;
            cfg.OversampleH = 2;
            cfg.OversampleV = 1;
            fonts_->faces[style][s] = io.Fonts->AddFontFromFileTTF(path, kBakedSizes[s], &cfg, kGlyphRanges);
        }
    }
    // Without the regular face the built-in font replaces all styles, even a bold file that did
    // load, so one label does not mix two families.
    if (!fonts_->faces[0][0]) {
        Log::Warning("Interface font not found (" + std::string(kRegularFont) + "); using the built-in one");
        ImFont* f = io.Fonts->AddFontDefault();
        for (auto& style : fonts_->faces)
            for (auto& face : style) face = f;
    }
    for (int style = 1; style < 4; ++style)
        for (int s = 0; s < kBakedCount; ++s)
            if (!fonts_->faces[style][s]) fonts_->faces[style][s] = fonts_->faces[0][s];
    // Tells ImGui that the GL renderer honours each command's vertex offset, so one list can go
    // past 65,536 vertices with 16-bit indices.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    gl_ = std::make_unique<ImGuiGlRenderer>();
    if (!gl_->ok()) {
        // ok_ stays false here, which makes Render return at once; the reason is kept for the
        // caller.
        error_ = "the interface shaders did not build: " + gl_->error();
        ImGui::SetCurrentContext(previous ? previous : context_);
        return;
    }
    gl_->UploadFonts();
    ImGui::SetCurrentContext(previous ? previous : context_);
    ok_ = true;
}

UiRenderer::~UiRenderer() {
    if (!context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    // The GL side goes first, while the ImGui context it was made under still exists and is
    // current.
    gl_.reset();
    ImGui::DestroyContext(context_);
    // If ours was the current one it has just been destroyed, and setting it again would leave
    // ImGui with a dangling pointer.
    if (previous != context_) ImGui::SetCurrentContext(previous);
}

ImFont* UiRenderer::FontFor(float pixels, bool bold, bool italic, float* bakedScale) const {
    // The two bits form the row of Fonts::faces: 1 for bold, 2 for italic, 3 for both.
    const int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    // Text larger than every baked size uses the biggest one scaled up. The 5% allowance below
    // lets 16.8 px still use the 16 px glyphs, while 17 px (16.15 after the factor) moves on to
    // 32.
    int pick = kBakedCount - 1;
    for (int s = 0; s < kBakedCount; ++s)
        if (kBakedSizes[s] >= pixels * 0.95f) {
            pick = s;
            break;
        }
    if (bakedScale) *bakedScale = pixels / kBakedSizes[pick];
    return fonts_->faces[style][pick];
}

unsigned UiRenderer::SpriteTexture(const std::string& sprite, int* width, int* height) {
    // Sprites are named from the textures folder ("ui/button.png") or from the assets root
    // ("textures/ui/button.png").
    std::string path = sprite;
    // The folder is put in front only when a resource exists there; otherwise the name is used as
    // given, as it is when no world is current.
    if (World::HasCurrent() && sprite.rfind("textures/", 0) != 0 &&
        World::Current().resources().Exists("textures/" + sprite))
        path = "textures/" + sprite;
    auto tex = textures_.TextureForPath(path);
    // Zero means no texture, and the caller's width and height are left as they were. DrawImage
    // then paints a plain shape in the image's colour.
    if (!tex) return 0;
    if (width) *width = tex->width();
    if (height) *height = tex->height();
    return textures_.Name(*tex);
}

void UiRenderer::Render(World& world, int width, int height, float dt,
                        const std::vector<std::string>& overlay) {
    // Cleared before the early return, so a skipped frame reports zeros and not the last frame's
    // counts.
    stats_ = {};
    if (!ok_ || width <= 0 || height <= 0) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    ImGui::NewFrame();
    // Graphics go to the background list and the overlay to the foreground list, which ImGui
    // orders last, so the overlay covers the interface.
    ImDrawList& dl = *ImGui::GetBackgroundDrawList();

    for (const UIOrder::Item& item : UIOrder::Graphics(world)) {
        Graphic& g = *item.graphic;
        if (item.clip.empty()) continue;
        dl.PushClipRect(V(item.clip.min()), V(item.clip.max()), true);
        // Everything written from here on belongs to this graphic, shadows included, and is turned
        // together below. The clip rectangle is not turned, so a needle is still cut along upright
        // edges.
        const int firstVertex = dl.VtxBuffer.Size;
        // Shadows and outlines on the same object draw first, behind the graphic.
        for (Shadow* s : g.gameObject().GetComponents<Shadow>()) {
            if (!s->isActiveAndEnabled()) continue;
            const Vec2 scale = RectTransform::PixelScaleOf(g.gameObject());
            // The effect distance has y upwards, hence the minus: (1, -1) at a scale of 2 becomes
            // 2 px right and 2 px down.
            const Vec2 d(s->effectDistance.x * scale.x, -s->effectDistance.y * scale.y);
            Color c = s->effectColor;
            // Lets a shadow fade with its graphic: 0.5 on a graphic at 0.5 draws at 0.25.
            if (s->useGraphicAlpha) c.a *= g.color.a;
            std::vector<Vec2> offsets = {d};
            // An outline is the shadow drawn four times, once towards each diagonal, so the
            // graphic drawn over it leaves a rim on all sides.
            if (dynamic_cast<Outline*>(s)) offsets = {d, Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)};
            for (const Vec2& o : offsets) DrawGraphic(dl, g, item.rect, c, o);
        }
        // A control tints its target graphic with its state colour.
        Color tint = Color::White();
        // Looks at the graphic's own object and its direct parent, no further. A control that
        // names no target tints only a graphic on its own object; one that names a target tints
        // just that one.
        for (GameObject* owner = &g.gameObject(); owner;
             owner = owner == &g.gameObject() ? owner->ParentObject() : nullptr)
            if (auto* sel = owner->GetComponent<Selectable>();
                sel && sel->enabled() &&
                (sel->targetGraphic.get() == &g || (!sel->targetGraphic && owner == &g.gameObject()))) {
                tint = sel->StateColor();
                break;
            }
        DrawGraphic(dl, g, item.rect, tint, Vec2(0));
        // Laid out upright, then turned as a whole about the pivot (gauge needles).
        if (const float turn = ScreenTurnOf(g.gameObject()); std::abs(turn) > 1e-5f)
            TurnVertices(dl, firstVertex, ScreenPivotOf(g.gameObject(), item.rect), turn);
        dl.PopClipRect();
        stats_.graphics++;
    }
    if (!overlay.empty()) DrawOverlay(*ImGui::GetForegroundDrawList(), overlay);

    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    // Counted from the finished lists, so these totals include the overlay, while the graphics
    // count does not.
    for (int i = 0; i < data->CmdListsCount; ++i) {
        stats_.drawCommands += data->CmdLists[i]->CmdBuffer.Size;
        stats_.vertices += data->CmdLists[i]->VtxBuffer.Size;
    }
    gl_->Render(*data);
    ImGui::SetCurrentContext(previous ? previous : context_);
}

// `tint` multiplies the graphic's colour; a shadow pass passes its own colour instead and a
// non-zero offset.
void UiRenderer::DrawGraphic(ImDrawList& dl, Graphic& g, const Rect& rect, const Color& tint,
                             const Vec2& offset) {
    const bool shadowPass = offset != Vec2(0);
    Rect r(rect.x + offset.x, rect.y + offset.y, rect.width, rect.height);
    // Any other kind of graphic draws nothing here, though Render still counts it.
    if (auto* img = dynamic_cast<Image*>(&g)) {
        Color c = shadowPass ? tint : Multiply(img->color, tint);
        DrawImage(dl, *img, r, c);
    } else if (auto* text = dynamic_cast<Text*>(&g)) {
        DrawText(dl, *text, r, tint, shadowPass);
    }
}

void UiRenderer::DrawImage(ImDrawList& dl, Image& img, const Rect& rectIn, const Color& color) {
    if (color.a <= 0.0f || rectIn.empty()) return;
    int texW = 0, texH = 0;
    unsigned tex = 0;
    // A texture object wins over a sprite name.
    if (img.texture) {
        texW = img.texture->width();
        texH = img.texture->height();
        tex = textures_.Name(*img.texture);
    } else if (!img.sprite.empty()) {
        tex = SpriteTexture(img.sprite, &texW, &texH);
    }
    const ImU32 col = ToU32(color);
    Rect rect = rectIn;
    // Fits the whole picture inside and centres it. A 200x100 texture in a 100x100 rectangle
    // becomes 100x50 with 25 px free above and below. Sliced images are left out because they are
    // meant to stretch.
    if (tex && img.preserveAspect && texW > 0 && texH > 0 && img.type != Image::Type::Sliced) {
        const float aspect = static_cast<float>(texW) / static_cast<float>(texH);
        float w = rect.width, h = rect.width / aspect;
        if (h > rect.height) {
            h = rect.height;
            w = h * aspect;
        }
        rect = Rect(rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h);
    }
    // The list's default texture is the font atlas, so an untextured shape samples its white pixel
    // and shows the plain colour without a texture change.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uvOf = [&](const Vec2& p) -> ImVec2 {
        if (!tex) return white;
        // Texture coordinates follow the position in the full rectangle, so a partly filled image
        // reveals part of the picture and does not squeeze it.
        return ImVec2((p.x - rect.x) / rect.width, (p.y - rect.y) / rect.height);
    };
    // Triangles of a convex polygon, fanned from its first point.
    auto polygon = [&](const std::vector<Vec2>& pts) {
        if (pts.size() < 3) return;
        if (tex) dl.PushTextureID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)));
        const int n = static_cast<int>(pts.size());
        // A fan over n points has n - 2 triangles. The reserved counts must match the writes below
        // exactly, since ImGui hands out raw space in its buffers.
        dl.PrimReserve((n - 2) * 3, n);
        // Read only after PrimReserve, which may start a new vertex offset and set this index back
        // to 0.
        const auto base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
        for (const Vec2& p : pts) dl.PrimWriteVtx(V(p), uvOf(p), col);
        for (int i = 1; i + 1 < n; ++i) {
            dl.PrimWriteIdx(base);
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
            dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
        }
        if (tex) dl.PopTextureID();
    };
    auto quad = [&](const Vec2& mn, const Vec2& mx, const ImVec2& uv0, const ImVec2& uv1) {
        // Nine-slice pieces without width or height end here, such as the edges of an image with
        // no border.
        if (mx.x <= mn.x || mx.y <= mn.y) return;
        if (tex)
            dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), V(mn), V(mx), uv0, uv1,
                        col);
        else
            dl.AddRectFilled(V(mn), V(mx), col);
    };

    const float fill = img.fill();
    if (img.type == Image::Type::Filled) {
        if (fill <= 0.0f) return;
        if (img.fillMethod == Image::FillMethod::Horizontal ||
            img.fillMethod == Image::FillMethod::Vertical) {
            Vec2 mn = rect.min(), mx = rect.max();
            if (img.fillMethod == Image::FillMethod::Horizontal) {
                // Any origin but Right grows from the left. At x 100, width 200 and fill 0.25 that
                // covers 100 to 150, and from the right 250 to 300.
                if (img.fillOrigin == Image::Right)
                    mn.x = mx.x - rect.width * fill;
                else
                    mx.x = mn.x + rect.width * fill;
            } else {
                // Here any origin but Top grows from the bottom, so mn.y moves and mx.y stays.
                if (img.fillOrigin == Image::Top)
                    mx.y = mn.y + rect.height * fill;
                else
                    mn.y = mx.y - rect.height * fill;
            }
            quad(mn, mx, uvOf(mn), uvOf(mx));
            return;
        }
        // Radial: a fan from the centre, from the origin's side round by fill * 360 degrees,
        // clockwise on screen unless asked otherwise (y grows downwards, so clockwise is +).
        const Vec2 c = rect.center();
        const Vec2 half = rect.size() * 0.5f;
        constexpr float kPi = 3.14159265358979f;
        float start = 0;
        // Angle 0 points right and, with y downwards, a positive quarter turn points to the
        // bottom. Every origin not named here starts at the left.
        switch (img.fillOrigin) {
            case Image::Origin360Bottom:
                start = 0.5f * kPi;
                break;
            case Image::Origin360Right:
                start = 0.0f;
                break;
            case Image::Origin360Top:
                start = -0.5f * kPi;
                break;
            default:
                start = kPi;
                break;
        }
        // The sign carries the direction: a clockwise quarter from the top runs from -90 to 0
        // degrees, the upper right.
        const float sweep = 2.0f * kPi * fill * (img.fillClockwise ? 1.0f : -1.0f);
        auto edgePoint = [&](float a) {
            Vec2 d(std::cos(a), std::sin(a));
            // Distance along the ray to the side edge, and on the next line to the top or bottom
            // edge; the nearer one is where it leaves the rectangle. A ray parallel to an edge
            // gets a huge distance, so the other edge decides.
            float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
            float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
            return c + d * std::min(tx, ty);
        };
        std::vector<float> angles = {start};
        // The rectangle's corners inside the sweep keep the outline square.
        const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                       std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
        // atan2 answers within -pi to pi, but a sweep can run beyond that, so each corner is also
        // tried whole turns away. Clockwise by a quarter from the left runs from pi to 1.5 pi; a
        // square's upper left corner, at -0.75 pi, matches as 1.25 pi, halfway along.
        std::vector<float> inside;
        for (float ca : cornerAngles)
            for (int turn = -2; turn <= 2; ++turn) {
                float a = ca + 2.0f * kPi * static_cast<float>(turn);
                float t = (a - start) / sweep;
                if (t > 0.0f && t < 1.0f) inside.push_back(a);
            }
        // Sorted by progress along the sweep and not by angle, because angles fall when the sweep
        // runs counter-clockwise.
        std::sort(inside.begin(), inside.end(),
                  [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
        angles.insert(angles.end(), inside.begin(), inside.end());
        angles.push_back(start + sweep);
        // Fans of at most a quarter turn stay convex.
        for (size_t i = 0; i + 1 < angles.size(); ++i)
            polygon({c, edgePoint(angles[i]), edgePoint(angles[i + 1])});
        return;
    }
    if (img.type == Image::Type::Sliced && tex && texW > 0 && texH > 0) {
        // Nine pieces: the corners keep their size, edges stretch one way, the middle both.
        const Vec2 scale = RectTransform::PixelScaleOf(img.gameObject());
        // The border holds left, bottom, right and top in texture pixels, scaled here to the
        // screen.
        float l = img.border.x * scale.x, b = img.border.y * scale.y, rr = img.border.z * scale.x,
              t = img.border.w * scale.y;
        // Borders too big for the rectangle shrink in proportion: 20 + 20 in a width of 30 become
        // 15 + 15, and the empty middle is skipped. The small floor avoids dividing by zero when
        // there is no border.
        const float sx = std::min(1.0f, rect.width / std::max(l + rr, 1e-3f));
        const float sy = std::min(1.0f, rect.height / std::max(t + b, 1e-3f));
        l *= sx;
        rr *= sx;
        t *= sy;
        b *= sy;
        const float xs[4] = {rect.x, rect.x + l, rect.xMax() - rr, rect.xMax()};
        const float ys[4] = {rect.y, rect.y + t, rect.yMax() - b, rect.yMax()};
        // Taken from the unscaled border, since these are places in the texture: 16 of 64 pixels
        // gives 0, 0.25, 0.75, 1. The v list begins with the top border because rows run from top
        // to bottom.
        const float us[4] = {0, img.border.x / static_cast<float>(texW),
                             1 - img.border.z / static_cast<float>(texW), 1};
        const float vs[4] = {0, img.border.w / static_cast<float>(texH),
                             1 - img.border.y / static_cast<float>(texH), 1};
        for (int yi = 0; yi < 3; ++yi)
            for (int xi = 0; xi < 3; ++xi)
                quad({xs[xi], ys[yi]}, {xs[xi + 1], ys[yi + 1]}, ImVec2(us[xi], vs[yi]),
                     ImVec2(us[xi + 1], vs[yi + 1]));
        return;
    }
    // Reached by simple images, and by sliced ones without a usable texture, which become a plain
    // rectangle.
    quad(rect.min(), rect.max(), ImVec2(0, 0), ImVec2(1, 1));
}

// `tint` multiplies every run's colour (a control's state); in a shadow pass it is the
// shadow's colour and replaces them.
void UiRenderer::DrawText(ImDrawList& dl, Text& text, const Rect& rect, const Color& tint, bool shadowPass) {
    const auto& runs = text.Runs();
    if (runs.empty()) return;
    const float scale = RectTransform::PixelScaleOf(text.gameObject()).y;
    const bool labelItalic =
        text.fontStyle == Text::FontStyle::Italic || text.fontStyle == Text::FontStyle::BoldAndItalic;
    const float basePx = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
    // Line height per pixel of font size: 20 px text at a spacing of 1 takes 23.2 px.
    const float lineFactor = 1.16f * text.lineSpacing;

    // Break the runs into lines: words wrap at the rectangle's width, '\n' always breaks.
    // A fragment is a word with the spaces after it; the spaces do not count towards the
    // width of the line they end.
    std::vector<Line> lines(1);
    float cursor = 0;  // x after the last fragment's spaces
    int charIndex = 0;
    auto newLine = [&] {
        lines.back().endChar = charIndex;
        lines.emplace_back();
        lines.back().firstChar = charIndex;
        cursor = 0;
    };
    for (const TextRun& run : runs) {
        const float px = std::max(1.0f, static_cast<float>(text.RunSize(run)) * scale);
        ImFont* font = FontFor(px, text.RunBold(run), run.italic || labelItalic, nullptr);
        const ImU32 col = ToU32(shadowPass ? tint : Multiply(text.RunColor(run), tint));
        const std::string& s = run.text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                newLine();
                ++i;
                ++charIndex;
                continue;
            }
            // j ends the word and k the spaces after it: "go  on" first gives 0, 2 and 4. A run
            // that begins with spaces gives an empty word, which never causes a wrap.
            size_t j = i;
            while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
            size_t k = j;
            while (k < s.size() && s[k] == ' ') ++k;
            const std::string word = s.substr(i, j - i);
            const std::string all = s.substr(i, k - i);
            const float ww = MeasureWidth(font, px, word);
            const float aw = MeasureWidth(font, px, all);
            // The first fragment of a line is never wrapped, so a word wider than the rectangle
            // runs over its edge and leaves no empty line before it. The half pixel absorbs
            // rounding when the rectangle was sized to its text.
            if (!lines.back().fragments.empty() && !word.empty() && cursor + ww > rect.width + 0.5f)
                newLine();
            Line& line = lines.back();
            Fragment f{font, px, col, all};
            f.x = cursor;
            f.width = aw;
            // The font's ascent belongs to its baked size: 30 at 32 px becomes 15 at 16 px.
            f.ascent = font->Ascent * px / font->FontSize;
            f.firstChar = charIndex;
            line.width = cursor + ww;
            line.height = std::max(line.height, px * lineFactor);
            line.ascent = std::max(line.ascent, f.ascent);
            line.fragments.push_back(std::move(f));
            cursor += aw;
            // Counted in characters and not bytes, to match the caret's index when the line is
            // drawn.
            charIndex += Utf8Length(all);
            i = k;
        }
    }
    lines.back().endChar = charIndex;
    float total = 0;
    for (Line& l : lines) {
        if (l.height == 0) {
            // An empty line still takes the label's line height.
            ImFont* f = FontFor(basePx, false, false, nullptr);
            l.height = basePx * lineFactor;
            l.ascent = f->Ascent * basePx / f->FontSize;
        }
        total += l.height;
    }
    const int a = static_cast<int>(text.alignment);
    // The nine alignments run row by row, so 5 is column 2, row 1: right aligned, in the middle.
    const int column = a % 3, row = a / 3;
    float y = rect.y;
    if (row == 1)
        y = rect.y + (rect.height - total) * 0.5f;
    else if (row == 2)
        y = rect.yMax() - total;

    // The caret of a focused input field that shows its text in this label.
    int caretChar = -1;
    // Shadow passes skip this, so the caret is drawn once. The nearest ancestor field that names
    // this label decides, and only a focused one sets a position.
    if (!shadowPass)
        for (GameObject* owner = &text.gameObject(); owner; owner = owner->ParentObject())
            if (auto* field = owner->GetComponent<InputField>();
                field && field->textComponent.get() == &text) {
                if (field->isFocused()) caretChar = field->caretPosition();
                break;
            }

    for (const Line& l : lines) {
        float x = rect.x;
        if (column == 1)
            x = rect.x + (rect.width - l.width) * 0.5f;
        else if (column == 2)
            x = rect.xMax() - l.width;
        // The difference in ascent lowers smaller text onto the line's shared baseline: 12 beside
        // 20 starts 8 px further down. Whole pixels keep the glyphs crisp.
        for (const Fragment& f : l.fragments)
            dl.AddText(f.font, f.size, ImVec2(std::round(x + f.x), std::round(y + l.ascent - f.ascent)),
                       f.color, f.text.data(), f.text.data() + f.text.size());
        if (caretChar >= l.firstChar && caretChar <= l.endChar) {
            // Stays at the line's start when there are no fragments, so an empty line can show the
            // caret too.
            float cx = x;
            for (const Fragment& f : l.fragments) {
                const int n = Utf8Length(f.text);
                // Takes the first fragment whose end reaches the caret. In "ab cd" caret 4 passes
                // "ab ", which ends at 3, and lands in "cd" after one character.
                if (caretChar <= f.firstChar + n) {
                    const std::string prefix = f.text.substr(0, Utf8Offset(f.text, caretChar - f.firstChar));
                    cx = x + f.x + MeasureWidth(f.font, f.size, prefix);
                    break;
                }
                cx = x + f.x + f.width;
            }
            // Blinks on the real clock, twice a second or so, like a text editor's.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::steady_clock::now().time_since_epoch())
                                .count();
            // Shown for 530 ms, then hidden for 530 ms, whatever the frame rate or game time.
            if ((ms / 530) % 2 == 0) {
                const float w = std::max(1.0f, std::round(basePx * 0.07f));
                dl.AddRectFilled(ImVec2(std::round(cx), y + l.height * 0.1f),
                                 ImVec2(std::round(cx) + w, y + l.height * 0.9f),
                                 ToU32(Multiply(text.color, tint)));
            }
            // An index shared by two lines would match twice; clearing it leaves the caret on the
            // upper one, even while it is blinked off.
            caretChar = -1;
        }
        y += l.height;
    }
}

void UiRenderer::DrawOverlay(ImDrawList& dl, const std::vector<std::string>& lines) {
    float scale = 1;
    ImFont* font = FontFor(16, false, false, &scale);
    const float size = 16;
    float w = 0;
    for (const std::string& l : lines) w = std::max(w, MeasureWidth(font, size, l));
    // The box leaves 6 px beside the text and 4 px above and below: two lines give 38.4, so it
    // spans from 4 to 50.4.
    const float h = static_cast<float>(lines.size()) * size * 1.2f;
    dl.AddRectFilled(ImVec2(4, 4), ImVec2(16 + w, 12 + h), IM_COL32(0, 0, 0, 170), 4.0f);
    float y = 8;
    for (const std::string& l : lines) {
        dl.AddText(font, size, ImVec2(10, y), IM_COL32(255, 255, 255, 255), l.c_str());
        y += size * 1.2f;
    }
}

}  // namespace engine
