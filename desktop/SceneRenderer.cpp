/*
 * Draws a camera's primitive shapes and the world's line segments with OpenGL. Init builds the two
 * programs, uploads one unit-sized mesh for each shape and must succeed before anything is drawn.
 * Draw collects the camera's items into a reused list, culls it, sorts it and draws opaque shapes
 * before see-through ones. DrawLines uses the same view and projection with its own program and a
 * buffer refilled on each call. When they draw, both leave depth testing off and blending on for
 * whatever is drawn next.
 */
#include "desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Shader.h"
#include "engine/Transform.h"
#include "engine/WorldLines.h"

namespace {
constexpr float Pi = 3.14159265f;

// The bend grows with the square of the distance in front of the camera; the factor is per unit².
const char* VertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 view;
uniform mat4 projection;
uniform vec4 curve;
uniform vec4 color;
uniform vec3 lightDirection;
out vec4 shaded;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vec4 eye = view * world;
    float depth = max(-eye.z, 0.0);
    eye.xy += curve.xy * depth * depth * 0.001;
    // Lit per vertex: the shapes are smooth and small enough on screen, and a fragment costs little.
    float diffuse = abs(dot(normalize(normalMatrix * normal), -normalize(lightDirection)));
    shaded = vec4(color.rgb * (0.45 + 0.55 * diffuse), color.a);
    gl_Position = projection * eye;
}
)";
const char* FragmentSource = R"(#version 330 core
in vec4 shaded;
out vec4 fragColor;
void main() { fragColor = shaded; }
)";

// Segment ends are already world positions, so there is no model matrix here, and each vertex
// carries its own colour.
const char* LineVertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec4 vertexColor;
uniform mat4 view;
uniform mat4 projection;
out vec4 lineColor;
void main() {
    lineColor = vertexColor;
    gl_Position = projection * view * vec4(position, 1.0);
}
)";
const char* LineFragmentSource = R"(#version 330 core
in vec4 lineColor;
out vec4 fragColor;
void main() { fragColor = lineColor; }
)";

using Vertices = std::vector<float>;
using Indices = std::vector<unsigned>;

// Six floats a vertex, position then normal: Upload's stride and the divisions by 6 that find a
// base index depend on this layout.
void Push(Vertices& v, float x, float y, float z, float nx, float ny, float nz) {
    v.insert(v.end(), {x, y, z, nx, ny, nz});
}

