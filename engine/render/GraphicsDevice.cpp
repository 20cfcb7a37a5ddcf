/*
 * Queues viewport changes, clears and draws in memory and plays them to OpenGL ES in the order
 * they came when Flush runs. Draw gathers geometry into two shared arrays and joins neighbouring
 * draws of equal state, so Flush uploads everything at once and issues few calls. ApplyState sends
 * just the state that differs from the last draw, which holds as long as code that changes GL
 * state elsewhere resets _stateKnown. Texture uploads flush first, because queued draws name
 * textures by id and must see the old contents. A frame runs from BeginTarget through the queued
 * calls to EndFrame, with the GL context current throughout.
 */
#include "engine/render/GraphicsDevice.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine/base/Console.h"
#include "engine/render/MipChain.h"

namespace engine {

namespace {

// Positions pass through untransformed, so vertices must arrive in clip space. The three locations
// have to match the attribute numbers in Build and PointAttributesAt.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = aPosition;
}
)";

constexpr const char* kSpriteShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
// The bias of -0.5 moves each mip level's start to where the texture is drawn
// at half its size or less (level 1 from half size, level 2 from a quarter).
void main() { fragColor = texture(uTexture, vUV, -0.5) * vColor; }
)";

// Alpha pages are uploaded as single-channel GL_R8, so coverage is read from red. It scales just
// the vertex alpha; the colour comes from the vertex alone.
constexpr const char* kTextShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUV).r); }
)";

// A sprite mask keeps the texels whose alpha reaches its cutoff, carried in the vertex alpha.
constexpr const char* kMaskShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUV);
    if (texel.a < vColor.a || texel.a == 0.0) discard;
    fragColor = texel;
}
)";

// The debug build checks after every call; others once a frame.
#ifdef NDEBUG
constexpr bool kCheckEveryCall = false;
#else
constexpr bool kCheckEveryCall = true;
#endif

// Returns 0 on failure, which GL does not use as a shader name, and puts the driver's log, cut to
// fit the buffer, in `error` when one is given.
unsigned Compile(GLenum kind, const char* source, std::string* error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        if (error) *error = std::string("a shader did not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Pairs the shared vertex shader with one fragment shader. Whichever step fails, the objects made
// so far are deleted and 0 is returned.
unsigned Link(const char* fragmentSource, std::string* error) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader, error);
    if (!vertex) return 0;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fragment) {
        glDeleteShader(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Deleting an attached shader just marks it; GL frees it once the program goes, so the program
    // id is all that has to be kept.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        if (error) *error = std::string("a shader program did not link: ") + log;
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// MirrorOnce shares the endlessly mirrored mode, so past the first reflection the image goes on
// repeating.
GLenum WrapOf(TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
    case TextureWrapMode::Mirror:
    case TextureWrapMode::MirrorOnce: return GL_MIRRORED_REPEAT;
    case TextureWrapMode::Repeat: break;
    }
    return GL_REPEAT;
}

GLenum StencilOpOf(StencilWrite write) {
    switch (write) {
    case StencilWrite::Increment: return GL_INCR;
    case StencilWrite::Decrement: return GL_DECR;
    case StencilWrite::Replace: return GL_REPLACE;
    case StencilWrite::Keep: break;
    }
    return GL_KEEP;
}

// Off maps to GL_ALWAYS merely as a fallback, since ApplyState disables the stencil test for it
// before asking for a function.
GLenum StencilFuncOf(StencilTest test) {
    switch (test) {
    case StencilTest::Equal: return GL_EQUAL;
    case StencilTest::NotEqual: return GL_NOTEQUAL;
    case StencilTest::Always:
    case StencilTest::Off: break;
    }
    return GL_ALWAYS;
}

// `opaque` overrides the blend mode: blending is switched off and the source replaces the target,
// alpha included.
void ApplyBlend(BlendMode blend, bool opaque) {
    if (opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The target's alpha accumulates coverage the same way for every mode.
    switch (blend) {
    case BlendMode::Alpha:
        // Colour and alpha take separate factors. Source alpha 0.5 over target alpha 0.5 leaves
        // 0.5 + 0.5 * (1 - 0.5) = 0.75, where the colour factors would have given 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Premultiplied:
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    // The alpha factors GL_ZERO and GL_ONE here and in Multiply leave the target's alpha as it
    // was.
    case BlendMode::Additive: glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE); break;
    case BlendMode::Multiply: glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE); break;
    }
}

} // namespace

