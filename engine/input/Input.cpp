/*
 * Forwards each static query to the InputSource of the current engine, looked up anew on every
 * call, so no state is cached here and argument checks are left to the source.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSource.h"

namespace engine {

bool Input::GetMouseButtonDown(int button) {
    return InputSource::Instance().GetMouseButtonDown(button);
}
bool Input::GetMouseButton(int button) {
    return InputSource::Instance().GetMouseButton(button);
}
bool Input::GetMouseButtonUp(int button) {
    return InputSource::Instance().GetMouseButtonUp(button);
}
Vector3 Input::MousePosition() {
    return InputSource::Instance().MousePosition();
}
int Input::TouchCount() {
    return InputSource::Instance().TouchCount();
}
// The source returns a reference into its touch list; returning by value gives the caller a copy
// that stays valid after the next latch changes that list.
Touch Input::GetTouch(int index) {
    return InputSource::Instance().GetTouch(index);
}
bool Input::GetKey(KeyCode key) {
    return InputSource::Instance().GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return InputSource::Instance().GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return InputSource::Instance().GetKeyUp(key);
}
bool Input::AnyKey() {
    return InputSource::Instance().AnyKey();
}
float Input::GetAxis(std::string_view name) {
    return InputSource::Instance().GetAxis(name);
}
float Input::GetAxisRaw(std::string_view name) {
    return InputSource::Instance().GetAxisRaw(name);
}

}  // namespace engine