// Each face has four vertices of its own, 24 in all, since corners shared between faces would need
// one normal for three directions.
void Box(Vertices& v, Indices& idx) {
    const float n[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& f : n) {
        // Two axes across the face.
        float u[3] = {f[1] != 0 || f[2] != 0 ? 1.0f : 0.0f, f[0] != 0 ? 1.0f : 0.0f, 0};
        // The cross product of the normal and the first axis, so the two axes and the normal are
        // perpendicular: for the face (1, 0, 0), u is (0, 1, 0) and w is (0, 0, 1).
        float w[3] = {f[1] * u[2] - f[2] * u[1], f[2] * u[0] - f[0] * u[2], f[0] * u[1] - f[1] * u[0]};
        unsigned base = static_cast<unsigned>(v.size() / 6);
        for (int c = 0; c < 4; ++c) {
            // Corners go round the face: (-, -), (+, -), (+, +), (-, +). The two triangles below
            // can therefore share the diagonal from the first corner to the third.
            float a = (c == 1 || c == 2) ? 0.5f : -0.5f, b = c >= 2 ? 0.5f : -0.5f;
            Push(v, f[0] * 0.5f + u[0] * a + w[0] * b, f[1] * 0.5f + u[1] * a + w[1] * b, f[2] * 0.5f + u[2] * a + w[2] * b,
                 f[0], f[1], f[2]);
        }
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// A surface of revolution about y: profile points (radius, y, normal radius, normal y).
void Lathe(Vertices& v, Indices& idx, const std::vector<std::array<float, 4>>& profile, int sides) {
    // Indices start after what the mesh already holds, which lets several calls build one mesh, as
    // the cylinder does.
    unsigned base = static_cast<unsigned>(v.size() / 6);
    for (const auto& p : profile) {
        // One vertex more than there are sides: the last repeats the first's position, so the
        // strip closes without wrapping indices.
        for (int s = 0; s <= sides; ++s) {
            float a = 2 * Pi * s / sides, c = std::cos(a), sn = std::sin(a);
            Push(v, p[0] * c, p[1], p[0] * sn, p[2] * c, p[3], p[2] * sn);
        }
    }
    const unsigned ring = static_cast<unsigned>(sides + 1);
    // Adding 1 to r, rather than taking 1 from the unsigned size, keeps an empty profile from
    // wrapping round to a huge count.
    for (unsigned r = 0; r + 1 < profile.size(); ++r) {
        for (unsigned s = 0; s < static_cast<unsigned>(sides); ++s) {
            // a lies on this ring and b straight across on the next. Twelve profile points with 12
            // sides give 11 * 12 * 2 = 264 triangles.
            unsigned a = base + r * ring + s, b = a + ring;
            idx.insert(idx.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    }
}

// Rings of an ellipsoid cap from its equator (y0) to its pole (y0 + height), radius 0.5.
void Cap(std::vector<std::array<float, 4>>& profile, float y0, float height, int rings, bool up) {
    // The lower cap runs from pole to equator and the upper from equator to pole, so a lower cap
    // followed by an upper one forms a single profile from bottom to top.
    for (int i = 0; i <= rings; ++i) {
        float t = (up ? i : rings - i) * (Pi / 2) / rings;
        float r = 0.5f * std::cos(t), y = y0 + (up ? 1.0f : -1.0f) * height * std::sin(t);
        profile.push_back({r, y, std::cos(t), (up ? 1.0f : -1.0f) * std::sin(t)});
    }
}
}  // namespace

SceneRenderer::~SceneRenderer() {
    for (Mesh& m : meshes) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
    }
    if (lineVao) glDeleteVertexArrays(1, &lineVao);
    if (lineVbo) glDeleteBuffers(1, &lineVbo);
}

// The vertex array records the attribute pointers and the index buffer, so both are set while it
// is bound, and Draw needs to bind only the array.
void SceneRenderer::Upload(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices) {
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh.ibo);
    // This binding is stored in the vertex array; unbinding the index buffer before the array
    // would remove it from there.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    mesh.count = static_cast<GLsizei>(indices.size());
}

bool SceneRenderer::Init() {
    if (!program.Build(VertexSource, FragmentSource, "scene")) return false;
    if (!lineProgram.Build(LineVertexSource, LineFragmentSource, "lines")) return false;
    uLineView = lineProgram.Uniform("view");
    uLineProjection = lineProgram.Uniform("projection");
    glGenVertexArrays(1, &lineVao);
    glBindVertexArray(lineVao);
    glGenBuffers(1, &lineVbo);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glEnableVertexAttribArray(0);
    // Seven floats a vertex, three of position and four of colour. The pointer remembers lineVbo,
    // so DrawLines can put new data in that buffer without describing it again.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    uModel = program.Uniform("model");
    uNormal = program.Uniform("normalMatrix");
    uView = program.Uniform("view");
    uProjection = program.Uniform("projection");
    uColor = program.Uniform("color");
    uCurve = program.Uniform("curve");
    uLight = program.Uniform("lightDirection");

    // Few sides: a shape covers a small part of a portrait screen.
    constexpr int Sides = 12;
    {
        Vertices v;
        Indices i;
        Box(v, i);
        Upload(meshes[static_cast<int>(PrimitiveShape::Box)], v, i);
    }
    {
        std::vector<std::array<float, 4>> profile;
        // Both caps have their equator at y = 0, so the band between them has no height and the
        // halves meet.
        Cap(profile, 0.0f, 0.5f, 5, false);
        Cap(profile, 0.0f, 0.5f, 5, true);
        Vertices v;
        Indices i;
        Lathe(v, i, profile, Sides);
        Upload(meshes[static_cast<int>(PrimitiveShape::Sphere)], v, i);
    }
    {
        // A body from -0.25 to 0.25 and caps of a quarter of the height, filling the unit box.
        std::vector<std::array<float, 4>> profile;
        // The two equators lie at -0.25 and 0.25, and Lathe's band between them becomes the
        // straight body.
        Cap(profile, -0.25f, 0.25f, 4, false);
        Cap(profile, 0.25f, 0.25f, 4, true);
        Vertices v;
        Indices i;
        Lathe(v, i, profile, Sides);
        Upload(meshes[static_cast<int>(PrimitiveShape::Capsule)], v, i);
    }
    {
        Vertices v;
        Indices i;
        // Flat discs (rugs, tables) show their rim: a few more sides than the round figures.
        constexpr int DiscSides = 16;
        // Bottom, side and top are separate surfaces, so each rim is stored twice with different
        // normals and the edge looks sharp rather than rounded.
        Lathe(v, i, {{0, -0.5f, 0, -1}, {0.5f, -0.5f, 0, -1}}, DiscSides);
        Lathe(v, i, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, DiscSides);
        Lathe(v, i, {{0.5f, 0.5f, 0, 1}, {0, 0.5f, 0, 1}}, DiscSides);
        Upload(meshes[static_cast<int>(PrimitiveShape::Cylinder)], v, i);
    }
    {
        Vertices v;
        // A single sheet facing up; it shows from below too, because Draw turns face culling off
        // and the shader takes the absolute value of the lighting term.
        Push(v, -0.5f, 0, -0.5f, 0, 1, 0);
        Push(v, 0.5f, 0, -0.5f, 0, 1, 0);
        Push(v, 0.5f, 0, 0.5f, 0, 1, 0);
        Push(v, -0.5f, 0, 0.5f, 0, 1, 0);
        Upload(meshes[static_cast<int>(PrimitiveShape::Plane)], v, {0, 1, 2, 0, 2, 3});
    }
    return true;
}

void SceneRenderer::ViewAndProjection(const Camera* camera, float aspect, Matrix4x4& view, Matrix4x4& projection) {
    const Transform& t = camera->gameObject().GetTransform();
    // The engine looks down +z; GL's eye space looks down -z, so z flips after the inverse pose.
    Matrix4x4 flip;
    flip.m[2][2] = -1.0f;
    view = flip * Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::one()).AffineInverse();
    // The field of view is in degrees and vertical; Pi / 360 turns it into half the angle in
    // radians. 60 degrees give 1 / tan(30°), about 1.732.
    const float f = 1.0f / std::tan(camera->fieldOfView * Pi / 360.0f);
    const float n = camera->nearClipPlane, fa = camera->farClipPlane;
    projection = Matrix4x4();
    if (camera->orthographic) {
        // A floor above zero keeps the divisions below finite.
        const float size = std::max(camera->orthographicSize, 1e-4f);
        projection.m[0][0] = 1.0f / (size * aspect);
        projection.m[1][1] = 1.0f / size;
        // Depth maps linearly to -1 at the near plane and 1 at the far one: with n = 1 and fa = 11
        // the terms are -0.2 and -1.2, so z = -1 gives -1 and z = -11 gives 1.
        projection.m[2][2] = 2.0f / (n - fa);
        projection.m[2][3] = (fa + n) / (n - fa);
    } else {
        projection.m[0][0] = f / aspect;
        projection.m[1][1] = f;
        projection.m[2][2] = (fa + n) / (n - fa);
        projection.m[2][3] = 2 * fa * n / (n - fa);
        // Makes w the distance in front of the eye, so that the division by w shrinks what is far
        // away.
        projection.m[3][2] = -1.0f;
        // Cull tells the two kinds of projection apart by this element, which is zero just for
        // perspective.
        projection.m[3][3] = 0.0f;
    }
}

