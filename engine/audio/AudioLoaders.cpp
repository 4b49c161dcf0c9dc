// Catalogue loader of the audio module: clips from WAV files.
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

LoadedAsset LoadClip(const LoadRequest& request) { return LoadedAsset{AudioClip::LoadWav(request.path.string()), {}}; }

[[maybe_unused]] const bool kRegistered = (AssetCatalogue::RegisterLoader("AudioClip", &LoadClip), true);

}  // namespace
}  // namespace engine
