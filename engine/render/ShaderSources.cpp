/*
 * Holds the GLSL text for the surface, shadow, sky, post, line and canvas shaders and hands it out
 * by name. The bodies carry no #version line; Desktop and Es each put their own header in front,
 * so one body serves both OpenGL 3.3 and OpenGL ES 3.0. Longer shaders are joined from shared
 * pieces during static initialisation: the sky and tone functions go into the mesh, sky and line
 * fragments, and one head and tail enclose the instanced and the skinned vertex code. All copies
 * the finished strings into a table on its first call, so that call must come after static
 * initialisation, and Body searches that table.
 */
#include "engine/render/ShaderSources.h"

#include <cassert>

namespace engine {

namespace {

// What the scene's surfaces share: the sky's colour along a view direction (fog fades into
// the same colour, so far objects melt into the horizon) and the display transform. Software
// GL shades every pixel with every instruction of these (both sides of each branch), so they
// keep to multiplications: square roots and squares stand in for the powers of a gamma curve.
const char* kSkyAndTone = R"(
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColor;
uniform float uExposure;

vec3 SkyColour(vec3 dir, bool withSun) {
    float up = dir.y;
    vec3 c = up >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(clamp(up, 0.0, 1.0)))
                       : mix(uSkyHorizon, uSkyGround, clamp(-up * 4.0, 0.0, 1.0));
    float s = max(dot(dir, uSunDirection), 0.0);
    // A soft glow round the sun (the twelfth power of the cosine) lightens the sky and the fog
    // towards it.
    float s2 = s * s, s4 = s2 * s2;
    c += uSunColor * (0.25 * s4 * s4 * s4);
    if (withSun) c = mix(c, vec3(1.0, 0.98, 0.9), smoothstep(0.9994, 0.9997, s));
    return c;
}

// Filmic curve on linear light, then back to display values (gamma 2).
vec3 ToneMap(vec3 linear) {
    vec3 x = linear * uExposure;
    vec3 m = clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
    return sqrt(m);
}
vec3 ToLinear(vec3 display) { return display * display; }
)";

// Opens both kMeshVertex and kSkinnedVertex and stops before main, so each can add its own inputs.
// Locations 0 to 2 are taken here, and both continue from 3. A fragment shader that reads one of
// the flat outputs must declare it flat too, as kMeshFragment and kHullFragment do.
const char* kMeshVertexHead = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
uniform float uHull;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
// What is the same over the whole object is not interpolated.
flat out vec4 vColor;
flat out vec4 vParams;
flat out vec4 vOutline;
flat out vec4 vEmissive;
out vec3 vShadow;  // the point in the shadow map: xy where, z depth
out vec2 vPaint;   // the mesh's own UVs, for a paint layer
)";

// Finishes the main that kMeshVertex or kSkinnedVertex began. It relies on world, normalMatrix,
// localNormal and the five inst values being declared there under exactly these names. The normal
// is brought to unit length first, so the hull and shadow offsets are true world distances: uHull
// = 0.002 pushes a vertex out by 0.02 at distance 10 and by 0.1 at distance 50. The push comes
// before vWorld and gl_Position are set, so both use the moved point. For the shadow map, clip
// values from -1 to 1 become 0 to 1, so 0 lands at 0.5.
const char* kMeshVertexTail = R"(
    vec3 n = normalize(normalMatrix * localNormal);
    if (uHull > 0.0) {
        // A hull a fixed fraction of the distance thick reads as the same line width near and far.
        world.xyz += n * uHull * distance(world.xyz, uCameraPosition);
    }
    vWorld = world.xyz;
    vNormal = n;
    vUv = aUv * instUv.zw + instUv.xy;
    vColor = instColor;
    vParams = instParams;
    vOutline = instOutline;
    vEmissive = instEmissive;
    vPaint = aUv;
    // Pushed a little along the normal, so a lit face never shadows itself (acne). The sun's
    // projection is orthographic: no division per pixel.
    vShadow = (uLightViewProjection * vec4(world.xyz + n * 0.04, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProjection * world;
}
)";

