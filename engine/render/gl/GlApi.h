// The OpenGL 3.3 core functions the backend uses, loaded through the window's context
// (SDL_GL_GetProcAddress) into engine::gl::Name pointers: gl::Clear(...) is glClear(...).
#pragma once
#include <GL/glcorearb.h>

// X(TYPE, Name): PFNGL<TYPE>PROC loaded from "gl<Name>".
#define DESSERT_GL_FUNCTIONS(X)                                      \
  X(ACTIVETEXTURE, ActiveTexture)                                    \
  X(ATTACHSHADER, AttachShader)                                      \
  X(BINDBUFFER, BindBuffer)                                          \
  X(BINDFRAMEBUFFER, BindFramebuffer)                                \
  X(BINDRENDERBUFFER, BindRenderbuffer)                              \
  X(BINDTEXTURE, BindTexture)                                        \
  X(BINDVERTEXARRAY, BindVertexArray)                                \
  X(BLENDFUNCSEPARATE, BlendFuncSeparate)                            \
  X(BUFFERDATA, BufferData)                                          \
  X(BUFFERSUBDATA, BufferSubData)                                    \
  X(CHECKFRAMEBUFFERSTATUS, CheckFramebufferStatus)                  \
  X(CLEAR, Clear)                                                    \
  X(CLEARCOLOR, ClearColor)                                          \
  X(CLEARDEPTH, ClearDepth)                                          \
  X(CLIENTWAITSYNC, ClientWaitSync)                                  \
  X(COMPILESHADER, CompileShader)                                    \
  X(CREATEPROGRAM, CreateProgram)                                    \
  X(CREATESHADER, CreateShader)                                      \
  X(CULLFACE, CullFace)                                              \
  X(DELETEBUFFERS, DeleteBuffers)                                    \
  X(DELETEFRAMEBUFFERS, DeleteFramebuffers)                          \
  X(DELETEPROGRAM, DeleteProgram)                                    \
  X(DELETERENDERBUFFERS, DeleteRenderbuffers)                        \
  X(DELETESHADER, DeleteShader)                                      \
  X(DELETESYNC, DeleteSync)                                          \
  X(DELETETEXTURES, DeleteTextures)                                  \
  X(DELETEVERTEXARRAYS, DeleteVertexArrays)                          \
  X(DEPTHFUNC, DepthFunc)                                            \
  X(DEPTHMASK, DepthMask)                                            \
  X(DISABLE, Disable)                                                \
  X(DISABLEVERTEXATTRIBARRAY, DisableVertexAttribArray)              \
  X(DRAWARRAYS, DrawArrays)                                          \
  X(DRAWELEMENTS, DrawElements)                                      \
  X(ENABLE, Enable)                                                  \
  X(ENABLEVERTEXATTRIBARRAY, EnableVertexAttribArray)                \
  X(FENCESYNC, FenceSync)                                            \
  X(FINISH, Finish)                                                  \
  X(FRAMEBUFFERRENDERBUFFER, FramebufferRenderbuffer)                \
  X(FRAMEBUFFERTEXTURE2D, FramebufferTexture2D)                      \
  X(FRONTFACE, FrontFace)                                            \
  X(GENBUFFERS, GenBuffers)                                          \
  X(GENERATEMIPMAP, GenerateMipmap)                                  \
  X(GENFRAMEBUFFERS, GenFramebuffers)                                \
  X(GENRENDERBUFFERS, GenRenderbuffers)                              \
  X(GENTEXTURES, GenTextures)                                        \
  X(GENVERTEXARRAYS, GenVertexArrays)                                \
  X(GETERROR, GetError)                                              \
  X(GETPROGRAMINFOLOG, GetProgramInfoLog)                            \
  X(GETPROGRAMIV, GetProgramiv)                                      \
  X(GETSHADERINFOLOG, GetShaderInfoLog)                              \
  X(GETSHADERIV, GetShaderiv)                                        \
  X(GETSTRING, GetString)                                            \
  X(GETUNIFORMLOCATION, GetUniformLocation)                          \
  X(LINKPROGRAM, LinkProgram)                                        \
  X(PIXELSTOREI, PixelStorei)                                        \
  X(POLYGONOFFSET, PolygonOffset)                                    \
  X(READBUFFER, ReadBuffer)                                          \
  X(READPIXELS, ReadPixels)                                          \
  X(RENDERBUFFERSTORAGE, RenderbufferStorage)                        \
  X(SCISSOR, Scissor)                                                \
  X(SHADERSOURCE, ShaderSource)                                      \
  X(TEXIMAGE2D, TexImage2D)                                          \
  X(TEXPARAMETERI, TexParameteri)                                    \
  X(UNIFORM1F, Uniform1f)                                            \
  X(UNIFORM1I, Uniform1i)                                            \
  X(UNIFORM2F, Uniform2f)                                            \
  X(UNIFORM3F, Uniform3f)                                            \
  X(UNIFORM3FV, Uniform3fv)                                          \
  X(UNIFORM4F, Uniform4f)                                            \
  X(UNIFORM4FV, Uniform4fv)                                          \
  X(UNIFORMMATRIX3FV, UniformMatrix3fv)                              \
  X(UNIFORMMATRIX4FV, UniformMatrix4fv)                              \
  X(USEPROGRAM, UseProgram)                                          \
  X(VERTEXATTRIB4F, VertexAttrib4f)                                  \
  X(VERTEXATTRIBPOINTER, VertexAttribPointer)                        \
  X(VIEWPORT, Viewport)

namespace engine::gl {

// Turns one list entry into a declaration: X(CLEAR, Clear) becomes extern PFNGLCLEARPROC Clear,
// with the pointer type taken from glcorearb.h. The two spellings have different jobs. The
// upper-case one must match the header's typedef, and the mixed-case one is both the C++ name and,
// with gl in front, the string given to the resolver, so its capitals must be exact. A slip in the
// first fails to compile, while a slip in the second can show up only when Load runs.
#define DESSERT_GL_DECLARE(TYPE, Name) extern PFNGL##TYPE##PROC Name;
// Expanded here as declarations, and in GlApi.cpp once as definitions and once as load steps, so a
// new function needs just one new line in the list. Every entry but the last ends in a backslash,
// which has to be kept when the list grows at its end. The pointers start out null, so Load must
// have succeeded before a call is made through them. The GL types and constants need no loading,
// as they come from glcorearb.h.
DESSERT_GL_FUNCTIONS(DESSERT_GL_DECLARE)
#undef DESSERT_GL_DECLARE

// Loads every function with the given resolver; false (logging the first missing name) when
// one is absent.
bool Load(void* (*resolve)(const char* name));

}  // namespace engine::gl
