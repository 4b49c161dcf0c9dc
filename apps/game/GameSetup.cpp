#include "GameSetup.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

void SetUpGame(engine::Engine&) {
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->GetTransform()->SetPositionAndRotation({0.0f, 1.0f, -10.0f},
                                                   engine::Quaternion::Identity());
    object->AddComponent<engine::Camera>()->SetIsMain(true);
}