// The caller must have made a context current on this thread; glGetString returns null otherwise.
// On failure the result is null, with the reason in `error` if one was passed.
std::unique_ptr<GraphicsDevice> GraphicsDevice::Create(std::string* error) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!version) {
        if (error) *error = "no OpenGL context is current";
        return nullptr;
    }
    // A context older than 3.0 does not know this query and leaves the variable untouched, so
    // starting at 0 makes it fail the test below.
    GLint major = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    if (major < 3) {
        if (error) *error = std::string("OpenGL ES 3.0 is missing (the context offers ") + version + ")";
        return nullptr;
    }
    std::unique_ptr<GraphicsDevice> device(new GraphicsDevice());
    if (!device->Build(error)) return nullptr;
    return device;
}

bool GraphicsDevice::Build(std::string* error) {
    // ApplyState indexes _programs by the numeric value of the draw state's shader, so this order
    // must follow that enum's values.
    const char* sources[3] = {kSpriteShader, kTextShader, kMaskShader};
    for (int i = 0; i < 3; ++i) {
        _programs[i].id = Link(sources[i], error);
        if (!_programs[i].id) return false;
        _programs[i].textureUniform = glGetUniformLocation(_programs[i].id, "uTexture");
        // glUniform1i writes to the program in use, hence the bind first. Samplers stay on texture
        // unit 0 from here on, so draws need only bind a texture there.
        glUseProgram(_programs[i].id);
        glUniform1i(_programs[i].textureUniform, 0);
    }

    glGenVertexArrays(1, &_vertexArray);
    // The vertex array must be bound before the index buffer and the attribute switches below,
    // because it is the object that records them.
    glBindVertexArray(_vertexArray);
    _vertexBuffer.target = GL_ARRAY_BUFFER;
    _indexBuffer.target = GL_ELEMENT_ARRAY_BUFFER;
    glGenBuffers(1, &_vertexBuffer.id);
    glGenBuffers(1, &_indexBuffer.id);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.id);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);

    // One white pixel stands in for texture id 0. Multiplying by white leaves the vertex colour
    // unchanged, so untextured draws can use the same sprite shader.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // Rows are packed without padding. With GL's default alignment of 4, an alpha page 5 pixels
    // wide would be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    CheckErrors("start-up");
    return true;
}

// These are GL calls, so the context the device was created on must still be current when it is
// destroyed.
GraphicsDevice::~GraphicsDevice() {
    for (auto& [key, entry] : _textures) glDeleteTextures(1, &entry.id);
    for (auto& [key, page] : _alphaPages) glDeleteTextures(1, &page.id);
    if (_white) glDeleteTextures(1, &_white);
    if (_vertexBuffer.id) glDeleteBuffers(1, &_vertexBuffer.id);
    if (_indexBuffer.id) glDeleteBuffers(1, &_indexBuffer.id);
    if (_vertexArray) glDeleteVertexArrays(1, &_vertexArray);
    for (const Program& program : _programs)
        if (program.id) glDeleteProgram(program.id);
}

void GraphicsDevice::BeginTarget(unsigned framebuffer, int width, int height) {
    Flush();  // what was queued belongs to the last target
    // Reset after the flush, so the last target's draws are not counted here. The count rises as
    // commands are submitted, so it is complete only once the queue has been flushed.
    _drawCalls = 0;
    _stateKnown = false;  // others may have used the context since
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    // The framebuffer is bound at once but the viewport is queued, ahead of whatever is drawn to
    // this target.
    SetViewport(PixelRect{0, 0, width, height});
    if (kCheckEveryCall) CheckErrors("binding the target");
}

void GraphicsDevice::SetViewport(PixelRect rect) {
    Command command;
    command.kind = Command::Kind::Viewport;
    command.rect = rect;
    _commands.push_back(command);
}

// A null `color` leaves the colour buffer alone. The colour is copied into the command, so the
// pointer need not outlive the call.
void GraphicsDevice::Clear(PixelRect rect, const Color32* color, bool stencil) {
    if (!color && !stencil) return;
    Command command;
    command.kind = Command::Kind::Clear;
    command.rect = rect;
    command.clearColor = color != nullptr;
    if (color) command.color = *color;
    command.clearStencil = stencil;
    _commands.push_back(command);
}

