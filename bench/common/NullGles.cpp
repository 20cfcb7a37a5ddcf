// A null OpenGL ES 3.0: every call the engine makes, doing nothing. Loaded in
// front of the real library,
//
//     LD_PRELOAD=build-rel/bench/libbench_null_gles.so build-rel/bench/bench_frame --benchmark_filter=RenderCpuSide
//
// it leaves the context creation to EGL and the driver but takes every GL
// call away, so the render benchmarks time our side alone (walking the
// renderers, building the batches, the calls' own bookkeeping); the same run
// without it adds the driver's share. Names come back counting up, a mapped
// buffer is scratch memory, queries answer as a complete ES 3.0 context would.

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

// C linkage keeps the plain GL names and default visibility exports them, so the dynamic linker
// can find these definitions ahead of the real library's.
#define NULL_GL extern "C" __attribute__((visibility("default")))

namespace {

// Starts at 1 because GL reserves 0 for "no object". Shaders, programs and generated objects all
// draw from this one counter, so names are unique across kinds too. It is not synchronised, so GL
// calls must come from one thread at a time.
GLuint nextName = 1;
// One scratch block shared by all buffers; it grows to the largest mapping asked for and never
// shrinks.
std::vector<unsigned char> mapped;

// Generating 3 names first gives 1, 2 and 3, and the next call starts at 4. A count of 0 writes
// nothing.
void Names(GLsizei count, GLuint* names) {
    for (GLsizei i = 0; i < count; ++i) names[i] = nextName++;
}

} // namespace

NULL_GL const GLubyte* glGetString(GLenum) { return reinterpret_cast<const GLubyte*>("OpenGL ES 3.0 (null)"); }
// Only the major version is non-zero; the minor version reads 0, which together make 3.0. State
// set through other calls is not reflected here.
NULL_GL void glGetIntegerv(GLenum name, GLint* data) { *data = name == GL_MAJOR_VERSION ? 3 : 0; }
NULL_GL GLenum glGetError() { return GL_NO_ERROR; }
// Reports success whatever is attached, so a caller that checks its render target carries on.
NULL_GL GLenum glCheckFramebufferStatus(GLenum) { return GL_FRAMEBUFFER_COMPLETE; }

NULL_GL GLuint glCreateShader(GLenum) { return nextName++; }
NULL_GL GLuint glCreateProgram() { return nextName++; }
NULL_GL void glShaderSource(GLuint, GLsizei, const GLchar* const*, const GLint*) {}
NULL_GL void glCompileShader(GLuint) {}
// Answers every query with 1: compile status reads as success, and an info log length as 1, just
// the terminator that glGetShaderInfoLog writes.
NULL_GL void glGetShaderiv(GLuint, GLenum, GLint* value) { *value = GL_TRUE; }
NULL_GL void glGetShaderInfoLog(GLuint, GLsizei, GLsizei*, GLchar* log) { log[0] = 0; }
NULL_GL void glAttachShader(GLuint, GLuint) {}
NULL_GL void glLinkProgram(GLuint) {}
NULL_GL void glGetProgramiv(GLuint, GLenum, GLint* value) { *value = GL_TRUE; }
NULL_GL void glGetProgramInfoLog(GLuint, GLsizei, GLsizei*, GLchar* log) { log[0] = 0; }
NULL_GL void glDeleteShader(GLuint) {}
NULL_GL void glDeleteProgram(GLuint) {}
// 0 is a valid location, where -1 would mean the uniform was not found. All uniforms can share it
// because glUniform1i drops the value.
NULL_GL GLint glGetUniformLocation(GLuint, const GLchar*) { return 0; }
NULL_GL void glUseProgram(GLuint) {}
NULL_GL void glUniform1i(GLint, GLint) {}

