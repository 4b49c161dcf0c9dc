#pragma once
// ScriptedPlayer: plays a run the way a person with three fingers on a phone would, through the
// real input path (GameHarness's touches on the heads-up joysticks; the harness runs as a phone).
//
// It looks at what the screen shows: where the hero and the skeletons stand and whether they
// still live, the knife and strafe charges, what the hero and the skeletons are doing (their
// animations), and the warnings the skeletons give before they strike: the ring around one
// winding up a blow or a slam, the arrow of a leap, the mark where the king lands. Each frame it
// decides anew, by what it sees in that frame and remembers of the frames before, never by a
// clock of its own:
// - out of a warned blow's way, by walking, or by dashing when walking would not make it;
// - a skeleton that has just swung and missed is open for a moment: strike it then (another one
//   only with a dash at hand, or with no other skeleton near);
// - with the knife charged, step into a skeleton's reach to draw its swing, and step out again;
// - while the knife recharges, keep away from them all and from the level's edges.

#include <map>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

namespace CodeBase::Testing {

class GameHarness;

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(GameHarness& game);

    // Looks at the game and queues this frame's touches; call once before each step.
    void Play();
    // Lifts every finger (before tapping a window's button).
    void LetGo();

    // What it did in the last frame, for messages: "dodge", "dash", "strike", "punish", "draw",
    // "recharge", "regroup" or "wait".
    const char* Doing() const noexcept { return _doing; }
    int Strikes() const noexcept { return _strikes; }
    int Dashes() const noexcept { return _dashes; }

private:
    // A finger on one joystick: put down at its centre, dragged, lifted.
    struct Finger {
        Finger(int fingerId, const char* name) : id(fingerId), joystick(name) {}
        int id = 0;
        const char* joystick = "";
        bool down = false;
        int framesDown = 0;
        int framesUp = 100;  // since it was lifted; a joystick is pressed again only after 3
        engine::Vector2 point;
    };
    // What it remembers of a skeleton from the frames before.
    struct Memory {
        engine::Vector3 position;
        int lastSeen = 0;          // frame
        float previous = -100.0f;  // the game time it was last looked at
        float blowSince = 0.0f;    // when the ring of its blow appeared
        float blowSeen = -100.0f;  // when that ring was last seen
        float blowEnd = -100.0f;   // when that ring went: the swing is over and it recovers
        float slamSince = 0.0f;
        float slamSeen = -100.0f;
    };
    // A leap's arrow or the king's landing mark, kept in mind a while after it goes: the leap
    // follows its arrow.
    struct Mark {
        bool leap = false;
        engine::Vector3 position;
        engine::Vector3 forward;
        float since = 0.0f;  // when it appeared
        float seen = 0.0f;   // when it was last seen
    };

    void Move(engine::Vector3 direction);
    // Presses, aims and lets go of the knife or strafe joystick over three frames.
    void Flick(Finger& finger, engine::Vector3 direction);
    void Hold(Finger& finger, engine::Vector2 input);
    void Lift(Finger& finger);
    // Whether the finger's joystick feels itself pressed.
    bool IsPressed(const Finger& finger) const;
    std::optional<engine::Vector2> InputFor(engine::Vector3 direction) const;

    GameHarness& _game;
    std::map<int, Memory> _memory;
    std::map<const engine::SceneObject*, Mark> _marks;
    int _frame = 0;
    Finger _move{10, "MoveJoystick"};
    Finger _knife{11, "AttackJoystick"};
    Finger _strafe{12, "StrafeJoystick"};
    engine::Vector3 _knifeAim;
    engine::Vector3 _strafeAim;
    float _struckAt = -100.0f;   // game time of the last strike asked for
    int _knifeBeforeStrike = 0;  // the charges when it last struck: until they drop, the strike
                                 // waits in the hero's one-slot buffer
    float _dashedAt = -100.0f;
    const char* _doing = "wait";
    int _strikes = 0;
    int _dashes = 0;
};

}  // namespace CodeBase::Testing