// The per-instance inputs follow the field order of SceneRenderer::Instance, with a matrix passed
// as its columns. Together with the head they fill locations 0 to 15, and 16 is the number of
// vertex attributes OpenGL guarantees, so a further value has to be packed into an existing vec4.
// The normal matrix arrives ready made, which saves an inverse per vertex. It differs from the
// model matrix under uneven scale: stretching x by 2 scales the normal's x by 0.5, which keeps it
// at right angles to the surface.
const std::string kMeshVertex = std::string(kMeshVertexHead) + R"(
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iUv;
layout(location = 9) in vec4 iParams;
layout(location = 10) in vec4 iOutline;
layout(location = 11) in vec4 iNormal0;
layout(location = 12) in vec4 iNormal1;
layout(location = 13) in vec4 iNormal2;
layout(location = 14) in vec4 iEmissive;
layout(location = 15) in vec4 iExtra;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    mat3 normalMatrix = mat3(iNormal0.xyz, iNormal1.xyz, iNormal2.xyz);
    vec4 world = model * vec4(aPosition, 1.0);
    vec3 localNormal = aNormal;
    vec4 instColor = iColor, instUv = iUv, instParams = iParams, instOutline = iOutline, instEmissive = iEmissive;
)" + kMeshVertexTail;

// Skinned meshes: one object a draw, its values as uniforms, up to 64 joints.
const std::string kSkinnedVertex = std::string(kMeshVertexHead) + R"(
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uUv;
uniform vec4 uParams;
uniform vec4 uOutline;
uniform vec4 uEmissive;
uniform mat4 uJoints[64];
void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    vec4 world = uModel * (skin * vec4(aPosition, 1.0));
    mat3 normalMatrix = uNormalMatrix * mat3(skin);
    vec3 localNormal = aNormal;
    vec4 instColor = uColor, instUv = uUv, instParams = uParams, instOutline = uOutline, instEmissive = uEmissive;
)" + kMeshVertexTail;

// The surfaces. Three builds of one text: plain colour (most of the station: no texture
// fetch, and no discard, so software GL tests depth before shading), TEXTURED (a texture,
// cut-outs by alpha) and PAINTED (a paint layer over the texture as well).
const std::string kMeshFragment = std::string(kSkyAndTone) + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
flat in vec4 vColor;
flat in vec4 vParams;   // x unlit, y outline rim, z metallic, w roughness
flat in vec4 vOutline;
flat in vec4 vEmissive; // rgb glow, a alpha cut-off (0: none)
in vec3 vShadow;
in vec2 vPaint;
uniform sampler2D uTexture;
uniform sampler2D uPaint;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;  // 0: no shadows
uniform vec2 uShadowTexel;
uniform vec3 uCameraPosition;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec2 uFogRange;
uniform float uFog;
out vec4 fragColor;

float Sunlit() {
    vec3 p = vShadow;
    if (uShadowStrength <= 0.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0)
        return 1.0;
    // Two filtered taps half a texel either way along the diagonal: each compares the four
    // nearest texels and blends the answers, so the edge is soft over about two texels (ten
    // centimetres) with fewer of the texel steps one tap leaves. A further tap costs software GL
    // about a millisecond a frame.
    float bias = 0.0015;
    vec2 off = 0.5 * uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy - off, p.z - bias)) + texture(uShadowMap, vec3(p.xy + off, p.z - bias));
    return mix(1.0, 0.5 * lit, uShadowStrength);
}

void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#ifdef PAINTED
    // Paint lies over the surface's own texture by the mesh's UVs, untouched by its tiling.
    vec4 paint = texture(uPaint, vPaint);
    base.rgb = mix(base.rgb, paint.rgb, paint.a);
#endif
    if (base.a < max(0.004, vEmissive.a)) discard;
#else
    vec4 base = vColor;
