#pragma once

#include "engine/tasks/CancellationToken.h"

namespace CodeBase {

// The life of one scene's run as a cancellation token, cancelled when the run ends: when a scene
// load begins (the entity world is replaced then) or when the scene's container is disposed,
// whichever comes first.
//
// Work that a scene starts and that goes on after a suspension (a load, a delay, a wait) tests
// the token after each suspension and ends, cancelled, once it is cancelled. While it is not, the
// active scene, the current entity world and the scene roots are still the ones the work started
// in, so it may place objects and make entities; once it is, it must do neither.
class ISceneLifetime {
public:
    virtual ~ISceneLifetime() = default;

    virtual engine::CancellationToken Token() const = 0;
};

}  // namespace CodeBase
