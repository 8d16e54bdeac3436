#pragma once
#include <vector>

#include "desktop/GlProgram.h"
#include "engine/Matrix4x4.h"
#include "engine/RenderList.h"
#include "engine/Vector4.h"

class Camera;

// Draws the engine's render list through the main camera: unit meshes of the primitive shapes, one
// directional light, and the world bend of the global "_curveAmount". GL thread (the main thread).
class SceneRenderer {
public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Init();
    // Draws into the current viewport of the given aspect; nothing without a camera.
    void Draw(const Camera* camera, float aspect);
    // This frame's world lines, over the scene drawn before.
    void DrawLines(const Camera* camera, float aspect);

    // What the Draws since the last ResetStats handed the GL: passes (cameras drawn), draw calls and
    // triangles.
    struct Stats {
        int passes = 0;
        int drawCalls = 0;
        long long triangles = 0;
    };
    const Stats& Drawn() const { return stats; }
    void ResetStats() { stats = {}; }

private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
    };
    void Upload(Mesh& mesh, const std::vector<float>& vertices, const std::vector<unsigned>& indices);

    static float EyeDistance(const RenderItem& item, Vector3 eye);
    // Drops what lies wholly outside the view (the world bend included).
    static void Cull(const Matrix4x4& view, const Matrix4x4& projection, Vector4 curve, std::vector<RenderItem>& list);
    static void ViewAndProjection(const Camera* camera, float aspect, Matrix4x4& view, Matrix4x4& projection);

    GlProgram program;
    GlProgram lineProgram;
    GLuint lineVao = 0, lineVbo = 0;
    GLint uLineView = -1, uLineProjection = -1;
    std::vector<float> lineVertices;
    Mesh meshes[6];  // by PrimitiveShape
    std::vector<RenderItem> items;
    Stats stats;
    GLint uModel = -1, uNormal = -1, uView = -1, uProjection = -1, uColor = -1, uCurve = -1, uLight = -1;
};