// Copies both spans, so the caller may reuse its memory straight away. Indices count from the
// start of `vertices`.
void GraphicsDevice::Draw(const DrawState& state, std::span<const GpuVertex> vertices,
                          std::span<const std::uint32_t> indices) {
    if (vertices.empty() || indices.empty()) return;
    const auto base = static_cast<std::uint32_t>(_vertices.size());
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    const auto first = static_cast<std::uint32_t>(_indices.size());
    // Indices are shifted to the shared array: with 4 vertices already queued, index 2 becomes 6.
    // This is what lets separate draws be joined into one call.
    for (std::uint32_t index : indices) _indices.push_back(base + index);
    const auto count = static_cast<std::uint32_t>(indices.size());
    // A run continues while the state stays the same.
    if (!_commands.empty() && _commands.back().kind == Command::Kind::Draw && _commands.back().state == state) {
        // The new indices lie directly behind the run's last ones, so a longer count covers them:
        // 6 and 6 become one call of 12. A clear or viewport change in between ends the run and
        // keeps the order.
        _commands.back().indexCount += count;
        return;
    }
    Command command;
    command.state = state;
    command.firstIndex = first;
    command.indexCount = count;
    _commands.push_back(command);
}

// Uploads the whole queue's geometry in one write per buffer, then submits the commands in order.
// The queue is emptied but its vectors keep their memory for the next round.
void GraphicsDevice::Flush() {
    if (_commands.empty()) return;
    glBindVertexArray(_vertexArray);
    std::size_t indexOffset = 0;
    // A queue of just clears and viewport changes has no geometry to upload.
    if (!_indices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.id);
        // The buffer must be bound before both calls: Write fills the bound buffer and the
        // attribute pointers capture it. They are set again each time because the write may land
        // at a new offset.
        PointAttributesAt(_vertexBuffer.Write(_vertices.data(), _vertices.size() * sizeof(GpuVertex)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.id);
        indexOffset = _indexBuffer.Write(_indices.data(), _indices.size() * sizeof(std::uint32_t));
    }
    for (const Command& command : _commands) Submit(command, indexOffset);
    _commands.clear();
    _vertices.clear();
    _indices.clear();
}

void GraphicsDevice::Submit(const Command& command, std::size_t indexOffset) {
    switch (command.kind) {
    case Command::Kind::Viewport:
        glViewport(command.rect.x, command.rect.y, command.rect.width, command.rect.height);
        break;
    case Command::Kind::Clear: ClearNow(command); break;
    case Command::Kind::Draw:
        // State goes first, since the draw call uses whatever is set. The index position is then
        // given in bytes: data starting at 64 with firstIndex 6 is read from 64 + 6 * 4 = 88.
        ApplyState(command.state);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(indexOffset + command.firstIndex * sizeof(std::uint32_t)));
        ++_drawCalls;
        if (kCheckEveryCall) CheckErrors("drawing");
        break;
    }
}

// glClear obeys the colour mask, the stencil mask and the scissor, so each one that matters is set
// here, whatever the last draw left behind.
void GraphicsDevice::ClearNow(const Command& command) {
    GLbitfield mask = 0;
    if (command.clearColor) {
        const Color32& c = command.color;
        glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (command.clearStencil) {
        glClearStencil(0);
        glStencilMask(0xFF);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(command.rect.x, command.rect.y, command.rect.width, command.rect.height);
    glClear(mask);
    // The masks and the scissor no longer match _applied, so the next draw has to set everything
    // again.
    _stateKnown = false;
    if (kCheckEveryCall) CheckErrors("clearing");
}

// `offset` is where this flush's vertices begin in the buffer. Colours are normalised bytes, so
// 255 reaches the shader as 1.0.
void GraphicsDevice::PointAttributesAt(std::size_t offset) {
    constexpr GLsizei stride = sizeof(GpuVertex);
    auto at = [offset](std::size_t field) { return reinterpret_cast<void*>(offset + field); };
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, x)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, u)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
}

// Appends behind earlier writes rather than over them, so data that issued draws may still be
// reading is left alone. The buffer must be bound to `target`. Returns the byte offset where the
// data starts.
std::size_t GraphicsDevice::StreamBuffer::Write(const void* data, std::size_t bytes) {
    // Starts kept on a 16-byte boundary, as vertex attributes like them.
    std::size_t start = (used + 15) & ~std::size_t{15};
    if (start + bytes > capacity) {
        // Room for four writes of this size. A first write of 1000 bytes makes 4000; the next two
        // start at 1008 and 2016, and a fourth would end at 4024, so it gets fresh storage and
        // starts at 0. Draws already issued keep the old storage.
        capacity = std::max(capacity, 4 * bytes);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
        start = 0;
    }
    glBufferSubData(target, static_cast<GLintptr>(start), static_cast<GLsizeiptr>(bytes), data);
    used = start + bytes;
    return start;
}

