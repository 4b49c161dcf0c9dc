/*
 * Plain record that ties a scene object and an id to the seconds left; TimeIntervalSystem matches
 * on the first two and counts down the third.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace CodeBase {

// One running countdown of TimeIntervalSystem.
class TimeIntervalData {
public:
    // Taking the id by value lets Register move it in without copying the text.
    TimeIntervalData(engine::Ref<engine::SceneObject> attachedObject, std::string id, float time)
        : AttachedObject(std::move(attachedObject)), Id(std::move(id)), Time(time) {}

    engine::Ref<engine::SceneObject> AttachedObject;
    std::string Id;
    float Time = 0.0f;  // seconds left
};

}  // namespace CodeBase
