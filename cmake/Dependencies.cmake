# Every third-party library comes from Debian's packages (scripts/install-deps.sh).
find_package(glm CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)

# Recast and Detour ship neither CMake nor pkg-config files: find them by hand.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)

find_path(STB_INCLUDE_DIR stb_truetype.h PATH_SUFFIXES stb REQUIRED)

add_library(bonefall_thirdparty INTERFACE)
add_library(bonefall::thirdparty ALIAS bonefall_thirdparty)
# System includes: their headers' warnings are not ours.
target_include_directories(bonefall_thirdparty SYSTEM INTERFACE ${RECAST_INCLUDE_DIR} ${STB_INCLUDE_DIR})
target_link_libraries(bonefall_thirdparty INTERFACE
  glm::glm nlohmann_json::nlohmann_json SDL2::SDL2 OpenGL::OpenGL OpenGL::EGL
  ${RECAST_LIBRARY} ${DETOUR_LIBRARY})
target_compile_definitions(bonefall_thirdparty INTERFACE
  GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL GLM_FORCE_SILENT_WARNINGS)