// Compares each part with what the last draw set and sends the differences, or everything when
// _stateKnown is false. A field added to DrawState needs its own comparison here, or changes to it
// will not reach GL.
void GraphicsDevice::ApplyState(const DrawState& state) {
    const bool all = !_stateKnown;
    if (all || state.shader != _applied.shader) glUseProgram(_programs[static_cast<int>(state.shader)].id);
    if (all || state.texture != _applied.texture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, state.texture ? state.texture : _white);
    }
    if (all || state.blend != _applied.blend || state.opaque != _applied.opaque) ApplyBlend(state.blend, state.opaque);
    if (all || state.colorWrite != _applied.colorWrite) {
        const GLboolean on = state.colorWrite ? GL_TRUE : GL_FALSE;
        glColorMask(on, on, on, on);
    }
    if (all || !(state.stencil == _applied.stencil)) {
        if (state.stencil.test == StencilTest::Off) {
            glDisable(GL_STENCIL_TEST);
        } else {
            glEnable(GL_STENCIL_TEST);
            glStencilFunc(StencilFuncOf(state.stencil.test), state.stencil.reference,
                          static_cast<GLuint>(state.stencil.readMask));
            // The write happens where the stencil test passes; with the depth test off since
            // Build, nothing else stands in its way. Keep also gets a zero write mask.
            const GLenum pass = StencilOpOf(state.stencil.write);
            glStencilOp(GL_KEEP, GL_KEEP, pass);
            glStencilMask(state.stencil.write == StencilWrite::Keep ? 0x00u
                                                                   : static_cast<GLuint>(state.stencil.writeMask));
        }
    }
    if (all || state.scissor != _applied.scissor || !(state.scissorRect == _applied.scissorRect)) {
        if (state.scissor) {
            glEnable(GL_SCISSOR_TEST);
            // GL rejects a negative scissor size and would keep the old rectangle; clamped to 0,
            // an empty rectangle draws nothing.
            glScissor(state.scissorRect.x, state.scissorRect.y, std::max(0, state.scissorRect.width),
                      std::max(0, state.scissorRect.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    }
    _applied = state;
    _stateKnown = true;
}

void GraphicsDevice::EndFrame() {
    Flush();
    // The sweep walks the whole texture table, so it runs once in 120 frames. It comes after Flush
    // because queued draws may still name a texture whose owner has died.
    if (++_framesSinceSweep >= 120) {
        _framesSinceSweep = 0;
        DropDeadTextures();
    }
    CheckErrors("the frame");
}

// Finds or creates the GL copy of a texture and refreshes it when its pixels, filter or wrap mode
// changed. Returns 0 for a null or empty texture, which ApplyState draws as white.
unsigned GraphicsDevice::TextureFor(const std::shared_ptr<Texture2D>& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return 0;
    UploadedTexture& entry = _textures[texture.get()];
    // An address reused by a new texture after the old one died starts over.
    if (entry.id && entry.owner.lock() != texture) {
        glDeleteTextures(1, &entry.id);
        entry = UploadedTexture{};
    }
    if (!entry.id) {
        // A weak reference, so the cache does not keep the texture alive and DropDeadTextures can
        // tell when it is gone.
        entry.owner = texture;
        glGenTextures(1, &entry.id);
    }
    if (entry.updateCount != texture->updateCount() || entry.filter != texture->filterMode ||
        entry.wrap != texture->wrapMode) {
        // Draws queued earlier may use this id and must be submitted with the old pixels and
        // filter.
        Flush();
        Upload(entry, *texture);
    }
    return entry.id;
}

void GraphicsDevice::Upload(UploadedTexture& entry, const Texture2D& texture) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, entry.id);
    // The bind above bypassed ApplyState, so its record of the bound texture no longer holds.
    _stateKnown = false;
    // Must be worked out before the entry takes over the new count at the end. When just the wrap
    // mode changed, the pixels are not sent again.
    const bool newPixels = entry.updateCount != texture.updateCount();
    const bool mipmaps = texture.mipChain() && texture.filterMode != FilterMode::Point;
    if (newPixels) {
        const std::vector<Color32>& pixels = texture.pixels();
        const std::size_t count = static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
        // Relies on Color32 being four bytes in the order r, g, b, a with no padding.
        const std::uint8_t* level = reinterpret_cast<const std::uint8_t*>(pixels.data());
        // An unreadable texture keeps no pixels here: it draws white.
        if (pixels.size() != count) {
            _scratch.assign(count * 4, 255);
            level = _scratch.data();
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, level);
        if (mipmaps) UploadMipLevels(std::span(level, count * 4), texture.width(), texture.height());
    }
    const bool point = texture.filterMode == FilterMode::Point;
    GLenum minFilter = point ? GL_NEAREST : GL_LINEAR;
    // Mipmaps take over only where the texture is drawn smaller than its pixels.
    if (mipmaps) minFilter = texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    // Mip levels play no part in enlarging, so this filter is either nearest or linear.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(WrapOf(texture.wrapMode)));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(WrapOf(texture.wrapMode)));
    entry.updateCount = texture.updateCount();
    entry.filter = texture.filterMode;
    entry.wrap = texture.wrapMode;
    if (kCheckEveryCall) CheckErrors("uploading a texture");
}