void SceneRenderer::Draw(const Camera* camera, float aspect) {
    if (!camera || !program.id()) return;
    RenderList::Collect(camera, items);
    const Transform& t = camera->gameObject().GetTransform();
    Matrix4x4 view, projection;
    ViewAndProjection(camera, aspect, view, projection);

    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // Blending is still off for the opaque shapes; the function is set now for the see-through
    // ones.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program.id());
    // Matrix4x4 is row-major (m[row][column]): GL transposes on upload.
    glUniformMatrix4fv(uView, 1, GL_TRUE, &view.m[0][0]);
    glUniformMatrix4fv(uProjection, 1, GL_TRUE, &projection.m[0][0]);
    const Vector4 curve = Shader::GetGlobalVector("_curveAmount");
    glUniform4f(uCurve, curve.x, curve.y, curve.z, curve.w);
    glUniform3f(uLight, -0.35f, -0.85f, 0.4f);
    // See-through shapes last, back to front, testing depth without writing it; the opaque ones
    // first, near to far, so the depth test rejects what they hide before it is shaded.
    const Vector3 eye = t.GetPosition();
    // Has to come before the sort: the index returned below counts positions in the culled list,
    // and removing items later would shift it.
    Cull(view, projection, curve, items);
    const std::size_t firstSeeThrough = RenderList::SortForDrawing(items, eye);
    std::stable_sort(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(firstSeeThrough),
                     [eye](const RenderItem& a, const RenderItem& b) { return EyeDistance(a, eye) < EyeDistance(b, eye); });
    ++stats.passes;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The switch happens once, at the first see-through item; when the index equals the list's
        // size, the loop ends without it.
        if (i == firstSeeThrough) {
            glDepthMask(GL_FALSE);
            glEnable(GL_BLEND);
        }
        const RenderItem& item = items[i];
        const Mesh& mesh = meshes[static_cast<int>(item.shape)];
        if (!mesh.count) continue;
        // The normals' matrix, the inverse transpose of the model's rotation and scale: GL reads
        // the inverse's rows as columns.
        const Matrix4x4 inverse = item.world.AffineInverse();
        const float normal[9] = {inverse.m[0][0], inverse.m[0][1], inverse.m[0][2], inverse.m[1][0], inverse.m[1][1],
                                 inverse.m[1][2], inverse.m[2][0], inverse.m[2][1], inverse.m[2][2]};
        // The model matrix and the colour change with each item, while view, projection, bend and
        // light were set once for the pass.
        glUniformMatrix4fv(uModel, 1, GL_TRUE, &item.world.m[0][0]);
        glUniformMatrix3fv(uNormal, 1, GL_FALSE, normal);
        glUniform4f(uColor, item.color.r, item.color.g, item.color.b, item.color.a);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += mesh.count / 3;
    }
    glBindVertexArray(0);
    // glClear obeys the depth mask, so leaving it off would keep the next pass from clearing its
    // depth buffer.
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
}

