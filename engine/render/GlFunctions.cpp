/*
 * Fills the table of OpenGL pointers from one macro list, continuing past names that resolve to
 * null so that one message can list everything the context lacks.
 */
#include "engine/render/GlFunctions.h"

namespace engine {

bool GlFunctions::Load(Loader loader, std::string& missing) {
    missing.clear();
#define ENGINE_GL_LOAD(upper, member)                                    \
    member = reinterpret_cast<PFNGL##upper##PROC>(loader("gl" #member)); \
    if (member == nullptr) {                                             \
        missing += missing.empty() ? "gl" #member : " gl" #member;       \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return missing.empty();
}

}  // namespace engine
