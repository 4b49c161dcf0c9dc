// Catalogue loader of the animation module: animator controllers from JSON files.
#include <fstream>
#include <sstream>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/AssetError.h"

namespace engine {
namespace {

LoadedAsset LoadController(const LoadRequest& request) {
    std::ifstream in(request.path, std::ios::binary);
    if (!in) {
        throw AssetError(request.displayName + ": cannot open the file (" + request.path.string() + ")");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadedAsset{AnimatorController::FromJson(text.str(), request.displayName), {}};
}

[[maybe_unused]] const bool kRegistered = (AssetCatalogue::RegisterLoader("AnimatorController", &LoadController), true);

}  // namespace
}  // namespace engine
