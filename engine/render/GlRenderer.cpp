/*
 * Draws one frame of the engine's scene and UI into an offscreen OpenGL framebuffer, which can
 * then be blitted to the window, read back as a texture or saved as a PNG. Render first matches
 * the framebuffer to the screen size, then runs DrawScene (opaque meshes at once, then sorted
 * transparent meshes and sprites), then DrawUi on top. Sprites, images and text are queued as
 * triangles in one shared vertex list, grouped into batches by texture, and reach the GPU when
 * FlushQuads runs with the matrix that fits them. Meshes, textures and glyph atlases are uploaded
 * on first use and kept in caches keyed by instance ID or pixel size. GL state carries over from
 * one step to the next, so the order of calls matters, and the context the functions were loaded
 * for must be current throughout, destruction included.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/FileWriter.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/IPoseProvider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Attribute locations 0 and 1 must match the vertex layout MeshFor sets up. The normal is turned
// by the model's normal matrix only, so lighting happens in world space and does not change as the
// camera moves.
constexpr const char* kMeshVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// The normal is normalised again per fragment because scaling and interpolation change its length.
// Emission is added after lighting, so it shows on unlit faces and on faces turned from the light.
// A face at a right angle to the light or beyond it gets lambert 0 and keeps only the ambient
// share.
constexpr const char* kMeshFragmentShader = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
    vec3 color = uColor.rgb;
    if (uUnlit == 0) {
        float lambert = max(dot(normalize(vNormal), uToLight), 0.0);
        color *= uAmbient + uLightColor * lambert;
    }
    fragColor = vec4(color + uEmission, uColor.a);
}
)";

// Locations 0, 1 and 2 match the attribute pointers the constructor sets for QuadVertex. There is
// no model matrix: positions arrive already transformed, which is what lets quads of different
// objects share one draw call.
constexpr const char* kQuadVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// One shader serves three kinds of quad. A sprite is tinted by the vertex colour, an image without
// a sprite samples the white texture and so shows the plain colour, and a glyph atlas reads as
// white with coverage in alpha through its swizzle.
constexpr const char* kQuadFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Opened when the first text is drawn, not at start-up; if that fails, text is left out and the
// rest of the frame is still drawn.
constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Ambient and diffuse add up to 1, so a face turned straight to the light shows its material's own
// colour and a face turned away shows 0.4 of it.
constexpr float kAmbient = 0.4f;
constexpr float kDiffuse = 0.6f;
// Counted in rendered frames, not in time: at 60 frames a second the caches are swept every two
// seconds.
constexpr int kPurgeInterval = 120;

// One corner of a queued triangle, uploaded to the vertex buffer byte for byte. The position is in
// world space for sprites and in screen pixels for UI. A change to the fields must be matched by
// the attribute pointers in the constructor, which give the component counts and offsets.
struct QuadVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
};

// Determinant of the upper 3x3, expanded along the first row. DrawMeshSlot uses only its sign: a
// matrix that mirrors an odd number of axes gives a negative result, and mirroring reverses the
// winding of triangles on screen.
float Determinant3(const Matrix4x4& m) {
    return m(0, 0) * (m(1, 1) * m(2, 2) - m(1, 2) * m(2, 1)) -
           m(0, 1) * (m(1, 0) * m(2, 2) - m(1, 2) * m(2, 0)) +
           m(0, 2) * (m(1, 0) * m(2, 1) - m(1, 1) * m(2, 0));
}

// Inverse transpose of the upper 3x3, column-major, for normals.
void NormalMatrix(const Matrix4x4& m, float out[9]) {
    // The nine values are read by row, so a, b, c is the first row; translation in the fourth
    // column does not affect directions.
    const float a = m(0, 0), b = m(0, 1), c = m(0, 2);
    const float d = m(1, 0), e = m(1, 1), f = m(1, 2);
    const float g = m(2, 0), h = m(2, 1), i = m(2, 2);
    const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    // A model flattened along an axis has no inverse. The factor 0 then gives a zero matrix in
    // place of a division by zero.
    const float s = std::abs(det) > 1e-20f ? 1.0f / det : 0.0f;
    // The cofactor matrix equals the inverse transpose times the determinant.
    const float cof[3][3] = {{(e * i - f * h), -(d * i - f * g), (d * h - e * g)},
                             {-(b * i - c * h), (a * i - c * g), -(a * h - b * g)},
                             {(b * f - c * e), -(a * f - c * d), (a * e - b * d)}};
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < 3; ++row) {
            // GL expects columns one after another: row 2 of column 1 goes to out[5].
            out[col * 3 + row] = cof[row][col] * s;
        }
    }
}

// Whether a local box lies wholly outside one plane of the clip volume of `clip` (culling
// matrix x model matrix).
bool OutsideClip(const Matrix4x4& clip, const Bounds& bounds) {
    const Vector3 lo = bounds.Min();
    const Vector3 hi = bounds.Max();
    // One bit per clip plane. A bit survives the loop only if every corner so far lies beyond that
    // plane.
    unsigned all = 0x3F;
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the corner: i = 5 (binary 101) takes hi.x, lo.y and hi.z.
        const Vector4 p = clip * Vector4((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y,
                                         (i & 4) ? hi.z : lo.z, 1.0f);
        unsigned code = 0;
        code |= p.x < -p.w ? 0x01u : 0u;
        code |= p.x > p.w ? 0x02u : 0u;
        code |= p.y < -p.w ? 0x04u : 0u;
        code |= p.y > p.w ? 0x08u : 0u;
        code |= p.z < -p.w ? 0x10u : 0u;
        code |= p.z > p.w ? 0x20u : 0u;
        // With an identity matrix, a box spanning x = 2..3 sets 0x02 at all eight corners, so the
        // bit stays and the box is culled. For a box spanning 0..3 around y = z = 0, the first
        // corner already gives no 0x02, so no plane can exclude it.
        all &= code;
        if (all == 0) {
            return false;
        }
    }
    // A true result is certain, a false one is not: a large box near a corner of the volume can
    // miss it without lying wholly beyond a single plane. Such a box is merely drawn in vain.
    return true;
}

}  // namespace

// Everything the renderer holds on the GPU, plus the scratch lists of a frame. A GL name of 0
// means the object has not been made, which lets the destructor run after a constructor that
// stopped halfway.
struct GlRenderer::State {
    GlFunctions gl;
    // Borrowed, not owned; null means meshes are drawn at their transforms without an extra pose.
    IPoseProvider* poseProvider = nullptr;

    // Size of the offscreen frame, not of the window. MakeFramebuffer sets both together with the
    // buffers and keeps them at 1 or more.
    int width = 0;
    int height = 0;
    GLuint framebuffer = 0;
    GLuint colorBuffer = 0;
    GLuint depthBuffer = 0;

    GLuint meshProgram = 0;
    // GL ignores a write to location -1, so a uniform the driver dropped as unused does no harm.
    GLint uModelViewProjection = -1;
    GLint uNormalMatrix = -1;
    GLint uColor = -1;
    GLint uEmission = -1;
    GLint uUnlit = -1;
    GLint uToLight = -1;
    GLint uLightColor = -1;
    GLint uAmbient = -1;

    GLuint quadProgram = 0;
    GLint uViewProjection = -1;
    GLint uTexture = -1;
    GLuint quadVao = 0;
    GLuint quadVbo = 0;
    std::size_t quadCapacity = 0;  // vertices

    GLuint whiteTexture = 0;

    // A mesh's GPU copy: one interleaved vertex buffer, one index buffer and the vertex array that
    // ties them together. The Ref does more than point: Purge tests it to learn that the mesh is
    // gone.
    struct MeshEntry {
        Ref<Mesh> mesh;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ebo = 0;
    };
    std::unordered_map<int, MeshEntry> meshes;
    // Held weakly, so the cache does not keep a texture alive; Purge deletes the GL name once the
    // last outside owner has let go.
    struct TextureEntry {
        std::weak_ptr<Texture2D> texture;
        GLuint name = 0;
    };
    std::unordered_map<int, TextureEntry> textures;
    int framesSincePurge = 0;

    std::unique_ptr<Font> font;
    // Remembers a failed load, so that the file is not tried again and the error not logged again
    // for each text of each frame.
    bool fontFailed = false;
    // The atlas version last uploaded. AtlasFor compares it with the font's to decide whether the
    // pixels must be sent again.
    struct AtlasTexture {
        GLuint name = 0;
        int version = 0;
    };
    std::unordered_map<int, AtlasTexture> atlases;  // by pixel size
    std::vector<Font::GlyphQuad> glyphs;
    std::vector<Vector2> fan;

    // Per-frame scratch, kept to avoid allocations.
    struct TransparentItem {
        // Meshes are entered with order 0, so a sprite with a negative order is drawn before all
        // transparent meshes and one with a positive order after them.
        int sortingOrder;
        float distance;
        // Position in collection order, which settles ties in the sort.
        int sequence;
        const MeshRenderer* mesh;  // or null for a sprite
        const SpriteRenderer* sprite;
        int slot;
        // Stored by value because it may include the pose provider's matrix, which the renderer's
        // transform does not hold.
        Matrix4x4 model;
    };
    std::vector<TransparentItem> transparent;
    std::vector<QuadVertex> quads;
    // A run of vertices in quads that is drawn with one texture. Batches are drawn in list order,
    // which keeps the back-to-front order of what was queued.
    struct Batch {
        GLuint texture;
        std::size_t first;
        std::size_t count;
    };
    std::vector<Batch> batches;

    ~State();

    GLuint Compile(GLenum type, const char* source, const char* what);
    GLuint Link(const char* vertex, const char* fragment, const char* what);
    void MakeFramebuffer(int newWidth, int newHeight);
    void DeleteFramebuffer();
    MeshEntry& MeshFor(const Mesh& mesh);
    GLuint TextureFor(const Sprite& sprite);
    GLuint Upload(const Texture2D& texture);
    void Purge();

    void DrawScene(Engine& engine);
    void DrawMeshSlot(const MeshRenderer& renderer, int slot, const Material& material,
                      const Matrix4x4& model, const Matrix4x4& viewProjection,
                      const Matrix4x4& view);
    void AddSpriteQuad(const SpriteRenderer& renderer, const Matrix4x4& view, GLuint texture);
    void AddQuadBatch(GLuint texture, std::size_t firstVertex);
    void FlushQuads(const Matrix4x4& viewProjection);

    void DrawUi(Engine& engine);
    void AddImage(const Image& image, const RectTransform& rect, Color color);
    void AddText(const Text& text, const RectTransform& rect, Color color);
    GLuint AtlasFor(int pixelSize);
};

// The GL calls here need the context to be current. If the constructor failed before the functions
// were loaded, the maps are empty and the names are 0, so none of the still null function pointers
// is called.
GlRenderer::State::~State() {
    for (auto& [id, entry] : meshes) {
        gl.DeleteVertexArrays(1, &entry.vao);
        gl.DeleteBuffers(1, &entry.vbo);
        gl.DeleteBuffers(1, &entry.ebo);
    }
    for (auto& [id, entry] : textures) {
        gl.DeleteTextures(1, &entry.name);
    }
    for (auto& [size, atlas] : atlases) {
        gl.DeleteTextures(1, &atlas.name);
    }
    if (whiteTexture) {
        gl.DeleteTextures(1, &whiteTexture);
    }
    if (quadVao) {
        gl.DeleteVertexArrays(1, &quadVao);
        gl.DeleteBuffers(1, &quadVbo);
    }
    if (meshProgram) {
        gl.DeleteProgram(meshProgram);
    }
    if (quadProgram) {
        gl.DeleteProgram(quadProgram);
    }
    DeleteFramebuffer();
}

// Returns a shader the caller must delete, or throws with the driver's log, having deleted the
// shader itself. A null length array tells GL the source ends at its terminating zero. A log
// longer than the array is cut off, still terminated.
GLuint GlRenderer::State::Compile(GLenum type, const char* source, const char* what) {
    const GLuint shader = gl.CreateShader(type);
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint ok = 0;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetShaderInfoLog(shader, sizeof log, nullptr, log);
        gl.DeleteShader(shader);
        throw std::runtime_error(std::string("OpenGL: the ") + what +
                                 " shader does not compile: " + log);
    }
    return shader;
}

GLuint GlRenderer::State::Link(const char* vertex, const char* fragment, const char* what) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, what);
    GLuint fs = 0;
    // The vertex shader exists by now and nothing else owns it, so it must be deleted if the
    // fragment shader fails.
    try {
        fs = Compile(GL_FRAGMENT_SHADER, fragment, what);
    } catch (...) {
        gl.DeleteShader(vs);
        throw;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vs);
    gl.AttachShader(program, fs);
    gl.LinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it together with the program. After
    // these two calls the program is the only thing left to clean up, on failure as well as on
    // success.
    gl.DeleteShader(vs);
    gl.DeleteShader(fs);
    GLint ok = 0;
    gl.GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        gl.GetProgramInfoLog(program, sizeof log, nullptr, log);
        gl.DeleteProgram(program);
        throw std::runtime_error(std::string("OpenGL: the ") + what +
                                 " program does not link: " + log);
    }
    return program;
}

void GlRenderer::State::DeleteFramebuffer() {
    if (framebuffer) {
        gl.DeleteFramebuffers(1, &framebuffer);
        gl.DeleteRenderbuffers(1, &colorBuffer);
        gl.DeleteRenderbuffers(1, &depthBuffer);
        framebuffer = colorBuffer = depthBuffer = 0;
    }
}

// Replaces the offscreen frame; what was drawn in the old one is lost. If the new one is
// incomplete the names stay in the state, so the next call or the destructor deletes them.
void GlRenderer::State::MakeFramebuffer(int newWidth, int newHeight) {
    DeleteFramebuffer();
    // GL cannot complete a framebuffer with a side of 0, as a minimised window might ask for.
    width = std::max(newWidth, 1);
    height = std::max(newHeight, 1);
    gl.GenRenderbuffers(1, &colorBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    gl.GenRenderbuffers(1, &depthBuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    gl.GenFramebuffers(1, &framebuffer);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                               depthBuffer);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("OpenGL: the " + std::to_string(width) + " x " +
                                 std::to_string(height) + " framebuffer is incomplete (status " +
                                 std::to_string(status) + ")");
    }
    // Fresh renderbuffer storage has undefined contents. Clearing it makes a Present or ReadPixels
    // before the first Render yield black. The clear obeys the scissor test, which Render switches
    // off before it returns.
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Finds the mesh's buffers by instance ID or uploads them on first use. The returned reference
// survives later insertions, since an unordered_map does not move its elements, but not the
// entry's removal by Purge.
GlRenderer::State::MeshEntry& GlRenderer::State::MeshFor(const Mesh& mesh) {
    auto it = meshes.find(mesh.GetInstanceID());
    if (it != meshes.end()) {
        return it->second;
    }
    MeshEntry entry;
    entry.mesh = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    const auto& vertices = mesh.Vertices();
    const auto& normals = mesh.Normals();
    std::vector<float> interleaved;
    interleaved.reserve(vertices.size() * 6);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A mesh with fewer normals than vertices is lit as if the remaining ones pointed up,
        // which keeps the array at six floats per vertex.
        const Vector3 n = i < normals.size() ? normals[i] : Vector3::Up();
        interleaved.insert(interleaved.end(),
                           {vertices[i].x, vertices[i].y, vertices[i].z, n.x, n.y, n.z});
    }
    gl.GenVertexArrays(1, &entry.vao);
    gl.BindVertexArray(entry.vao);
    gl.GenBuffers(1, &entry.vbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                  interleaved.data(), GL_STATIC_DRAW);
    gl.GenBuffers(1, &entry.ebo);
    // The index buffer binding belongs to the bound vertex array, so this has to come after
    // BindVertexArray, and the array must be unbound before another index buffer is bound.
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ebo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                  static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(std::uint32_t)),
                  mesh.Indices().data(), GL_STATIC_DRAW);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    gl.EnableVertexAttribArray(1);
    // Each vertex takes 24 bytes: the position at offset 0 and the normal at offset 12.
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                           reinterpret_cast<const void*>(3 * sizeof(float)));
    gl.BindVertexArray(0);
    return meshes.emplace(mesh.GetInstanceID(), std::move(entry)).first->second;
}

// Makes a GL texture whose first pixel row lies at v = 0 and leaves it bound. The caller takes
// over the name and must see to its deletion.
GLuint GlRenderer::State::Upload(const Texture2D& texture) {
    GLuint name = 0;
    gl.GenTextures(1, &name);
    gl.BindTexture(GL_TEXTURE_2D, name);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                  GL_UNSIGNED_BYTE, texture.Pixels().data());
    // GL's default minifying filter needs mipmaps, and none are made here; without this line the
    // texture would be incomplete and not sample its pixels. Clamping keeps linear filtering from
    // blending in the opposite edge.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

// Returns the GL name for the sprite's texture, uploading it once. The key is the texture, not the
// sprite, so sprites cut from one sheet share an upload and can fall into one batch. The sprite
// must have a texture.
GLuint GlRenderer::State::TextureFor(const Sprite& sprite) {
    const std::shared_ptr<Texture2D>& texture = sprite.TextureShared();
    auto it = textures.find(texture->GetInstanceID());
    if (it != textures.end()) {
        return it->second.name;
    }
    const GLuint name = Upload(*texture);
    textures.emplace(texture->GetInstanceID(), TextureEntry{texture, name});
    return name;
}

// Deletes the GL copies of meshes and textures that no longer exist. Render calls it before
// anything is drawn, so no queued batch can still refer to a deleted name. Glyph atlases are not
// swept; they stay until the state is destroyed.
void GlRenderer::State::Purge() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.mesh) {
            gl.DeleteVertexArrays(1, &it->second.vao);
            gl.DeleteBuffers(1, &it->second.vbo);
            gl.DeleteBuffers(1, &it->second.ebo);
            // erase returns the next element, so the iterator is advanced in one branch only.
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.texture.expired()) {
            gl.DeleteTextures(1, &it->second.name);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Draws one material slot of a mesh. Uniform writes go to the program in use, so the caller must
// have meshProgram active; depth, blend and culling state are also the caller's.
void GlRenderer::State::DrawMeshSlot(const MeshRenderer& renderer, int slot,
                                     const Material& material, const Matrix4x4& model,
                                     const Matrix4x4& viewProjection, const Matrix4x4& view) {
    const Mesh& mesh = *renderer.Mesh().Get();
    MeshEntry& entry = MeshFor(mesh);
    const Matrix4x4 mvp = viewProjection * model;
    float normalMatrix[9];
    NormalMatrix(model, normalMatrix);
    // The mesh's winding rule gives clockwise front faces after the view's z flip; a mirroring
    // model (or a view without the flip) turns that around.
    gl.FrontFace(Determinant3(view * model) < 0.0f ? GL_CW : GL_CCW);
    // Sent without transposition, as Data() is taken to be in GL's column-major order.
    gl.UniformMatrix4fv(uModelViewProjection, 1, GL_FALSE, mvp.Data());
    gl.UniformMatrix3fv(uNormalMatrix, 1, GL_FALSE, normalMatrix);
    const Color color = material.Color();
    const Color emission = material.EmissionColor();
    // An opaque material writes alpha 1 whatever its colour says, so the frame stays opaque under
    // it.
    gl.Uniform4f(uColor, color.r, color.g, color.b, material.Transparent() ? color.a : 1.0f);
    gl.Uniform3f(uEmission, emission.r, emission.g, emission.b);
    gl.Uniform1i(uUnlit, material.Unlit() ? 1 : 0);
    gl.BindVertexArray(entry.vao);
    const SubMesh& range = mesh.SubMeshForSlot(slot);
    // GL takes the start as a byte offset into the bound index buffer: an indexStart of 36 becomes
    // 144.
    gl.DrawElements(GL_TRIANGLES, range.indexCount, GL_UNSIGNED_INT,
                    reinterpret_cast<const void*>(static_cast<std::size_t>(range.indexStart) *
                                                  sizeof(std::uint32_t)));
}

// Records the vertices from firstVertex to the end of quads under a texture. Call it right after
// appending them and before others are appended.
void GlRenderer::State::AddQuadBatch(GLuint texture, std::size_t firstVertex) {
    const std::size_t count = quads.size() - firstVertex;
    if (count == 0) {
        return;
    }
    // Only the last batch may grow, otherwise drawing order would change. Two six-vertex sprites
    // with the same texture become {texture, 0, 12}; a different texture between them makes three
    // batches.
    if (!batches.empty() && batches.back().texture == texture &&
        batches.back().first + batches.back().count == firstVertex) {
        batches.back().count += count;
    } else {
        batches.push_back({texture, firstVertex, count});
    }
}

// Turns a sprite into two world-space triangles and queues them. Nothing is drawn until
// FlushQuads.
void GlRenderer::State::AddSpriteQuad(const SpriteRenderer& renderer, const Matrix4x4& view,
                                      GLuint texture) {
    const Sprite& sprite = *renderer.Sprite().Get();
    const Texture2D& image = *sprite.Texture();
    const Rect rect = sprite.Rect();
    const float ppu = sprite.PixelsPerUnit();
    const Vector2 pivot = sprite.Pivot();
    // Rectangle and pivot are in pixels, and the pivot lands on the object's origin. A 100 x 50
    // sprite with pivot (50, 0) and 100 pixels per unit spans x = -0.5..0.5 and y = 0..0.5.
    float x0 = -pivot.x / ppu, x1 = (rect.width - pivot.x) / ppu;
    float y0 = -pivot.y / ppu, y1 = (rect.height - pivot.y) / ppu;
    // Mirroring about the pivot keeps each corner's texture coordinate.
    if (renderer.FlipX()) {
        x0 = -x0;
        x1 = -x1;
    }
    if (renderer.FlipY()) {
        y0 = -y0;
        y1 = -y1;
    }
    const float texWidth = static_cast<float>(image.Width());
    const float texHeight = static_cast<float>(image.Height());
    const float u0 = rect.x / texWidth, u1 = (rect.x + rect.width) / texWidth;
    const float v0 = rect.y / texHeight, v1 = (rect.y + rect.height) / texHeight;

    const Transform& transform = *renderer.GetTransform();
    Vector3 corners[4];
    // Counter-clockwise from the bottom-left. The uv table below uses the same order, so the two
    // must change together.
    const Vector2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    if (renderer.Billboard()) {
        // Rows 0 and 1 of the view's rotation are the camera's right and up in world space.
        const Vector3 right = Vector3(view(0, 0), view(0, 1), view(0, 2)).Normalized();
        const Vector3 up = Vector3(view(1, 0), view(1, 1), view(1, 2)).Normalized();
        const Vector3 position = transform.Position();
        const Vector3 scale = transform.LossyScale();
        for (int i = 0; i < 4; ++i) {
            // The object's own rotation is left out on purpose of the mode: only its position and
            // its x and y scale count, and the quad stays parallel to the view plane.
            corners[i] = position + right * (local[i].x * scale.x) + up * (local[i].y * scale.y);
        }
    } else {
        const Matrix4x4& model = transform.LocalToWorldMatrix();
        for (int i = 0; i < 4; ++i) {
            corners[i] = model.MultiplyPoint3x4(Vector3(local[i].x, local[i].y, 0.0f));
        }
    }
    const Color c = renderer.Color();
    const float uv[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    const std::size_t first = quads.size();
    // Two triangles that share the diagonal from corner 0 to corner 2.
    for (const int i : {0, 1, 2, 0, 2, 3}) {
        quads.push_back(
            {corners[i].x, corners[i].y, corners[i].z, uv[i][0], uv[i][1], c.r, c.g, c.b, c.a});
    }
    AddQuadBatch(texture, first);
}

// Uploads the queued vertices, draws the batches in order and empties both lists, keeping their
// memory for the next use. The matrix applies to everything queued, so world-space sprites must be
// flushed before UI quads in pixels are added. Leaves quadProgram in use; mesh drawing must select
// its own program again.
void GlRenderer::State::FlushQuads(const Matrix4x4& viewProjection) {
    if (batches.empty()) {
        quads.clear();
        return;
    }
    gl.UseProgram(quadProgram);
    gl.UniformMatrix4fv(uViewProjection, 1, GL_FALSE, viewProjection.Data());
    gl.BindVertexArray(quadVao);
    gl.BindBuffer(GL_ARRAY_BUFFER, quadVbo);
    if (quads.size() > quadCapacity) {
        // Grows to at least double, so a slowly rising count does not reallocate every frame: with
        // room for 60 vertices, a need for 66 makes room for 120.
        quadCapacity = std::max(quads.size(), quadCapacity * 2);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity * sizeof(QuadVertex)),
                      nullptr, GL_STREAM_DRAW);
    }
    gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)),
                     quads.data());
    gl.ActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : batches) {
        gl.BindTexture(GL_TEXTURE_2D, batch.texture);
        gl.DrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                      static_cast<GLsizei>(batch.count));
    }
    quads.clear();
    batches.clear();
}

// Draws what the main camera sees: clear, opaque meshes, then transparent items from back to
// front. It sets the GL state it depends on itself, because DrawUi of the previous frame left
// depth testing and culling off and blending on.
void GlRenderer::State::DrawScene(Engine& engine) {
    RenderSystem* system = engine.FindFacility<RenderSystem>();
    Camera* camera = system ? Camera::Main() : nullptr;

    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Disable(GL_SCISSOR_TEST);
    // A clear writes depth only while the depth mask is on.
    gl.DepthMask(GL_TRUE);
    gl.Viewport(0, 0, width, height);

    if (!camera) {
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }

    // Edges are rounded to pixels and clamped to the frame. On an 800-pixel-wide frame, a camera
    // on the right half gives x0 = 400 and x1 = 800.
    const Rect pixels = camera->PixelRect();
    const int x0 = std::clamp(static_cast<int>(std::lround(pixels.xMin())), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::lround(pixels.yMin())), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::lround(pixels.xMax())), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::lround(pixels.yMax())), 0, height);
    // A camera that does not fill the frame leaves a border its own clear cannot reach, so the
    // whole frame is blacked out first.
    if (x0 != 0 || y0 != 0 || x1 != width || y1 != height) {
        gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    // The viewport is the unclamped pixel rectangle, so a camera partly off screen keeps its
    // projection; the scissor keeps the clear inside the frame.
    gl.Viewport(static_cast<GLint>(std::lround(pixels.x)),
                static_cast<GLint>(std::lround(pixels.y)),
                static_cast<GLsizei>(std::lround(pixels.width)),
                static_cast<GLsizei>(std::lround(pixels.height)));
    // A clear ignores the viewport and obeys the scissor, so the test must be on before the switch
    // below.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x0, y0, x1 - x0, y1 - y0);
    switch (camera->ClearFlags()) {
        case CameraClearFlags::Skybox:
        case CameraClearFlags::SolidColor: {
            const Color background = camera->BackgroundColor();
            gl.ClearColor(background.r, background.g, background.b, 1.0f);
            gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            // Colour stays as it was. Since the framebuffer is reused, that is the previous
            // frame's picture when the camera covers the whole frame.
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const Matrix4x4 view = camera->WorldToCameraMatrix();
    const Matrix4x4 viewProjection = camera->ProjectionMatrix() * view;
    const Matrix4x4 culling = camera->CullingMatrix();
    // Distance in front of the camera. Eye space looks down -z, hence the minus: a camera at the
    // origin facing +z has -1 at view(2, 2), and a point at z = 5 gives 5.
    const auto viewDepth = [&view](const Vector3& world) {
        return -(view(2, 0) * world.x + view(2, 1) * world.y + view(2, 2) * world.z + view(2, 3));
    };

    gl.Enable(GL_DEPTH_TEST);
    // LEQUAL: a later material slot over the same triangles passes.
    gl.DepthFunc(GL_LEQUAL);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.Disable(GL_BLEND);
    gl.UseProgram(meshProgram);
    // The rotated forward vector is the direction in which the light travels; the shader wants the
    // way back to it. The light is fixed in the world, and its uniforms last for both mesh passes,
    // since a program keeps its values while another is in use.
    const Vector3 toLight = -(Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::Forward());
    gl.Uniform3f(uToLight, toLight.x, toLight.y, toLight.z);
    gl.Uniform3f(uLightColor, kDiffuse, kDiffuse, kDiffuse);
    gl.Uniform3f(uAmbient, kAmbient, kAmbient, kAmbient);

    transparent.clear();
    int sequence = 0;
    for (const MeshRenderer* renderer : system->MeshRenderers()) {
        const Mesh* mesh = renderer->Mesh().Get();
        const auto& materials = renderer->SharedMaterials();
        if (!mesh || materials.empty() || mesh->Indices().empty()) {
            continue;
        }
        Matrix4x4 model = renderer->GetTransform()->LocalToWorldMatrix();
        Matrix4x4 pose;
        // The pose is multiplied on the right, so it acts in the mesh's local space before the
        // object's transform. Culling below therefore tests the mesh where it will really be
        // drawn.
        if (poseProvider && poseProvider->LocalPose(*renderer, pose)) {
            model = model * pose;
        }
        if (OutsideClip(culling * model, mesh->Bounds())) {
            continue;
        }
        for (int slot = 0; slot < static_cast<int>(materials.size()); ++slot) {
            const Material* material = materials[static_cast<std::size_t>(slot)].Get();
            if (!material) {
                continue;
            }
            // Opaque slots are drawn at once, in any order, as the depth buffer sorts them.
            // Transparent ones have to wait until every opaque surface is in the frame to blend
            // with. One mesh may have slots of both kinds.
            if (material->Transparent()) {
                // The centre of the bounds stands for the whole mesh, so all transparent slots of
                // a mesh share one distance and keep their slot order through the sequence number.
                transparent.push_back({0, viewDepth(model.MultiplyPoint3x4(mesh->Bounds().center)),
                                       sequence++, renderer, nullptr, slot, model});
                continue;
            }
            DrawMeshSlot(*renderer, slot, *material, model, viewProjection, view);
        }
    }
    for (const SpriteRenderer* renderer : system->SpriteRenderers()) {
        if (!renderer->Sprite()) {
            continue;
        }
        // Sprites go through the sorted pass even when their pixels are opaque, and unlike meshes
        // they are not tested against the culling volume.
        transparent.push_back({renderer->SortingOrder(),
                               viewDepth(renderer->GetTransform()->Position()), sequence++, nullptr,
                               renderer, 0, Matrix4x4()});
    }
    if (transparent.empty()) {
        return;
    }

    // Sorting order first, then far to near, then collection order. The last step matters because
    // std::sort may swap equal items, which would make items at the same depth flicker.
    std::sort(transparent.begin(), transparent.end(),
              [](const TransparentItem& a, const TransparentItem& b) {
                  if (a.sortingOrder != b.sortingOrder) {
                      return a.sortingOrder < b.sortingOrder;
                  }
                  if (a.distance != b.distance) {
                      return a.distance > b.distance;
                  }
                  return a.sequence < b.sequence;
              });
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still hidden by opaque ones in front, but write no depth, so they
    // cannot cut holes into each other.
    gl.DepthMask(GL_FALSE);
    bool meshState = true;  // the opaque pass left the mesh program and culling on
    for (const TransparentItem& item : transparent) {
        if (item.mesh) {
            // Sprites queued so far lie behind this mesh and must be drawn before it. Flushing
            // also has to come before culling is switched on again, or sprites seen from behind
            // would vanish.
            if (!meshState) {
                FlushQuads(viewProjection);
                gl.UseProgram(meshProgram);
                gl.Enable(GL_CULL_FACE);
                meshState = true;
            }
            const Material* material =
                item.mesh->SharedMaterials()[static_cast<std::size_t>(item.slot)].Get();
            // The material is not null here: empty slots were passed over when the list was
            // filled.
            DrawMeshSlot(*item.mesh, item.slot, *material, item.model, viewProjection, view);
        } else {
            if (meshState) {
                gl.Disable(GL_CULL_FACE);  // sprites show from both sides
                meshState = false;
            }
            AddSpriteQuad(*item.sprite, view, TextureFor(*item.sprite->Sprite().Get()));
        }
    }
    gl.Disable(GL_CULL_FACE);
    // Draws the sprites left at the end of the list. If it ended with a mesh, nothing is queued
    // and the call returns at once.
    FlushQuads(viewProjection);
    gl.DepthMask(GL_TRUE);
}

// Where (s, t) in 0..1 over a rectangle falls on the edge of that rectangle, for a ray from its
// centre at `degrees` (0 along +s, counter-clockwise).
Vector2 SquareEdge(float degrees) {
    // The ray is stretched until its longer component reaches half a side. At 0 degrees the reach
    // is 0.5 and the result (1, 0.5); at 45 degrees it is about 0.707 and the result the corner
    // (1, 1). The larger of the two absolute values is never below about 0.7, so the division is
    // sound.
    const float radians = degrees * Mathf::Deg2Rad();
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const float reach = 0.5f / std::max(std::abs(c), std::abs(s));
    return {0.5f + c * reach, 0.5f + s * reach};
}

// Queues the triangles of a UI image. The drawn part is first narrowed for the aspect ratio, and
// the fill then takes its share of what is left, so a half-filled image is half of the narrowed
// area.
void GlRenderer::State::AddImage(const Image& image, const RectTransform& rectTransform,
                                 Color color) {
    const Rect rect = rectTransform.GetRect();
    const Matrix4x4& toWorld = rectTransform.LocalToWorldMatrix();
    const Sprite* sprite = image.Sprite().Get();
    // Without a sprite the image is a plain rectangle in its colour.
    GLuint texture = whiteTexture;
    float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
    // The part of the rectangle drawn, in 0..1 across it.
    float s0 = 0.0f, t0 = 0.0f, s1 = 1.0f, t1 = 1.0f;
    if (sprite) {
        texture = TextureFor(*sprite);
        const Rect spriteRect = sprite->Rect();
        const auto texWidth = static_cast<float>(sprite->Texture()->Width());
        const auto texHeight = static_cast<float>(sprite->Texture()->Height());
        u0 = spriteRect.x / texWidth;
        u1 = (spriteRect.x + spriteRect.width) / texWidth;
        v0 = spriteRect.y / texHeight;
        v1 = (spriteRect.y + spriteRect.height) / texHeight;
        if (image.PreserveAspect() && rect.width > 0.0f && rect.height > 0.0f &&
            spriteRect.height > 0.0f) {
            // Shrink one side to the sprite's proportions, keeping the pivot where it is.
            const float spriteAspect = spriteRect.width / spriteRect.height;
            const float rectAspect = rect.width / rect.height;
            const Vector2 pivot = rectTransform.Pivot();
            if (rectAspect > spriteAspect) {
                // For a 200 x 100 rectangle and a square sprite, k is 1 / 2 = 0.5. With the pivot
                // at 0.5 the drawn part runs from 0.25 to 0.75 of the width; with the pivot at 0
                // it would run from 0 to 0.5.
                const float k = spriteAspect / rectAspect;
                s0 = pivot.x * (1.0f - k);
                s1 = s0 + k;
            } else {
                const float k = rectAspect / spriteAspect;
                t0 = pivot.y * (1.0f - k);
                t1 = t0 + k;
            }
        }
    }
    const auto vertex = [&](float s, float t) {
        const float x = s0 + (s1 - s0) * s;
        const float y = t0 + (t1 - t0) * t;
        const Vector3 world =
            toWorld.MultiplyPoint3x4({rect.x + rect.width * x, rect.y + rect.height * y, 0.0f});
        quads.push_back({world.x, world.y, 0.0f, u0 + (u1 - u0) * x, v0 + (v1 - v0) * y, color.r,
                         color.g, color.b, color.a});
    };
    const std::size_t first = quads.size();
    const float amount = image.FillAmount();
    float fs0 = 0.0f, ft0 = 0.0f, fs1 = 1.0f, ft1 = 1.0f;
    switch (image.FillMethod()) {
        case FillMethod::None:
            break;
        case FillMethod::Horizontal:
            if (image.FillOrigin() == Image::OriginHorizontal::Right) {
                // Filling from the right keeps the right edge and moves the left one: an amount of
                // 0.25 draws 0.75..1.
                fs0 = 1.0f - amount;
            } else {
                fs1 = amount;
            }
            break;
        case FillMethod::Vertical:
            if (image.FillOrigin() == Image::OriginVertical::Top) {
                ft0 = 1.0f - amount;
            } else {
                ft1 = amount;
            }
            break;
        case FillMethod::Radial360: {
            // Leaves before any vertex is queued. A full circle takes the other way out and is
            // drawn below as an ordinary rectangle.
            if (amount <= 0.0f) {
                return;
            }
            if (amount >= 1.0f) {
                break;
            }
            // Angles of the four origins, indexed by the fill origin: down, right, up, left. The
            // clamp keeps an origin outside 0..3 from reading past the table.
            static constexpr float kStart[] = {-90.0f, 0.0f, 90.0f, 180.0f};
            const int origin = std::clamp(image.FillOrigin(), 0, 3);
            const float start = kStart[origin];
            const float sweep = 360.0f * amount * (image.FillClockwise() ? -1.0f : 1.0f);
            // Boundary points: the start, every corner passed, the end; a fan from the centre.
            fan.clear();
            fan.push_back(SquareEdge(start));
            const float step = image.FillClockwise() ? -90.0f : 90.0f;
            // The nearest corner angle at or below the start; corners lie at 45 degrees plus
            // multiples of 90. Going counter-clockwise, the first corner ahead is one step further
            // on.
            float corner = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f);
            if (!image.FillClockwise()) {
                corner += 90.0f;
            }
            // Start 90, clockwise, amount 0.5: the sweep ends at -90 and the corners 45 and -45
            // are passed. The fan holds the angles 90, 45, -45 and -90, which makes three
            // triangles covering the right half.
            while (image.FillClockwise() ? corner > start + sweep : corner < start + sweep) {
                if (corner != start) {
                    fan.push_back(SquareEdge(corner));
                }
                corner += step;
            }
            fan.push_back(SquareEdge(start + sweep));
            for (std::size_t i = 0; i + 1 < fan.size(); ++i) {
                vertex(0.5f, 0.5f);
                vertex(fan[i].x, fan[i].y);
                vertex(fan[i + 1].x, fan[i + 1].y);
            }
            AddQuadBatch(texture, first);
            return;
        }
    }
    // An amount of 0 leaves no width or height, and nothing is queued.
    if (fs1 <= fs0 || ft1 <= ft0) {
        return;
    }
    vertex(fs0, ft0);
    vertex(fs1, ft0);
    vertex(fs1, ft1);
    vertex(fs0, ft0);
    vertex(fs1, ft1);
    vertex(fs0, ft1);
    AddQuadBatch(texture, first);
}

// Returns the GL texture of a pixel size, bringing it up to date with the font's atlas. Call it
// after Layout, which is what rasterises new glyphs. The size must already be clamped, since it is
// the cache key. Re-uploading while earlier text is still queued is harmless: an atlas keeps its
// size, so the queued texture coordinates still hold.
GLuint GlRenderer::State::AtlasFor(int pixelSize) {
    const Font::Atlas& atlas = font->AtlasFor(pixelSize);
    AtlasTexture& entry = atlases[pixelSize];
    if (entry.name == 0) {
        gl.GenTextures(1, &entry.name);
        gl.BindTexture(GL_TEXTURE_2D, entry.name);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Coverage in red reads as white with that alpha, so glyphs share the quad shader.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    if (entry.version != atlas.version) {
        gl.BindTexture(GL_TEXTURE_2D, entry.name);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED,
                      GL_UNSIGNED_BYTE, atlas.pixels.data());
        entry.version = atlas.version;
    }
    return entry.name;
}

// Lays out a UI text in screen pixels and queues one quad per glyph. The font is loaded by the
// first text that needs it; a failure is logged once and later texts return early.
void GlRenderer::State::AddText(const Text& text, const RectTransform& rectTransform, Color color) {
    if (text.GetText().empty() || text.FontSize() <= 0) {
        return;
    }
    if (!font) {
        if (fontFailed) {
            return;
        }
        try {
            font = Font::LoadFromFile(kFontPath);
        } catch (const std::exception& error) {
            fontFailed = true;
            Log::Error(std::string("UI text is not drawn: ") + error.what());
            return;
        }
    }
    const Rect rect = rectTransform.GetRect();
    const Matrix4x4& toWorld = rectTransform.LocalToWorldMatrix();
    // Glyphs are rasterised at the size they take on screen.
    const float scale = rectTransform.TransformVector(Vector3::Right()).Magnitude();
    const int pixelSize =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale)), 1,
                   Font::kMaxPixelSize);
    // Pixels per local unit. Font size 14 under a scale of 2 gives pixelSize 28 and a factor of 2:
    // a box 100 units wide is laid out as 200 pixels, and glyph positions are divided by 2 on the
    // way back. Taking it from the rounded, clamped size keeps glyphs at their rasterised size.
    const float perLocal = static_cast<float>(pixelSize) / static_cast<float>(text.FontSize());

    Font::LayoutOptions options;
    options.pixelSize = pixelSize;
    options.width = rect.width * perLocal;
    options.height = rect.height * perLocal;
    const int anchor = static_cast<int>(text.Alignment());
    // Alignments are numbered in rows of three: 5 gives 5 % 3 = 2 (Right) and 5 / 3 = 1 (Middle).
    // This relies on the order of the values in all three enums.
    options.horizontal = static_cast<Font::HorizontalAlign>(anchor % 3);
    options.vertical = static_cast<Font::VerticalAlign>(anchor / 3);
    glyphs.clear();
    font->Layout(text.GetText(), options, glyphs);
    if (glyphs.empty()) {
        return;
    }
    const GLuint texture = AtlasFor(pixelSize);

    // Unrotated text lands on whole pixels, as the glyphs were rasterised.
    Vector3 snap = Vector3::Zero();
    // With no rotation both off-diagonal terms are zero. One offset moves the whole text, so the
    // spacing of the glyphs is untouched: an origin at (10.3, 20.6) is moved by (-0.3, 0.4).
    if (std::abs(toWorld(0, 1)) < 1e-6f && std::abs(toWorld(1, 0)) < 1e-6f) {
        const Vector3 origin = toWorld.MultiplyPoint3x4({rect.x, rect.y, 0.0f});
        snap = Vector3(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y, 0.0f);
    }
    const std::size_t first = quads.size();
    for (const Font::GlyphQuad& glyph : glyphs) {
        const auto corner = [&](float x, float y) {
            return toWorld.MultiplyPoint3x4({rect.x + x / perLocal, rect.y + y / perLocal, 0.0f}) +
                   snap;
        };
        const Vector3 p00 = corner(glyph.x0, glyph.y0);
        const Vector3 p10 = corner(glyph.x1, glyph.y0);
        const Vector3 p11 = corner(glyph.x1, glyph.y1);
        const Vector3 p01 = corner(glyph.x0, glyph.y1);
        const auto push = [&](const Vector3& p, float u, float v) {
            // Depth is set to 0 because the UI projection covers only -1..1 in z; an element
            // placed further off would be clipped away. Order comes from the draw list instead.
            quads.push_back({p.x, p.y, 0.0f, u, v, color.r, color.g, color.b, color.a});
        };
        push(p00, glyph.u0, glyph.v0);
        push(p10, glyph.u1, glyph.v0);
        push(p11, glyph.u1, glyph.v1);
        push(p00, glyph.u0, glyph.v0);
        push(p11, glyph.u1, glyph.v1);
        push(p01, glyph.u0, glyph.v1);
    }
    AddQuadBatch(texture, first);
}

// Draws the UI over the scene in the order the UI system gives, with no depth test, so later
// graphics cover earlier ones. Graphics that are neither Image nor Text are passed over.
void GlRenderer::State::DrawUi(Engine& engine) {
    UiSystem* ui = engine.FindFacility<UiSystem>();
    if (!ui) {
        return;
    }
    // Refresh comes before the order is read, so the list and the rectangles belong to this frame.
    ui->Refresh();
    const std::vector<Graphic*>& order = ui->DrawOrder();
    if (order.empty()) {
        return;
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl.Viewport(0, 0, width, height);
    gl.Disable(GL_SCISSOR_TEST);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_BLEND);
    gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const Graphic* graphic : order) {
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect) {
            continue;
        }
        Color color = graphic->Color();
        color.a *= graphic->InheritedAlpha();
        // The inherited alpha is already multiplied in, so a faded-out parent saves the layout and
        // drawing of its children.
        if (color.a <= 0.0f) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(graphic)) {
            AddImage(*image, *rect, color);
        } else if (const auto* text = dynamic_cast<const Text*>(graphic)) {
            AddText(*text, *rect, color);
        }
    }
    // UI space is screen pixels from the bottom-left.
    FlushQuads(Matrix4x4::Ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                -1.0f, 1.0f));
}

// Checks the context, loads the functions, then builds programs, buffers and the frame. Each
// failure throws; state_ is complete by then, so its destructor deletes whatever was already made.
GlRenderer::GlRenderer(ProcLoader loader, int width, int height)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    std::string missing;
    GlFunctions& gl = s.gl;
    // Version first, through the two functions every context has, so that an old context is
    // reported as such rather than as a list of missing functions.
    gl.GetIntegerv = reinterpret_cast<PFNGLGETINTEGERVPROC>(loader("glGetIntegerv"));
    gl.GetString = reinterpret_cast<PFNGLGETSTRINGPROC>(loader("glGetString"));
    if (!gl.GetIntegerv || !gl.GetString) {
        throw std::runtime_error("OpenGL: no current context to draw with");
    }
    // The zeros matter: a context older than 3.0 does not know these two queries and leaves the
    // variables alone, so it is refused by the test below. 3.2 is refused as well, 3.3 and 4.1
    // pass.
    GLint major = 0;
    GLint minor = 0;
    gl.GetIntegerv(GL_MAJOR_VERSION, &major);
    gl.GetIntegerv(GL_MINOR_VERSION, &minor);
    if (major < 3 || (major == 3 && minor < 3)) {
        const auto* version = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
        throw std::runtime_error(
            std::string("OpenGL: version 3.3 core is needed, the context has ") +
            (version ? version : "none"));
    }
    if (!gl.Load(loader, missing)) {
        throw std::runtime_error("OpenGL: the context lacks " + missing);
    }

    s.meshProgram = s.Link(kMeshVertexShader, kMeshFragmentShader, "mesh");
    s.uModelViewProjection = gl.GetUniformLocation(s.meshProgram, "uModelViewProjection");
    s.uNormalMatrix = gl.GetUniformLocation(s.meshProgram, "uNormalMatrix");
    s.uColor = gl.GetUniformLocation(s.meshProgram, "uColor");
    s.uEmission = gl.GetUniformLocation(s.meshProgram, "uEmission");
    s.uUnlit = gl.GetUniformLocation(s.meshProgram, "uUnlit");
    s.uToLight = gl.GetUniformLocation(s.meshProgram, "uToLight");
    s.uLightColor = gl.GetUniformLocation(s.meshProgram, "uLightColor");
    s.uAmbient = gl.GetUniformLocation(s.meshProgram, "uAmbient");

    s.quadProgram = s.Link(kQuadVertexShader, kQuadFragmentShader, "quad");
    s.uViewProjection = gl.GetUniformLocation(s.quadProgram, "uViewProjection");
    s.uTexture = gl.GetUniformLocation(s.quadProgram, "uTexture");
    gl.UseProgram(s.quadProgram);
    // Texture unit 0, the one FlushQuads binds to. Setting it once is enough, as the program keeps
    // the value.
    gl.Uniform1i(s.uTexture, 0);

    gl.GenVertexArrays(1, &s.quadVao);
    gl.BindVertexArray(s.quadVao);
    gl.GenBuffers(1, &s.quadVbo);
    gl.BindBuffer(GL_ARRAY_BUFFER, s.quadVbo);
    gl.EnableVertexAttribArray(0);
    // The vertex array remembers which buffer was bound here. FlushQuads can later give quadVbo
    // new storage without repeating the setup, because the name stays the same.
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                           reinterpret_cast<const void*>(offsetof(QuadVertex, x)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                           reinterpret_cast<const void*>(offsetof(QuadVertex, u)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                           reinterpret_cast<const void*>(offsetof(QuadVertex, r)));
    gl.BindVertexArray(0);

    const std::uint8_t white[4] = {255, 255, 255, 255};
    gl.GenTextures(1, &s.whiteTexture);
    gl.BindTexture(GL_TEXTURE_2D, s.whiteTexture);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // A filter without mipmaps is needed for the single-level texture to be usable.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    s.MakeFramebuffer(width, height);
    // GL keeps an error until it is asked for, so one check at the end covers the setup calls
    // above.
    const GLenum error = gl.GetError();
    if (error != GL_NO_ERROR) {
        throw std::runtime_error("OpenGL: error " + std::to_string(error) +
                                 " while setting up the renderer");
    }
}

// Defined here because deleting the State through unique_ptr needs its full definition.
GlRenderer::~GlRenderer() = default;

// Draws a frame into the offscreen buffer; Present shows it. The size is compared each time, so a
// change in the engine's settings takes effect on the next frame.
void GlRenderer::Render(Engine& engine) {
    State& s = *state_;
    const int screenWidth = engine.Settings().screenWidth;
    const int screenHeight = engine.Settings().screenHeight;
    if (screenWidth != s.width || screenHeight != s.height) {
        s.MakeFramebuffer(screenWidth, screenHeight);
    }
    if (++s.framesSincePurge >= kPurgeInterval) {
        s.framesSincePurge = 0;
        s.Purge();
    }
    s.DrawScene(engine);
    s.DrawUi(engine);
    // Left on, the scissor would also restrict the blit in Present and the clear in
    // MakeFramebuffer.
    s.gl.Disable(GL_SCISSOR_TEST);
    s.gl.Viewport(0, 0, s.width, s.height);
    s.gl.BindVertexArray(0);
}

// Does nothing when the size is unchanged, so the picture is kept; otherwise the frame is new and
// black until the next Render.
void GlRenderer::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width != state_->width || height != state_->height) {
        state_->MakeFramebuffer(width, height);
    }
}

// Copies the frame's colour to the window's framebuffer, stretched to its size without regard to
// proportions. Nearest filtering gives an exact copy at equal size. Swapping the window's buffers
// is left to the caller.
void GlRenderer::Present(int drawableWidth, int drawableHeight) {
    GlFunctions& gl = state_->gl;
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, state_->framebuffer);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = drawableWidth == state_->width && drawableHeight == state_->height;
    gl.BlitFramebuffer(0, 0, state_->width, state_->height, 0, 0, drawableWidth, drawableHeight,
                       GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
}

// Copies the frame into a new texture, four bytes a pixel with the bottom row first. It waits
// until the GPU has finished the drawing commands issued before it, so it is costly within a
// running frame.
std::shared_ptr<Texture2D> GlRenderer::ReadPixels() const {
    GlFunctions& gl = state_->gl;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(state_->width) *
                                     static_cast<std::size_t>(state_->height) * 4);
    gl.BindFramebuffer(GL_FRAMEBUFFER, state_->framebuffer);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, state_->width, state_->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return std::make_shared<Texture2D>("Frame", state_->width, state_->height, std::move(pixels));
}

// Saves the frame as it was last drawn, whether or not it was presented. Failures are logged and
// returned as false.
bool GlRenderer::Screenshot(const std::string& path) {
    const std::shared_ptr<Texture2D> frame = ReadPixels();
    const int width = frame->Width();
    const int height = frame->Height();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // PNG rows run from the top.
    std::vector<std::uint8_t> rows(frame->Pixels().size());
    // With height 3, target row 0 is read from source row 2.
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source =
            frame->Pixels().data() + static_cast<std::size_t>(height - 1 - y) * rowBytes;
        std::uint8_t* target = rows.data() + static_cast<std::size_t>(y) * rowBytes;
        std::copy(source, source + rowBytes, target);
        for (std::size_t x = 3; x < rowBytes; x += 4) {
            // Every fourth byte is alpha. Forcing it to 255 keeps the PNG opaque whatever the
            // frame's alpha channel holds.
            target[x] = 255;
        }
    }
    // Encoded in memory first, so that the file is written whole or not at all.
    std::vector<std::uint8_t> png;
    // The encoder calls this with pieces of the file, possibly several times, so each is added at
    // the end. It captures nothing because it is passed as a plain function pointer; the vector
    // comes in through context.
    const auto append = [](void* context, void* data, int size) {
        auto& out = *static_cast<std::vector<std::uint8_t>*>(context);
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        out.insert(out.end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rows.data(),
                               static_cast<int>(rowBytes)) == 0) {
        Log::Error("Screenshot '" + path + "' not written: the frame cannot be encoded as a PNG");
        return false;
    }
    // Write returns a description of the problem, and an empty string means success.
    if (const std::string problem = FileWriter::Write(path, png); !problem.empty()) {
        Log::Error("Screenshot '" + path + "' not written: " + problem);
        return false;
    }
    return true;
}

int GlRenderer::Width() const noexcept {
    return state_->width;
}

int GlRenderer::Height() const noexcept {
    return state_->height;
}

// Asks the context each time, so it must be current; a value GL does not give appears as a
// question mark.
std::string GlRenderer::DeviceDescription() const {
    const auto text = [this](GLenum name) {
        const auto* value = reinterpret_cast<const char*>(state_->gl.GetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_RENDERER) + " | " + text(GL_VENDOR) + " | " + text(GL_VERSION);
}

// The provider must stay alive until it is replaced or set to null, as DrawScene calls it for each
// mesh it considers.
void GlRenderer::SetPoseProvider(IPoseProvider* provider) noexcept {
    state_->poseProvider = provider;
}

}  // namespace engine