#endif
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 colour = base.rgb;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    if (vParams.x < 0.5) {
        vec3 albedo = ToLinear(base.rgb);
        float metallic = vParams.z, roughness = clamp(vParams.w, 0.04, 1.0);
        float diffuse = max(dot(n, uSunDirection), 0.0);
        float sun = diffuse > 0.0 ? Sunlit() : 0.0;
        // Sky light from above, a little bounce from the ground below.
        vec3 ambient = ToLinear(uAmbient) * (1.3 + 0.5 * n.y);
        vec3 h = normalize(uSunDirection + toEye);
        float r2 = roughness * roughness;
        float shininess = clamp(2.0 / (r2 * r2) - 2.0, 1.0, 2048.0);
        float specular = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 25.0;
        vec3 f0 = mix(vec3(0.04), albedo, metallic);
        vec3 lin = albedo * (1.0 - metallic) * (ambient + uLightColor * diffuse * sun) +
                   f0 * uLightColor * specular * diffuse * sun + f0 * ambient * metallic * 0.6 +
                   ToLinear(vEmissive.rgb);
        colour = ToneMap(lin);
        if (uFog > 0.5) {
            float d = distance(vWorld, uCameraPosition);
            float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
            colour = mix(colour, SkyColour(-toEye, false), f);
        }
    }
    if (vParams.y > 0.0) {
        float rim = 1.0 - max(dot(n, toEye), 0.0);
        colour = mix(colour, vOutline.rgb, clamp(0.2 + 0.8 * rim * rim, 0.0, 1.0) * vParams.y);
    }
    fragColor = vec4(colour, base.a);
}
)";
// The define has to stand before the text whose #ifdef lines test it, and kMeshFragment has to be
// defined above, since strings in one source file are initialised in order. This build multiplies
// the texture into the colour and drops pixels whose alpha is below the larger of 0.004 and the
// material's cut-off: with a cut-off of 0.5, alpha 0.4 goes and 0.6 stays. The lighting below that
// is the same in all three builds. There, roughness 0.5 gives a shininess of 2 / 0.0625 - 2 = 30,
// and roughness 1 gives 0, which is raised to 1.
const std::string kMeshTexturedFragment = "#define TEXTURED\n" + kMeshFragment;
// Both defines are needed, because the PAINTED block sits inside the TEXTURED one; PAINTED alone
// would give the plain colour build. Paint changes only the colour: a paint alpha of 0.25 mixes in
// a quarter of the paint, while the alpha of the base still decides what is cut out.
const std::string kMeshPaintedFragment = "#define TEXTURED\n#define PAINTED\n" + kMeshFragment;

// The outline hull: the object pushed out along its normals, back faces in the outline colour.
const char* kHullFragment = R"(
flat in vec4 vOutline;
out vec4 fragColor;
void main() { fragColor = vec4(vOutline.rgb, 1.0); }
)";

// The shadow map: depth only, from the sun.
const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProjection;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

// Repeats the joint blend of kSkinnedVertex, and the two must stay in step or a shadow would come
// away from its body. The joints sit at the same locations, 3 and 4, in both shaders. Joint
// numbers arrive as floats, hence the int() casts, and must be below 64, the size of uJoints. With
// weights 0.75 and 0.25 on two joints moved by 0 and 4 units, the vertex moves by 1.
const char* kDepthSkinnedVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uLightViewProjection;
uniform mat4 uModel;
uniform mat4 uJoints[64];
void main() {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    gl_Position = uLightViewProjection * (uModel * (skin * vec4(aPosition, 1.0)));
}
)";

// The colour is a constant because the depth comes from the rasteriser, not from this code. It
// reads no inputs, so it links with either depth vertex shader. It has no discard either: whatever
// is drawn with it casts the shadow of its whole triangles.
const char* kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A triangle covering the screen, for the sky and the post pass.
const char* kScreenVertex = R"(
out vec2 vScreen;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vScreen = p * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The sky: the screen triangle at the far plane. Points of the far plane are an affine
// function of the screen position, so the view ray is worked out at the three corners and
// interpolated, not unprojected at every pixel.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vRay;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// The interpolated ray varies in length, so it is normalised here: SkyColour reads its y as height
// and its dot product with the sun as a cosine. Passing true adds the sun's disc, solid within
// about 1.4 degrees of the centre and gone at about 2; the fog passes false, so the disc does not
// show through fogged objects. The result skips ToneMap. Fog is likewise mixed in after ToneMap,
// so a fully fogged surface has exactly the colour of the sky behind it, apart from the disc. Tone
// mapping only one of them would make the horizon visible as a seam.
const std::string kSkyFragment = std::string(kSkyAndTone) + R"(
in vec3 vRay;
out vec4 fragColor;
void main() { fragColor = vec4(SkyColour(normalize(vRay), true), 1.0); }
)";

