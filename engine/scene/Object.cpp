#include "engine/scene/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}  // namespace

Object::Object(std::string name)
    : handle_(std::make_shared<detail::ObjectHandle>()), name_(std::move(name)), instanceId_(g_nextInstanceId++) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* object, float seconds) {
    if (object) {
        SceneManager::Instance().RequestDestroy(object, seconds);
    }
}

}  // namespace engine