NULL_GL void glGenBuffers(GLsizei count, GLuint* names) { Names(count, names); }
NULL_GL void glGenTextures(GLsizei count, GLuint* names) { Names(count, names); }
NULL_GL void glGenVertexArrays(GLsizei count, GLuint* names) { Names(count, names); }
NULL_GL void glGenFramebuffers(GLsizei count, GLuint* names) { Names(count, names); }
NULL_GL void glGenRenderbuffers(GLsizei count, GLuint* names) { Names(count, names); }
// Deleted names are not handed out again, so a stale name never comes to mean a newer object.
NULL_GL void glDeleteBuffers(GLsizei, const GLuint*) {}
NULL_GL void glDeleteTextures(GLsizei, const GLuint*) {}
NULL_GL void glDeleteVertexArrays(GLsizei, const GLuint*) {}
NULL_GL void glDeleteFramebuffers(GLsizei, const GLuint*) {}
NULL_GL void glDeleteRenderbuffers(GLsizei, const GLuint*) {}

NULL_GL void glBindBuffer(GLenum, GLuint) {}
NULL_GL void glBindTexture(GLenum, GLuint) {}
NULL_GL void glBindVertexArray(GLuint) {}
NULL_GL void glBindFramebuffer(GLenum, GLuint) {}
NULL_GL void glBindRenderbuffer(GLenum, GLuint) {}
NULL_GL void glRenderbufferStorage(GLenum, GLenum, GLsizei, GLsizei) {}
NULL_GL void glFramebufferRenderbuffer(GLenum, GLenum, GLenum, GLuint) {}

// The source data is neither read nor kept, so an upload costs only the call.
NULL_GL void glBufferData(GLenum, GLsizeiptr, const void*, GLenum) {}
NULL_GL void glBufferSubData(GLenum, GLintptr, GLsizeiptr, const void*) {}
// Returns the start of the scratch block whatever the offset, as GL's pointer also refers to the
// start of the mapped range. Mapping 4096 bytes and then 1024 reuses the same block; mapping 8192
// next may move it, so a pointer from an earlier map must not be used after that.
NULL_GL void* glMapBufferRange(GLenum, GLintptr, GLsizeiptr length, GLbitfield) {
    // Resizing only upward matters for timing: shrinking and growing again would zero the regained
    // bytes each time and add that cost to the measured side.
    if (mapped.size() < static_cast<std::size_t>(length)) mapped.resize(static_cast<std::size_t>(length));
    return mapped.data();
}
// GL_FALSE would tell the caller that the buffer's contents were lost and need writing again.
NULL_GL GLboolean glUnmapBuffer(GLenum) { return GL_TRUE; }
NULL_GL void glEnableVertexAttribArray(GLuint) {}
NULL_GL void glVertexAttribPointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) {}

NULL_GL void glActiveTexture(GLenum) {}
// The pixels are not read, so a null pointer, which in GL only reserves storage, is handled the
// same way.
NULL_GL void glTexImage2D(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*) {}
NULL_GL void glTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {}
NULL_GL void glTexParameteri(GLenum, GLenum, GLint) {}
NULL_GL void glGenerateMipmap(GLenum) {}
NULL_GL void glPixelStorei(GLenum, GLint) {}

NULL_GL void glEnable(GLenum) {}
NULL_GL void glDisable(GLenum) {}
NULL_GL void glBlendFuncSeparate(GLenum, GLenum, GLenum, GLenum) {}
NULL_GL void glColorMask(GLboolean, GLboolean, GLboolean, GLboolean) {}
NULL_GL void glStencilFunc(GLenum, GLint, GLuint) {}
NULL_GL void glStencilOp(GLenum, GLenum, GLenum) {}
NULL_GL void glStencilMask(GLuint) {}
NULL_GL void glScissor(GLint, GLint, GLsizei, GLsizei) {}
NULL_GL void glViewport(GLint, GLint, GLsizei, GLsizei) {}
NULL_GL void glClearColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
NULL_GL void glClearStencil(GLint) {}
NULL_GL void glClear(GLbitfield) {}
// Neither indices nor vertices are fetched, so a draw costs the same whatever its count.
NULL_GL void glDrawElements(GLenum, GLsizei, GLenum, const void*) {}
NULL_GL void glReadPixels(GLint, GLint, GLsizei width, GLsizei height, GLenum, GLenum, void* pixels) {
    // Fills in transparent black at 4 bytes a pixel, whatever format and type are passed, so the
    // caller's memory must hold that much: 540 x 960 needs 2,073,600 bytes. Widening before the
    // multiplication keeps large sizes from overflowing int.
    std::memset(pixels, 0, static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
}
