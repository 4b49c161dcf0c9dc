// Catalogue loader of the audio module: clips from WAV files.
#include "engine/assets/AssetCatalogue.h"
#include "engine/assets/JsonFile.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

LoadedAsset LoadClip(const LoadRequest& request) {
    const std::vector<std::uint8_t> bytes = ReadContentBytes(request.path, request.displayName);
    return LoadedAsset{AudioClip::LoadWav(bytes, request.displayName, request.path.stem().string()), {}};
}

[[maybe_unused]] const bool kRegistered =
    (AssetCatalogue::RegisterLoader<AudioClip>("AudioClip", &LoadClip), true);

}  // namespace
}  // namespace engine
