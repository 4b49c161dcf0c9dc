#pragma once

#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tasks/Task.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine

namespace CodeBase {

class WavesDisplayElement;

// Builds the row of wave markers under `parent`, faded by `canvasGroup`.
class IWavesDisplayElementFactory {
public:
    virtual ~IWavesDisplayElementFactory() = default;

    virtual engine::Task<std::shared_ptr<WavesDisplayElement>> SpawnAsync(
        engine::Ref<engine::CanvasGroup> canvasGroup, engine::Ref<engine::Transform> parent) = 0;
};

}  // namespace CodeBase
