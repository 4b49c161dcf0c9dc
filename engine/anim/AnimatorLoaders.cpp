// Catalogue loader of the animation module: animator controllers from JSON files.
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/JsonFile.h"

namespace engine {
namespace {

LoadedAsset LoadController(const LoadRequest& request) {
    return LoadedAsset{AnimatorController::FromJson(ReadContentFile(request.path, request.displayName),
                                                    request.displayName),
                       {}};
}

[[maybe_unused]] const bool kRegistered =
    (AssetCatalogue::RegisterLoader<AnimatorController>("AnimatorController", &LoadController),
     true);

}  // namespace
}  // namespace engine
