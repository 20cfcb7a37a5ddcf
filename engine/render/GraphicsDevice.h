#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/DrawBatch.h"
#include "engine/render/Texture2D.h"

namespace engine {

// One vertex as the GPU takes it: a clip-space position (the scene renderer
// transforms on the CPU, so no matrix travels per draw), a texture
// coordinate and an 8-bit colour.
struct GpuVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;
    float u = 0.0f, v = 0.0f;
    Color32 color;
};

enum class GpuShader {
    Sprite,     // texture times vertex colour
    Text,       // vertex colour, alpha times the alpha-8 texture
    MaskWrite,  // writes the stencil where the texture's alpha reaches the vertex alpha
};

enum class StencilTest { Off, Always, Equal, NotEqual };
enum class StencilWrite { Keep, Increment, Decrement, Replace };

struct StencilState {
    StencilTest test = StencilTest::Off;
    int reference = 0;
    StencilWrite write = StencilWrite::Keep;
    // The stencil bits the test compares and the write may change, so that
    // separate users can share the stencil by owning different bits.
    int readMask = 0xFF;
    int writeMask = 0xFF;

    bool operator==(const StencilState&) const = default;
};

// A rectangle of the target in pixels, origin lower left.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;

    bool operator==(const PixelRect&) const = default;
};

// Everything that decides how one run of triangles is drawn. Consecutive
// draws with equal states share one draw call.
struct DrawState {
    unsigned texture = 0;  // a name from TextureFor / AlphaTexture; 0 draws white
    GpuShader shader = GpuShader::Sprite;
    BlendMode blend = BlendMode::Alpha;
    bool opaque = false;   // blending off: the source replaces what is there
    StencilState stencil;
    bool colorWrite = true;
    bool scissor = false;
    PixelRect scissorRect;

    bool operator==(const DrawState&) const = default;
};

// The small render device over OpenGL ES 3.0: its shaders, the textures it
// uploaded, one dynamic vertex and index buffer, and the state of the last
// draw. It needs a current context from Create until it is destroyed.
// Blending is done in gamma space on 8-bit values, as a phone's does.
//
// Viewports, clears and draws are queued in order and reach GL together at
// Flush (or EndFrame, ReadPixels, a texture upload): the frame's vertices and
// indices go up in one write each, the attributes are pointed once, and each
// run of consecutive draws with equal states is one draw call.
class GraphicsDevice {
public:
    // Null, with the reason in `error`, when the current context lacks
    // OpenGL ES 3.0 or a shader does not compile.
    static std::unique_ptr<GraphicsDevice> Create(std::string* error);
    ~GraphicsDevice();
    GraphicsDevice(const GraphicsDevice&) = delete;
    GraphicsDevice& operator=(const GraphicsDevice&) = delete;

    // Starts drawing into a framebuffer of the given size.
    void BeginTarget(unsigned framebuffer, int width, int height);
    void SetViewport(PixelRect rect);
    // Clears the rectangle's colour (when given) and stencil.
    void Clear(PixelRect rect, const Color32* color, bool stencil);
    // Queues a triangle list.
    void Draw(const DrawState& state, std::span<const GpuVertex> vertices, std::span<const std::uint32_t> indices);
    // Hands everything queued to GL.
    void Flush();
    // Ends the frame: flushes and checks for GL errors once.
    void EndFrame();

    // The GL texture of a Texture2D, uploaded again whenever its
    // updateCount moves; its filter and wrap modes follow the texture's.
    unsigned TextureFor(const std::shared_ptr<Texture2D>& texture);
    // A single-channel texture kept under `key`, uploaded again when
    // `version` changes. Linear filtering, clamped.
    unsigned AlphaTexture(std::uint64_t key, int width, int height, std::span<const std::uint8_t> alpha, int version);

    // Reads a block of the current target, rows bottom up.
    void ReadPixels(PixelRect rect, std::vector<Color32>& out);

    // Draw calls since BeginTarget.
    int drawCalls() const { return _drawCalls; }

private:
    struct Program {
        unsigned id = 0;
        int textureUniform = -1;
    };
    struct UploadedTexture {
        std::weak_ptr<Texture2D> owner;
        unsigned id = 0;
        int updateCount = -1;
        FilterMode filter = FilterMode::Bilinear;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
    };
    struct AlphaPage {
        unsigned id = 0;
        int version = -1;
        int width = 0, height = 0;
    };
    // One queued step of the frame.
    struct Command {
        enum class Kind { Draw, Viewport, Clear };
        Kind kind = Kind::Draw;
        DrawState state;                // Draw
        std::uint32_t firstIndex = 0;   // Draw: its run of the queued indices
        std::uint32_t indexCount = 0;
        PixelRect rect;                 // Viewport, Clear
        bool clearColor = false;        // Clear
        Color32 color;
        bool clearStencil = false;
    };
    // A GL buffer written front to back, frame after frame, without waiting
    // for draws still reading what was written before: when the next write
    // does not fit, the buffer starts on fresh storage (room for a few frames
    // like it), so a steady frame neither stalls nor allocates.
    struct StreamBuffer {
        unsigned target = 0;
        unsigned id = 0;
        std::size_t capacity = 0;
        std::size_t used = 0;
        // Writes `bytes` and returns where they start.
        std::size_t Write(const void* data, std::size_t bytes);
    };

    GraphicsDevice() = default;
    bool Build(std::string* error);
    void Submit(const Command& command, std::size_t indexOffset);
    void ApplyState(const DrawState& state);
    void ClearNow(const Command& command);
    void PointAttributesAt(std::size_t offset);
    void Upload(UploadedTexture& entry, const Texture2D& texture);
    // Levels 1 and below of the bound texture, made from `base` (level 0).
    void UploadMipLevels(std::span<const std::uint8_t> base, int width, int height);
    void DropDeadTextures();
    void CheckErrors(const char* where);

    Program _programs[3];
    unsigned _vertexArray = 0;
    StreamBuffer _vertexBuffer;
    StreamBuffer _indexBuffer;
    unsigned _white = 0;

    // Queued since the last flush; kept between frames so a steady frame
    // reuses their memory.
    std::vector<GpuVertex> _vertices;
    std::vector<std::uint32_t> _indices;  // into _vertices
    std::vector<Command> _commands;
    DrawState _applied;
    bool _stateKnown = false;  // false: GL's state may differ from _applied

    std::unordered_map<const Texture2D*, UploadedTexture> _textures;
    std::unordered_map<std::uint64_t, AlphaPage> _alphaPages;
    std::vector<std::uint8_t> _scratch;
    std::vector<std::uint8_t> _mipLevels[2];  // the level being made and the one above it
    std::vector<std::uint8_t> _mipScratch;
    int _framesSinceSweep = 0;
    int _drawCalls = 0;
    std::vector<unsigned> _reportedErrors;
};

} // namespace engine