// Makes each level from the one above until both sides are 1, as GL needs the full chain before a
// mipmap filter works. An 8 by 2 texture gets 4 by 1, 2 by 1 and 1 by 1.
void GraphicsDevice::UploadMipLevels(std::span<const std::uint8_t> base, int width, int height) {
    std::span<const std::uint8_t> above = base;
    for (int level = 1; width > 1 || height > 1; ++level) {
        // Two buffers take turns: level 1 is written to slot 1, level 2 reads that and writes slot
        // 0, so a level does not overwrite its own source. The sizes passed are those of the level
        // above, hence the halving afterwards.
        NextMipLevel(above, width, height, _mipLevels[level % 2], _mipScratch);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     _mipLevels[level % 2].data());
        above = _mipLevels[level % 2];
    }
}

// Keeps one single-channel texture per `key` and uploads when `version` differs from the stored
// one. If `alpha` does not hold width * height bytes the page keeps its old contents and version,
// so a later call tries again; the id is returned either way.
unsigned GraphicsDevice::AlphaTexture(std::uint64_t key, int width, int height, std::span<const std::uint8_t> alpha,
                                      int version) {
    AlphaPage& page = _alphaPages[key];
    if (!page.id) {
        glGenTextures(1, &page.id);
        glBindTexture(GL_TEXTURE_2D, page.id);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        _stateKnown = false;
    }
    if (page.version != version && alpha.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        // Queued draws that use this page must reach GL before its contents change.
        Flush();
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, page.id);
        if (page.width != width || page.height != height)
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        else
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RED, GL_UNSIGNED_BYTE, alpha.data());
        // Remembering the size lets the next version of an equally large page overwrite the
        // existing storage instead of allocating it anew.
        page.width = width;
        page.height = height;
        page.version = version;
        _stateKnown = false;
        if (kCheckEveryCall) CheckErrors("uploading an alpha page");
    }
    return page.id;
}

// Deletes the GL copies of textures that no longer exist. The queue must be empty, as it is after
// the flush in EndFrame. Erasing hands back the next iterator, so the loop steps forward only when
// it keeps an entry.
void GraphicsDevice::DropDeadTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads from the framebuffer now bound, after submitting what was queued so that it shows in the
// result. GL returns the bottom row first. A zero or negative side gives an empty `out` and no
// read.
void GraphicsDevice::ReadPixels(PixelRect rect, std::vector<Color32>& out) {
    Flush();
    out.resize(static_cast<std::size_t>(std::max(0, rect.width)) * static_cast<std::size_t>(std::max(0, rect.height)));
    if (out.empty()) return;
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    CheckErrors("reading pixels");
}

// glGetError hands back one recorded code and clears it, hence the loop. `where` names the step
// just finished; with checks once a frame, the failing call may lie anywhere before it.
void GraphicsDevice::CheckErrors(const char* where) {
    for (GLenum code = glGetError(); code != GL_NO_ERROR; code = glGetError()) {
        // Each kind of error is logged once: a fault repeated every frame would drown the console.
        if (std::find(_reportedErrors.begin(), _reportedErrors.end(), code) != _reportedErrors.end()) continue;
        _reportedErrors.push_back(code);
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%04X", code);
        Console::LogError(std::string("GPU renderer: GL error ") + hex + " after " + where);
    }
}

} // namespace engine
