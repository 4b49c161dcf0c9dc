#pragma once
// IPoseProvider: where GlRenderer gets this frame's pose of a mesh renderer, so that models built
// from primitives move with their animator (bob, swing, recoil, fall) without the animation
// touching their transforms.
//
// The pose is an extra transform in the renderer's local space: the mesh is drawn with
// LocalToWorldMatrix() * pose. To turn a part about a point of its model (the feet of a falling
// body, say), the provider composes that itself: pose = W^-1 * P * W for the part's world matrix
// W and a world-space motion P. It is asked once per frame for each listed mesh renderer with a
// mesh and materials (before culling), from Render, when no game code runs: it must not change
// the scene. With no provider set, nothing is posed.

#include "engine/math/Matrix4x4.h"

namespace engine {

class MeshRenderer;

class IPoseProvider {
public:
    virtual ~IPoseProvider() = default;
    // Sets `pose` and returns true when the renderer is posed this frame; false draws it as its
    // transform says (and `pose` is ignored).
    virtual bool LocalPose(const MeshRenderer& renderer, Matrix4x4& pose) = 0;
};

}  // namespace engine
