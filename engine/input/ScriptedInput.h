#pragma once
// ScriptedInput: pointer, touch and key events from code, for tests and scripted runs. Each call
// queues one event (Click two) on the engine's InputSource, the same queue the platform feeds, so
// nothing shows until the next frame's input latch. Calls without a position reuse the last
// position given for that pointer or finger.

#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine {

class Engine;
class InputSource;

class ScriptedInput {
public:
    // Feeds the current engine's input source.
    ScriptedInput();
    explicit ScriptedInput(Engine& engine);

    void PressPointer(Vector2 position, int button = 0);
    void MovePointer(Vector2 position);
    void ReleasePointer(int button = 0);
    void ReleasePointer(Vector2 position, int button = 0);
    // A press and a release at one position, both in the next frame.
    void Click(Vector2 position, int button = 0);

    void BeginTouch(int fingerId, Vector2 position);
    void MoveTouch(int fingerId, Vector2 position);
    // Reports the finger as stationary (a touch with no event reads Stationary anyway).
    void HoldTouch(int fingerId);
    void EndTouch(int fingerId);
    void EndTouch(int fingerId, Vector2 position);
    void CancelTouch(int fingerId);

    void PressKey(KeyCode key);
    void ReleaseKey(KeyCode key);

private:
    struct Finger {
        int id;
        Vector2 position;
    };
    Vector2& FingerPosition(int fingerId);

    InputSource& source_;
    Vector2 pointer_;
    std::vector<Finger> fingers_;
};

}  // namespace engine
