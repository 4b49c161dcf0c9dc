#pragma once
// GlFunctions: the OpenGL 3.3 core entry points the renderer uses, loaded through the platform's
// lookup (SDL_GL_GetProcAddress) for the context that is current when Load runs. Only GlRenderer's
// sources include this header: it brings in the GL types and constants of <GL/glcorearb.h>.
//
// The pointers belong to the context they were loaded for; use them only while it is current.

#include <string>

#include <GL/glcorearb.h>

namespace engine {

// X(upper-case name, member name): the member GlFunctions::Member is loaded from "glMember" and
// has the type PFNGL<UPPER>PROC of <GL/glcorearb.h>.
#define ENGINE_GL_FUNCTIONS(X)                          \
    X(ACTIVETEXTURE, ActiveTexture)                     \
    X(ATTACHSHADER, AttachShader)                       \
    X(BINDATTRIBLOCATION, BindAttribLocation)           \
    X(BINDBUFFER, BindBuffer)                           \
    X(BINDFRAMEBUFFER, BindFramebuffer)                 \
    X(BINDRENDERBUFFER, BindRenderbuffer)               \
    X(BINDTEXTURE, BindTexture)                         \
    X(BINDVERTEXARRAY, BindVertexArray)                 \
    X(BLENDFUNCSEPARATE, BlendFuncSeparate)             \
    X(BLITFRAMEBUFFER, BlitFramebuffer)                 \
    X(BUFFERDATA, BufferData)                           \
    X(BUFFERSUBDATA, BufferSubData)                     \
    X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)   \
    X(CLEAR, Clear)                                     \
    X(CLEARCOLOR, ClearColor)                           \
    X(CLEARDEPTH, ClearDepth)                           \
    X(COMPILESHADER, CompileShader)                     \
    X(CREATEPROGRAM, CreateProgram)                     \
    X(CREATESHADER, CreateShader)                       \
    X(CULLFACE, CullFace)                               \
    X(DELETEBUFFERS, DeleteBuffers)                     \
    X(DELETEFRAMEBUFFERS, DeleteFramebuffers)           \
    X(DELETEPROGRAM, DeleteProgram)                     \
    X(DELETERENDERBUFFERS, DeleteRenderbuffers)         \
    X(DELETESHADER, DeleteShader)                       \
    X(DELETETEXTURES, DeleteTextures)                   \
    X(DELETEVERTEXARRAYS, DeleteVertexArrays)           \
    X(DEPTHFUNC, DepthFunc)                             \
    X(DEPTHMASK, DepthMask)                             \
    X(DISABLE, Disable)                                 \
    X(DRAWARRAYS, DrawArrays)                           \
    X(DRAWELEMENTS, DrawElements)                       \
    X(ENABLE, Enable)                                   \
    X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray) \
    X(FINISH, Finish)                                   \
    X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer) \
    X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)       \
    X(FRONTFACE, FrontFace)                             \
    X(GENBUFFERS, GenBuffers)                           \
    X(GENFRAMEBUFFERS, GenFramebuffers)                 \
    X(GENRENDERBUFFERS, GenRenderbuffers)               \
    X(GENTEXTURES, GenTextures)                         \
    X(GENVERTEXARRAYS, GenVertexArrays)                 \
    X(GETERROR, GetError)                               \
    X(GETINTEGERV, GetIntegerv)                         \
    X(GETPROGRAMINFOLOG, GetProgramInfoLog)             \
    X(GETPROGRAMIV, GetProgramiv)                       \
    X(GETSHADERINFOLOG, GetShaderInfoLog)               \
    X(GETSHADERIV, GetShaderiv)                         \
    X(GETSTRING, GetString)                             \
    X(GETUNIFORMLOCATION, GetUniformLocation)           \
    X(LINKPROGRAM, LinkProgram)                         \
    X(PIXELSTOREI, PixelStorei)                         \
    X(READBUFFER, ReadBuffer)                           \
    X(READPIXELS, ReadPixels)                           \
    X(RENDERBUFFERSTORAGE, RenderbufferStorage)         \
    X(SCISSOR, Scissor)                                 \
    X(SHADERSOURCE, ShaderSource)                       \
    X(TEXIMAGE2D, TexImage2D)                           \
    X(TEXPARAMETERI, TexParameteri)                     \
    X(TEXPARAMETERIV, TexParameteriv)                   \
    X(TEXSUBIMAGE2D, TexSubImage2D)                     \
    X(UNIFORM1I, Uniform1i)                             \
    X(UNIFORM3F, Uniform3f)                             \
    X(UNIFORM4F, Uniform4f)                             \
    X(UNIFORMMATRIX3FV, UniformMatrix3fv)               \
    X(UNIFORMMATRIX4FV, UniformMatrix4fv)               \
    X(USEPROGRAM, UseProgram)                           \
    X(VERTEXATTRIBPOINTER, VertexAttribPointer)         \
    X(VIEWPORT, Viewport)

struct GlFunctions {
    // Looks a GL function up by name; null when the context has none by that name.
    using Loader = void* (*)(const char* name);

#define ENGINE_GL_MEMBER(upper, member) PFNGL##upper##PROC member = nullptr;
    ENGINE_GL_FUNCTIONS(ENGINE_GL_MEMBER)
#undef ENGINE_GL_MEMBER

    // Loads every function; on failure returns false with the missing names in `missing`
    // (space-separated).
    bool Load(Loader loader, std::string& missing);
};

}  // namespace engine
