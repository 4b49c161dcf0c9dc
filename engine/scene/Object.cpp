/*
 * Gives each object an id and a shared handle block that points back at it; destroying the object
 * nulls that pointer, so every Ref holding the block reads as empty.
 */
#include "engine/scene/Object.h"

#include <atomic>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"

namespace engine {

namespace {
std::atomic<int> g_nextInstanceId{1};
}  // namespace

void detail::ThrowEmptyRef(std::string_view typeName, bool destroyed) {
    throw InvalidOperationException("Ref<" + std::string(typeName) + ">: " +
                                    (destroyed ? "the object has been destroyed" : "the reference was never set"));
}

Object::Object(std::string name)
    : handle_(std::make_shared<detail::ObjectHandle>()), name_(std::move(name)), instanceId_(g_nextInstanceId++) {
    handle_->object = this;
}

// The block outlives the object while a Ref still holds it, which is how a Ref tells destroyed
// from never set.
Object::~Object() { handle_->object = nullptr; }

void Object::Destroy(Object* object, float seconds) {
    if (object) {
        SceneManager::Instance().RequestDestroy(object, seconds);
    }
}

}  // namespace engine
