/*
 * Forwards each getter and setter to the settings of whichever engine is current at the moment of
 * the call; nothing is cached here, so a change of current engine changes the answers too.
 */
#include "engine/input/Platform.h"

#include "engine/core/Engine.h"

namespace engine {

bool Platform::IsEditor() { return Engine::Current().Settings().isEditor; }
bool Platform::IsMobilePlatform() { return Engine::Current().Settings().isMobilePlatform; }
void Platform::SetEditor(bool editor) { Engine::Current().Settings().isEditor = editor; }
void Platform::SetMobilePlatform(bool mobile) { Engine::Current().Settings().isMobilePlatform = mobile; }
int Platform::TargetFrameRate() { return Engine::Current().Settings().targetFrameRate; }
void Platform::SetTargetFrameRate(int framesPerSecond) { Engine::Current().Settings().targetFrameRate = framesPerSecond; }

}  // namespace engine