// The squared distance orders items as the distance would, without a square root. It is measured
// to the item's origin, the fourth column of its matrix, not to its nearest surface.
float SceneRenderer::EyeDistance(const RenderItem& item, Vector3 eye) {
    const Vector3 at{item.world.m[0][3], item.world.m[1][3], item.world.m[2][3]};
    return (at - eye).SqrMagnitude();
}

// Drops items whose bounding ball lies wholly outside the view. The test is cautious: a shape just
// outside may stay, which costs a draw call but changes no pixel.
void SceneRenderer::Cull(const Matrix4x4& view, const Matrix4x4& projection, Vector4 curve, std::vector<RenderItem>& list) {
    // Each unit shape lies in the ball of half its box's three axes put end to end about its centre;
    // the ball goes through the view and the bend as its centre does, grown by how far the bend can
    // move its edge.
    const bool orthographic = projection.m[3][3] != 0.0f;
    const float px = projection.m[0][0], py = projection.m[1][1];
    // Recovers the near plane from the matrix, and the next line the far one: with n = 1 and fa =
    // 11 the elements are -1.2 and -2.2, giving -2.2 / -2.2 = 1 and -2.2 / -0.2 = 11.
    const float near = orthographic ? 0.0f : projection.m[2][3] / (projection.m[2][2] - 1.0f);
    const float far = orthographic ? 0.0f : projection.m[2][3] / (projection.m[2][2] + 1.0f);
    // The 0.001 here and in the lines that bend the centre must match the vertex shader, or shapes
    // vanish while still on screen.
    const float bend = std::sqrt(curve.x * curve.x + curve.y * curve.y) * 0.001f;
    auto outside = [&](const RenderItem& item) {
        const Matrix4x4& w = item.world;
        float r = 0.0f;
        // Adds half the length of each column, the item's scaled axes. An unscaled shape gets 1.5,
        // more than the 0.87 to a cube's corner, and the sum still holds when the axes are skewed.
        for (int c = 0; c < 3; ++c) r += 0.5f * std::sqrt(w.m[0][c] * w.m[0][c] + w.m[1][c] * w.m[1][c] + w.m[2][c] * w.m[2][c]);
        const Vector3 at{w.m[0][3], w.m[1][3], w.m[2][3]};
        float x = view.m[0][0] * at.x + view.m[0][1] * at.y + view.m[0][2] * at.z + view.m[0][3];
        float y = view.m[1][0] * at.x + view.m[1][1] * at.y + view.m[1][2] * at.z + view.m[1][3];
        const float z = view.m[2][0] * at.x + view.m[2][1] * at.y + view.m[2][2] * at.z + view.m[2][3];
        const float depth = std::max(-z, 0.0f);
        x += curve.x * depth * depth * 0.001f;
        y += curve.y * depth * depth * 0.001f;
        // The bend grows with depth squared, so the ball's far edge moves further than its centre
        // by (depth + r)² - depth². At depth 10 with r = 1 that is 121 - 100 = 21, times the bend
        // factor.
        const float reach = r + bend * (2.0f * depth * r + r * r);
        if (orthographic) {
            // Solves the depth mapping for -1 and 1 to find the planes' z values; the min and max
            // below make their order irrelevant.
            const float zMin = (-1.0f - projection.m[2][3]) / projection.m[2][2];
            const float zMax = (1.0f - projection.m[2][3]) / projection.m[2][2];
            return std::abs(x) - 1.0f / px > reach || std::abs(y) - 1.0f / py > reach ||
                   z - std::max(zMin, zMax) > r || std::min(zMin, zMax) - z > r;
        }
        // The bend moves x and y alone, so depth is compared using r rather than the larger reach.
        // Without a sensible pair of planes this test is skipped and the sides decide.
        if (near > 0.0f && far > near && (-z + r < near || -z - r > far)) return true;
        // Side planes through the eye: |x| = depth / px, |y| = depth / py.
        const float tx = 1.0f / px, ty = 1.0f / py;
        // Dividing by the square root turns the offset at this depth into a distance perpendicular
        // to the side plane: with tx = 1, x = 10 and a depth of 5 it is 5 / 1.414, about 3.54.
        return (std::abs(x) - -z * tx) / std::sqrt(1.0f + tx * tx) > reach ||
               (std::abs(y) - -z * ty) / std::sqrt(1.0f + ty * ty) > reach;
    };
    list.erase(std::remove_if(list.begin(), list.end(), outside), list.end());
}

