#include "ScriptedPlayer.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "CodeBase/Data/Runtime/ECS/Components/Events/StrafeEvent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/HealthParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/KnifeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Parameters/Items/StrafeItemParameters.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/EnemyTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Tags/HeroTag.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/AnimatorComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/SceneObjectComponent.h"
#include "CodeBase/Data/Runtime/ECS/Components/Views/TransformComponent.h"
#include "CodeBase/Data/Static/Constants/HeroConstants.h"
#include "CodeBase/Logic.Interfaces/General/Services/ECS/IEcsService.h"
#include "CodeBase/UI.Interfaces/General/Windows/HUD/IHUDWindow.h"
#include "CodeBase/UI/General/Elements/Joysticks/JoystickWrapper.h"
#include "CodeBase/UI/General/Windows/HUD/HUDWindowMediator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"

namespace CodeBase::Testing {

namespace {

using engine::Vector2;
using engine::Vector3;

// Reaches: the knife's 1.6 (a little less, so that a step of the target does not undo it); a
// skeleton's blow lands within 1.5 when its wind-up ends, a slam within 2.2; a leaping skeleton
// hurts what it passes within 1.1 of on its 5.5 long way; the king's landing hurts within 2.
constexpr float kStrikeReach = 1.5f;
constexpr float kBlowReach = 1.5f;
constexpr float kSlamReach = 2.2f;
constexpr float kLeapWidth = 1.1f;
constexpr float kLeapLength = 5.5f;
constexpr float kLandingReach = 2.0f;
// The quickest skeletons' rhythm (a slower one only leaves more time): a blow's wind-up, the
// recovery after it, a slam's wind-up, a leap's warning, the king's flight.
constexpr float kBlowWindUp = 0.6f;
constexpr float kRecovery = 1.2f;
constexpr float kSlamWindUp = 1.0f;
constexpr float kLeapWarning = 0.8f;
constexpr float kKingFlight = 1.5f;
// A strike holds the hero this long; it keeps this far out of any reach.
constexpr float kStrikeTime = 0.4f;
constexpr float kSafety = 0.3f;
// A ring stays in mind this long after it goes (the blow lands as it vanishes), a mark this
// long (a leap takes half a second after its arrow goes).
constexpr float kRingMemory = 0.15f;
constexpr float kMarkMemory = 0.6f;
// The least time between two strikes asked for, and between two dashes; how long a strike asked
// for may wait in the hero's buffer before it counts as lost.
constexpr float kStrikeSpacing = 0.3f;
constexpr float kDashSpacing = 0.17f;
constexpr float kStrikeWait = 0.65f;
// Faster than this (units per second), a skeleton is leaping.
constexpr float kLeapSpeed = 4.0f;
constexpr float kArena = 8.0f;  // the hero keeps within this of the level's centre on each axis
constexpr float kDrag = 70.0f;  // pixels a finger drags a joystick from its centre

Vector3 Flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

Vector3 Unit(Vector3 v) {
    const float length = v.Magnitude();
    return length > 1e-5f ? v / length : Vector3::Zero();
}

bool HasActiveChild(const engine::SceneObject& object, std::string_view name) {
    for (const auto& child : object.Children()) {
        if (child->ActiveInHierarchy() && (child->Name() == name || HasActiveChild(*child, name))) {
            return true;
        }
    }
    return false;
}

bool IsStriking(const engine::Animator* animator) {
    if (animator == nullptr) {
        return false;
    }
    for (const char* state : {"Attack_1", "Attack_2", "Attack_3"}) {
        if (animator->CurrentStateHash() == engine::Animator::StringToHash(state)) {
            return true;
        }
    }
    return false;
}

struct Foe {
    Vector3 position;
    float distance = 0.0f;
    float open = 0.0f;  // how much longer it recovers from a missed blow (0: it can swing)
};

// Where a blow will land and when: a disc of `reach` around `centre`, or with a `forward`, a band
// of half-width `reach` from `centre` along it for `length`; it lands in `left` seconds.
struct Threat {
    Vector3 centre;
    Vector3 forward;
    float reach = 0.0f;
    float length = 0.0f;
    float left = 0.0f;
};

// How far a point lies inside a threat's reach widened by `margin` (0: outside).
float Depth(const Threat& threat, Vector3 point, float margin) {
    if (threat.forward.IsZero()) {
        return std::max(0.0f, threat.reach + margin - Vector3::Distance(point, threat.centre));
    }
    const Vector3 offset = point - threat.centre;
    const float along = Vector3::Dot(offset, threat.forward);
    if (along < -threat.reach - margin || along > threat.length + threat.reach + margin) {
        return 0.0f;
    }
    const float side = (offset - threat.forward * along).Magnitude();
    return std::max(0.0f, threat.reach + margin - side);
}

// The way out of a threat from a point.
Vector3 WayOut(const Threat& threat, Vector3 point) {
    if (threat.forward.IsZero()) {
        return Unit(point - threat.centre);
    }
    const Vector3 offset = point - threat.centre;
    const Vector3 across = offset - threat.forward * Vector3::Dot(offset, threat.forward);
    return across.Magnitude() > 0.05f ? Unit(across)
                                      : Vector3(-threat.forward.z, 0.0f, threat.forward.x);
}

}  // namespace

ScriptedPlayer::ScriptedPlayer(GameHarness& game) : _game(game) {}

void ScriptedPlayer::Play() {
    ++_frame;
    for (Finger* finger : {&_move, &_knife, &_strafe}) {
        if (finger->down) {
            ++finger->framesDown;
        } else {
            ++finger->framesUp;
        }
    }
    // A flick under way: aim in the frame after the press, let go in the next.
    for (Finger* finger : {&_knife, &_strafe}) {
        if (finger->down) {
            if (finger->framesDown == 1) {
                if (const auto input = InputFor(finger == &_knife ? _knifeAim : _strafeAim)) {
                    Hold(*finger, *input);
                }
            } else {
                Lift(*finger);
            }
        }
    }
    // Two fingers can be told apart only by the number the game gives each touch, and now and
    // then two draw the same one: then lifting one lets go of the other's joystick too. When the
    // move joystick no longer feels its finger, lift that finger and put it down again.
    if (_move.down && _move.framesDown > 2 && !IsPressed(_move)) {
        Lift(_move);
    }

    _doing = "wait";
    auto ecs = _game.ProjectContainer()->Resolve<IEcsService>();
    auto heroes = ecs->GetFilter<HeroTag>().Inc<TransformComponent>().Inc<HealthParameters>().End();
    if (heroes->GetEntitiesCount() == 0) {
        Move(Vector3::Zero());
        return;
    }
    const int hero = (*heroes)[0];
    if (ecs->GetPool<HealthParameters>()->Get(hero).CurrentHealth < 1) {
        Move(Vector3::Zero());
        return;
    }
    auto transforms = ecs->GetPool<TransformComponent>();
    auto animators = ecs->GetPool<AnimatorComponent>();
    const Vector3 at = Flat(transforms->Get(hero).Transform()->Position());
    const int knifeCharges = ecs->GetPool<KnifeItemParameters>()->Get(hero).CurrentCharges;
    const int strafeCharges = ecs->GetPool<StrafeItemParameters>()->Get(hero).Charges;
    const bool dashing = ecs->GetPool<StrafeEvent>()->Has(hero);
    const bool striking = animators->Has(hero) && IsStriking(animators->Get(hero).Animator().Get());
    // A strike asked for waits in the hero's one-slot buffer until its charge is spent (a dash or
    // a knock-down comes first); no other is asked for until then.
    const float now = engine::Time::GameTime();
    const bool strikePending = now - _struckAt < kStrikeWait && knifeCharges >= _knifeBeforeStrike;

    // The skeletons still standing, and the warnings they give.
    std::vector<Foe> foes;
    std::vector<Threat> threats;
    auto enemies = ecs->GetFilter<EnemyTag>()
                       .Inc<TransformComponent>()
                       .Inc<HealthParameters>()
                       .Inc<SceneObjectComponent>()
                       .End();
    auto health = ecs->GetPool<HealthParameters>();
    auto objects = ecs->GetPool<SceneObjectComponent>();
    for (int enemy : *enemies) {
        const engine::SceneObject* object = objects->Get(enemy).SceneObject().Get();
        const engine::Transform* transform = transforms->Get(enemy).Transform().Get();
        if (health->Get(enemy).CurrentHealth < 1 || object == nullptr || transform == nullptr) {
            continue;
        }
        Foe foe;
        foe.position = Flat(transform->Position());
        foe.distance = Vector3::Distance(foe.position, at);
        Memory& memory = _memory[enemy];
        if (memory.lastSeen != _frame - 1) {
            memory = Memory{};  // a skeleton not seen in the last frame is a new one
        } else if (engine::Time::DeltaTime() > 0.0f) {
            const Vector3 velocity = (foe.position - memory.position) / engine::Time::DeltaTime();
            if (velocity.Magnitude() > kLeapSpeed) {
                threats.push_back({foe.position, Unit(velocity), kLeapWidth, 3.0f, 0.0f});
            }
        }
        memory.position = foe.position;
        memory.lastSeen = _frame;

        // The ring of a blow or a slam: it lands on whoever is within reach when the wind-up
        // ends, about as the ring goes.
        const auto ring = [&](bool shown, float& since, float& seen, float reach, float windUp) {
            const bool went = !shown && seen == memory.previous;
            if (shown) {
                if (now - seen > kRingMemory) {
                    since = now;
                }
                seen = now;
            }
            if (now - seen <= kRingMemory) {
                threats.push_back({foe.position, Vector3::Zero(), reach, 0.0f,
                                   std::max(0.0f, windUp - (now - since))});
            }
            return went;
        };
        if (ring(HasActiveChild(*object, "EnemyMeleeAttackNotificationEffect"), memory.blowSince,
                 memory.blowSeen, kBlowReach, kBlowWindUp)) {
            memory.blowEnd = now;
        }
        ring(HasActiveChild(*object, "EnemyAttackRangeEffect"), memory.slamSince, memory.slamSeen,
             kSlamReach, kSlamWindUp);
        memory.previous = now;
        if (now - memory.blowSeen > kRingMemory && now - memory.slamSeen > kRingMemory) {
            foe.open = std::max(0.0f, kRecovery - (now - memory.blowEnd));
        }
        foes.push_back(foe);
    }
    for (auto entry = _memory.begin(); entry != _memory.end();) {
        entry = entry->second.lastSeen == _frame ? std::next(entry) : _memory.erase(entry);
    }
    // The arrow of a leap about to come, and the mark where the king will land.
    for (const auto& root : engine::SceneManager::Instance().ActiveScene().RootObjects()) {
        const bool leap = root->Name() == "EnemyLeapAttackNotificationEffect";
        const bool landing = root->Name() == "EnemyJumpAttackNotificationEffect";
        if (!root->ActiveInHierarchy() || !(leap || landing)) {
            continue;
        }
        auto [mark, added] = _marks.try_emplace(root.get());
        if (added || now - mark->second.seen > kMarkMemory) {
            mark->second = Mark{leap, Flat(root->GetTransform()->Position()),
                                Unit(Flat(root->GetTransform()->Forward())), now, now};
        }
        mark->second.seen = now;
    }
    for (auto mark = _marks.begin(); mark != _marks.end();) {
        const Mark& seen = mark->second;
        if (now - seen.seen > kMarkMemory) {
            mark = _marks.erase(mark);
            continue;
        }
        if (seen.leap) {
            threats.push_back({seen.position, seen.forward, kLeapWidth, kLeapLength,
                               std::max(0.0f, kLeapWarning - (now - seen.since))});
        } else {
            threats.push_back({seen.position, Vector3::Zero(), kLandingReach, 0.0f,
                               std::max(0.0f, kKingFlight - (now - seen.since))});
        }
        ++mark;
    }

    // Time to spare before the first threat the hero stands in lands, after walking out of it.
    float slack = 1e9f;
    Vector3 out = Vector3::Zero();
    for (const Threat& threat : threats) {
        const float inside = Depth(threat, at, kSafety);
        if (inside > 0.0f) {
            const float spare = threat.left - inside / HeroConstants::MoveSpeed;
            slack = std::min(slack, spare);
            out += WayOut(threat, at) / (std::max(spare, 0.0f) + 0.2f);
        }
    }
    // What standing at a point costs: threats about to land there, skeletons able to swing
    // there, crowding, the level's edges.
    const auto harm = [&](Vector3 point) {
        float sum = 0.0f;
        for (const Threat& threat : threats) {
            sum += Depth(threat, point, kSafety + 0.2f) * 10.0f;
        }
        return sum + std::max(0.0f, std::abs(point.x) - kArena) * 3.0f +
               std::max(0.0f, std::abs(point.z) - kArena) * 3.0f;
    };
    const auto exposure = [&](Vector3 point, const Foe* except) {
        float sum = 0.0f;
        for (const Foe& foe : foes) {
            if (&foe != except && foe.open < 0.3f) {
                sum +=
                    std::max(0.0f, kBlowReach + kSafety - Vector3::Distance(point, foe.position));
            }
        }
        return sum * 4.0f;
    };
    const auto crowd = [&](Vector3 point) {
        float sum = 0.0f;
        for (const Foe& foe : foes) {
            const float distance = Vector3::Distance(point, foe.position);
            if (distance < 6.0f) {
                sum += 1.0f / std::max(distance * distance, 0.1f);
            }
        }
        return sum;
    };
    // The best of sixteen directions for a step of `length`, by `cost`.
    const auto best = [&](float length, auto cost) {
        Vector3 chosen = Vector3::Zero();
        float lowest = 0.0f;
        for (int i = 0; i < 16; ++i) {
            const float angle = static_cast<float>(i) * 0.39269908f;
            const Vector3 direction(std::cos(angle), 0.0f, std::sin(angle));
            const float value = cost(at + direction * length, direction);
            if (chosen.IsZero() || value < lowest) {
                chosen = direction;
                lowest = value;
            }
        }
        return chosen;
    };
    const auto escape = [&] {
        return best(0.8f, [&](Vector3 point, Vector3 direction) {
            return harm(point) + exposure(point, nullptr) + crowd(point) * 0.2f -
                   Vector3::Dot(direction, Unit(out)) * 2.0f;
        });
    };

    // 1. Out of harm's way, now: walking, or dashing when walking would not make it in time.
    if (slack < kStrikeTime - 0.15f) {
        if (slack < 0.05f && strafeCharges > 0 && !dashing && now - _dashedAt > kDashSpacing &&
            !_strafe.down && _strafe.framesUp > 3) {
            Flick(_strafe, best(3.0f, [&](Vector3 point, Vector3) {
                      return harm(point) + exposure(point, nullptr) + crowd(point);
                  }));
            _dashedAt = now;
            ++_dashes;
            _doing = "dash";
        } else {
            _doing = "dodge";
        }
        Move(escape());
        return;
    }
    if (striking) {
        _doing = "strike";
        Move(Vector3::Zero());
        return;
    }

    // 2. Strike the nearest skeleton within reach: best one that has just missed and recovers.
    const Foe* nearest = nullptr;
    const Foe* opening = nullptr;
    for (const Foe& foe : foes) {
        if (nearest == nullptr || foe.distance < nearest->distance) {
            nearest = &foe;
        }
        if (foe.open > 0.6f && (opening == nullptr || foe.distance < opening->distance)) {
            opening = &foe;
        }
    }
    if (nearest == nullptr) {
        // Between waves: back to the middle of the level, where the next ones come at it.
        _doing = "regroup";
        Move(at.Magnitude() > 1.0f ? -at : Vector3::Zero());
        return;
    }
    const bool knifeFree = knifeCharges > 0 && !strikePending && now - _struckAt > kStrikeSpacing &&
                           !_knife.down && _knife.framesUp > 3;
    // A skeleton still able to swing can be struck too when a dash is at hand to get away, or
    // when no other one stands near: its swing, begun during the strike, leaves time to go.
    const bool safeStrike =
        nearest->open > kStrikeTime + 0.05f || strafeCharges > 0 || exposure(at, nearest) == 0.0f;
    if (knifeFree && nearest->distance < kStrikeReach + 0.05f && safeStrike &&
        slack > kStrikeTime + 0.2f) {
        Flick(_knife, nearest->position - at);
        _struckAt = now;
        _knifeBeforeStrike = knifeCharges;
        ++_strikes;
        _doing = "strike";
        Move(Vector3::Zero());
        return;
    }
    if (slack < 1e8f) {
        _doing = "dodge";  // time enough, but out all the same
        Move(escape());
        return;
    }
    // 3. Go for a skeleton that is open, or draw a swing from the nearest with the knife charged.
    if (knifeCharges > 0 && opening != nullptr) {
        _doing = "punish";
        const Vector3 goal = opening->position;
        Move(opening->distance < 1.0f ? Vector3::Zero() : best(0.5f, [&](Vector3 point, Vector3) {
            return Vector3::Distance(point, goal) + harm(point) + exposure(point, opening);
        }));
        return;
    }
    if (knifeCharges >= 2 && nearest->open == 0.0f) {
        _doing = "draw";
        const Vector3 goal = nearest->position;
        Move(nearest->distance < kBlowReach - 0.2f ? Vector3::Zero()
                                                   : best(0.5f, [&](Vector3 point, Vector3) {
                                                         return Vector3::Distance(point, goal) +
                                                                harm(point) +
                                                                exposure(point, nearest);
                                                     }));
        return;
    }
    // 4. Recharging: away from the skeletons, and from the level's edges.
    _doing = "recharge";
    Move(best(1.0f, [&](Vector3 point, Vector3) {
        return crowd(point) + harm(point) + exposure(point, nullptr);
    }));
}

bool ScriptedPlayer::IsPressed(const Finger& finger) const {
    auto hud = _game.Resolve<IHUDWindow>();
    const engine::Ref<HUDWindowMediator> view = hud ? hud->References().Mediator : nullptr;
    if (!view) {
        return false;
    }
    const engine::Ref<JoystickWrapper> joystick = &finger == &_move    ? view->Joystick()
                                                  : &finger == &_knife ? view->AttackJoystick()
                                                                       : view->StrafeJoystick();
    return joystick && joystick->IsPressed().Value();
}

void ScriptedPlayer::LetGo() {
    for (Finger* finger : {&_move, &_knife, &_strafe}) {
        if (finger->down) {
            Lift(*finger);
        }
    }
}

void ScriptedPlayer::Move(Vector3 direction) {
    if (direction.IsZero()) {
        if (_move.down) {
            Hold(_move, Vector2::Zero());  // the finger rests in the middle: no deflection
        }
        return;
    }
    const auto input = InputFor(direction);
    if (!input || (!_move.down && _move.framesUp <= 3)) {
        return;
    }
    Hold(_move, *input);
}

void ScriptedPlayer::Flick(Finger& finger, Vector3 direction) {
    (&finger == &_knife ? _knifeAim : _strafeAim) = direction;
    Hold(finger, Vector2::Zero());
}

void ScriptedPlayer::Hold(Finger& finger, Vector2 input) {
    const auto centre = _game.ScreenCentreOf(finger.joystick);
    if (!centre) {
        return;
    }
    const Vector2 point = *centre + input * kDrag;
    if (!finger.down) {
        _game.Input().BeginTouch(finger.id, point);
        finger.down = true;
        finger.framesDown = 0;
    } else if ((point - finger.point).Magnitude() > 0.5f) {
        _game.Input().MoveTouch(finger.id, point);
    }
    finger.point = point;
}

void ScriptedPlayer::Lift(Finger& finger) {
    _game.Input().EndTouch(finger.id, finger.point);
    finger.down = false;
    finger.framesUp = 0;
}

std::optional<Vector2> ScriptedPlayer::InputFor(Vector3 direction) const {
    const engine::Camera* camera = engine::Camera::Main();
    direction = Unit(Flat(direction));
    if (camera == nullptr || direction.IsZero()) {
        return std::nullopt;
    }
    // The joystick's x moves along the camera's flattened right, its y along its flattened
    // forward: solve direction = x right + y forward.
    const Vector3 right = Flat(camera->GetTransform()->Right());
    const Vector3 forward = Flat(camera->GetTransform()->Forward());
    const float determinant = right.x * forward.z - forward.x * right.z;
    if (std::abs(determinant) < 1e-6f) {
        return std::nullopt;
    }
    const float x = (direction.x * forward.z - forward.x * direction.z) / determinant;
    const float y = (right.x * direction.z - direction.x * right.z) / determinant;
    return Vector2(x, y).Normalized();
}

}  // namespace CodeBase::Testing