// Edge smoothing on the finished picture (fast approximate anti-aliasing): the direction of
// an edge comes from the luma of the diagonal neighbours, and the pixel is blended with its two
// neighbours along that edge by how strongly the edge runs there (a filtered sample a sixth of
// the edge's span either side, taken by hand). Software GL pays dearly for each filtered
// lookup and shades both sides of every branch, so every read here is a plain texel fetch.
const char* kPostFragment = R"(
uniform sampler2D uScene;
uniform ivec2 uLast;  // the picture's last column and row
out vec4 fragColor;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
vec3 At(ivec2 p) { return texelFetch(uScene, clamp(p, ivec2(0), uLast), 0).rgb; }
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    vec3 m = At(at);
    float lNW = Luma(At(at + ivec2(-1, -1)));
    float lNE = Luma(At(at + ivec2(1, -1)));
    float lSW = Luma(At(at + ivec2(-1, 1)));
    float lSE = Luma(At(at + ivec2(1, 1)));
    float lM = Luma(m);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    // Along the edge, in pixels (up to eight).
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * 0.125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0));
    // The neighbour the edge points at, and how far towards it the sample would lie.
    float longest = max(max(abs(dir.x), abs(dir.y)), 1e-4);
    ivec2 step = ivec2(round(dir / longest));
    float t = min(longest / 6.0, 1.0);
    vec3 a = mix(m, 0.5 * (At(at + step) + At(at - step)), t);
    // Flat areas keep their pixel; so does an edge whose blend would leave the local range.
    float lA = Luma(a);
    bool edge = lMax - lMin >= max(0.03, lMax * 0.125) && lA >= lMin && lA <= lMax;
    fragColor = vec4(edge ? a : m, 1.0);
}
)";

// There is no model matrix: positions must arrive in world space, with a strip's corners already
// turned to the camera. The three inputs follow the field order of SceneRenderer::LineVertex.
// Colour is interpolated here, unlike on meshes, so a line can fade along its length.
const char* kLineVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const std::string kLineFragment = std::string(kSkyAndTone) + R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uCameraPosition;
uniform vec2 uFogRange;
uniform float uFog;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (c.a < 0.004) discard;
    if (uFog > 0.5) {
        float d = distance(vWorld, uCameraPosition);
        float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
        c.rgb = mix(c.rgb, SkyColour(normalize(vWorld - uCameraPosition), false), f);
    }
    fragColor = c;
}
)";

// Positions are flat and in whatever units uProjection maps to the screen. Every vertex gets z =
// 0, so with a plain 2D projection overlapping shapes share one depth and have to be stacked by
// drawing order.
const char* kCanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* kCanvasFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

const std::vector<ShaderSources::Source>& ShaderSources::All() {
    // Built once, on the first call, and not changed afterwards, so references into it stay valid
    // until the program ends. Names must be unique, because Body returns the first match. Shaders
    // linked together have to agree on the names and types they pass: the outputs of mesh.vert and
    // skinned.vert fit the three mesh fragments and hull.frag.
    static const std::vector<Source> all = {
        {"mesh.vert", Stage::Vertex, kMeshVertex},
        {"skinned.vert", Stage::Vertex, kSkinnedVertex},
        {"mesh.frag", Stage::Fragment, kMeshFragment},
        {"meshTextured.frag", Stage::Fragment, kMeshTexturedFragment},
        {"meshPainted.frag", Stage::Fragment, kMeshPaintedFragment},
        {"hull.frag", Stage::Fragment, kHullFragment},
        {"depth.vert", Stage::Vertex, kDepthVertex},
        {"depthSkinned.vert", Stage::Vertex, kDepthSkinnedVertex},
        {"depth.frag", Stage::Fragment, kDepthFragment},
        {"screen.vert", Stage::Vertex, kScreenVertex},
        {"sky.vert", Stage::Vertex, kSkyVertex},
        {"sky.frag", Stage::Fragment, kSkyFragment},
        {"post.frag", Stage::Fragment, kPostFragment},
        {"line.vert", Stage::Vertex, kLineVertex},
        {"line.frag", Stage::Fragment, kLineFragment},
        {"canvas.vert", Stage::Vertex, kCanvasVertex},
        {"canvas.frag", Stage::Fragment, kCanvasFragment},
    };
    return all;
}

const std::string& ShaderSources::Body(const std::string& name) {
    for (const Source& s : All())
        if (s.name == name) return s.body;
    // The text after && only serves to appear in the assertion message. With NDEBUG defined the
    // check disappears and an empty body is returned, which leaves a shader without a main, so it
    // cannot be linked into a program.
    assert(false && "no shader of that name");
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return none;
}

std::string ShaderSources::Desktop(const std::string& name) {
    // GLSL wants #version ahead of everything but comments and blank space, so it is added here
    // and not in the bodies, some of which begin with a #define.
    return "#version 330 core\n" + Body(name);
}

std::string ShaderSources::Es(const std::string& name) {
    // GLSL ES gives fragment shaders no default precision for float, and sampler2DShadow has none
    // in either stage, so both must be set before the body declares anything. ES also does not
    // convert int to float by itself, so the bodies have to write 1.0 and not 1 where a float is
    // meant.
    return "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp "
           "sampler2DShadow;\n" +
           Body(name);
}

}  // namespace engine