// Depth is tested against what the target already holds, so shapes hide the lines behind them when
// Draw has run first.
void SceneRenderer::DrawLines(const Camera* camera, float aspect) {
    const std::vector<WorldLines::Segment>& segments = WorldLines::Segments();
    // With nothing to draw it returns before touching any GL state.
    if (!camera || !lineProgram.id() || segments.empty()) return;
    Matrix4x4 view, projection;
    ViewAndProjection(camera, aspect, view, projection);
    // Clearing keeps the vector's capacity, so steady line counts need no new allocation.
    lineVertices.clear();
    for (const WorldLines::Segment& s : segments) {
        for (const Vector3& p : {s.from, s.to}) {
            lineVertices.insert(lineVertices.end(), {p.x, p.y, p.z, s.color.r, s.color.g, s.color.b, s.color.a});
        }
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(lineProgram.id());
    glUniformMatrix4fv(uLineView, 1, GL_TRUE, &view.m[0][0]);
    glUniformMatrix4fv(uLineProjection, 1, GL_TRUE, &projection.m[0][0]);
    glBindVertexArray(lineVao);
    // The vertex array does not restore this binding, and glBufferData writes to whichever buffer
    // is bound.
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(float)), lineVertices.data(),
                 GL_STREAM_DRAW);
    // Two vertices a segment at seven floats each: 3 segments make 42 floats and 6 vertices.
    glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices.size() / 7));
    glBindVertexArray(0);
    glDisable(GL_DEPTH_TEST);
}
