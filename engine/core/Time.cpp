/*
 * Forwards clock queries to whichever engine is current at the moment of the call and caches
 * nothing; the time scale is read and written in that engine's settings.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::DeltaTime() { return Engine::Current().DeltaTime(); }
float Time::UnscaledDeltaTime() { return Engine::Current().UnscaledDeltaTime(); }
float Time::FixedDeltaTime() { return Engine::Current().FixedDeltaTime(); }
float Time::GameTime() { return static_cast<float>(Engine::Current().GameTime()); }
float Time::UnscaledTime() { return static_cast<float>(Engine::Current().UnscaledTime()); }
int Time::FrameCount() { return Engine::Current().FrameCount(); }
std::int64_t Time::FixedStepCount() { return Engine::Current().FixedStepCount(); }
float Time::TimeScale() { return Engine::Current().Settings().timeScale; }
// A negative scale is stored as zero, so -0.5 reads back from TimeScale() as 0, while 2.0 is kept
// as given.
void Time::SetTimeScale(float scale) { Engine::Current().Settings().timeScale = scale < 0.0f ? 0.0f : scale; }

}  // namespace engine
