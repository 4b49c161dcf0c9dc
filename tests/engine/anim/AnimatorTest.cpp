/*
 * Plays a small controller on Animator components inside a real Engine and checks the states,
 * parameters and warnings that result. A test sets parameters or calls Play, advances time with
 * Step, and asks with In which state is current. Each frame lasts 0.25 s, a value that binary
 * floating point holds exactly, so the expected times can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {
namespace {

// Idle is the default state although it is declared second. Combo starts at 1, so setting Dead
// alone blocks Attack without letting Die fire; that takes Combo == 3 as well.
constexpr const char* kController = R"({
  "defaultState": "Idle",
  "parameters": [
    {"name": "Speed", "type": "float"},
    {"name": "Combo", "type": "int", "default": 1},
    {"name": "Dead", "type": "bool"},
    {"name": "Attack", "type": "trigger"}
  ],
  "states": [
    {"name": "Run", "length": 0.5, "loop": true},
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Attack", "length": 0.5},
    {"name": "Die", "length": 1.0}
  ],
  "transitions": [
    {"from": "Idle", "to": "Run", "conditions": ["Speed > 0.1"]},
    {"from": "Run", "to": "Idle", "conditions": ["Speed < 0.1"]},
    {"from": "*", "to": "Attack", "conditions": ["Attack", "!Dead"]},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0},
    {"from": "*", "to": "Die", "conditions": ["Dead", "Combo == 3"]}
  ]
})";

class AnimatorTest : public ::testing::Test {
protected:
    Animator* MakeAnimator(const std::string& name = "Hero") {
        auto* a = SceneObject::Create(name)->AddComponent<Animator>();
        // The animator is given a bare pointer; the fixture's shared_ptr keeps the controller
        // alive.
        a->SetController(controller.get());
        return a;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(0.25);
        }
    }
    bool In(const Animator& a, const char* state) const {
        return a.GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    Engine engine;
    std::shared_ptr<AnimatorController> controller =
        AnimatorController::FromJson(kController, "hero.json");
};

TEST_F(AnimatorTest, PlaysStatesByNameOrHashAndReportsThem) {
    Animator* animator = MakeAnimator();
    EXPECT_TRUE(In(*animator, "Idle"));
    // Play takes effect at once: the state is read below with no frame in between.
    animator->Play("Run");
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Run"));
    EXPECT_TRUE(info.IsName("Base Layer.Run"));
    EXPECT_FALSE(info.IsName("Idle"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Run"));
    EXPECT_EQ(info.length, 0.5f);
    EXPECT_TRUE(info.loop);
    animator->Play(Animator::StringToHash("Die"), 0, 0.5f);
    EXPECT_TRUE(In(*animator, "Die"));
    EXPECT_EQ(animator->NormalizedTime(), 0.5f);
    EXPECT_EQ(animator->BoundController(), controller.get());
    EXPECT_EQ(animator->CurrentState(), controller->FindState(Animator::StringToHash("Die")));
    EXPECT_EQ(animator->CurrentStateHash(), Animator::StringToHash("Die"));
}

TEST_F(AnimatorTest, LoopingStatesCountLoopsAndOthersClampAtTheEnd) {
    Animator* animator = MakeAnimator();
    Step(6);  // Idle, 1 s long
    // 1.5 s in a 1 s loop: the whole part counts the finished loop and the fraction is the place
    // in the current one.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f);
    animator->Play("Die");
    Step(3);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // Six frames since Play make 1.5 s, but Die does not loop and stops at 1.0.
    Step(3);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    animator->speed = 2.0f;
    // Die is already current, and playing it again starts it over: one frame at double speed gives
    // 0.25 * 2 / 1.0 = 0.5.
    animator->Play("Die");
    Step();
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, ParametersDriveTransitionsAndATriggerIsConsumedByItsTransition) {
    Animator* animator = MakeAnimator();
    EXPECT_EQ(animator->GetInteger("Combo"), 1);
    animator->SetFloat("Speed", 1.0f);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.0f);
    Step();
    EXPECT_TRUE(In(*animator, "Run"));

    animator->SetTrigger("Attack");
    EXPECT_TRUE(animator->GetBool("Attack"));
    Step();
    EXPECT_TRUE(In(*animator, "Attack"));
    EXPECT_FALSE(animator->GetBool("Attack")) << "the transition consumes its trigger";
    // Attack lasts 0.5 s, so two frames reach exit time 1.0. Speed is still 1, yet the animator is
    // in Idle here, so one frame does not take both Attack to Idle and Idle to Run.
    Step(2);
    EXPECT_TRUE(In(*animator, "Idle")) << "leaves at its exit time";
    // Without this the next frame would leave Idle for Run.
    animator->SetFloat("Speed", 0.0f);

    // A trigger whose transition cannot fire stays set.
    animator->SetBool("Dead", true);
    animator->SetTrigger("Attack");
    Step();
    EXPECT_TRUE(In(*animator, "Idle"));
    EXPECT_TRUE(animator->GetBool("Attack"));
    animator->ResetTrigger("Attack");
    EXPECT_FALSE(animator->GetBool("Attack"));

    animator->SetInteger("Combo", 3);
    Step();
    EXPECT_TRUE(In(*animator, "Die"));
    // Eight frames are 2 s, twice the length of Die. Dead and Combo still satisfy its transition
    // throughout, so a restart would show below as a time under 1.0.
    Step(8);
    EXPECT_TRUE(In(*animator, "Die"))
        << "an any-state transition does not restart the current state";
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, UnknownHashesAndWrongTypesWarnOncePerHashPerAnimator) {
    Animator* hero = MakeAnimator("Hero");
    Animator* enemy = MakeAnimator("Enemy");
    LogCapture log;
    hero->SetFloat("Nope", 1.0f);
    hero->SetFloat("Nope", 2.0f);
    EXPECT_EQ(hero->GetFloat("Nope"), 0.0f);
    hero->Play(12345);
    hero->Play(12345);
    hero->SetInteger("Speed", 2);
    hero->GetInteger("Speed");
    EXPECT_TRUE(In(*hero, "Idle"));
    // One warning each for the unknown parameter, the unknown state hash and the wrong type,
    // though each was met at least twice.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Nope' does not exist"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "'Speed' is a float, not a int"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Hero"), 3);
    // Hero has already warned about this name, but Enemy keeps its own record.
    enemy->SetFloat("Nope", 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Enemy"), 1);

    auto* bare = SceneObject::Create("Bare")->AddComponent<Animator>();
    bare->SetTrigger("Attack");
    bare->Play("Run");
    EXPECT_EQ(log.Count(LogLevel::Warning, "has no controller"), 1);
}

TEST_F(AnimatorTest, TheControllerIsATemplateFieldCopiedByInstantiate) {
    const TypeInfo* type = TypeRegistry::Instance().Find(std::string_view("Animator"));
    ASSERT_NE(type, nullptr);
    EXPECT_NE(type->FindField("controller"), nullptr);

    std::unique_ptr<SceneObject> tmpl = SceneObject::CreateDetached("Enemy");
    tmpl->AddComponent<Animator>()->SetController(controller.get());
    SceneObject* copy = Object::Instantiate(*tmpl);
    auto* animator = copy->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    // The copy points to the same controller object as the template, and it has bound it and
    // entered the default state with no frame run.
    EXPECT_EQ(animator->Controller().Get(), controller.get());
    EXPECT_EQ(animator->BoundController(), controller.get());
    EXPECT_TRUE(In(*animator, "Idle"));
}

}  // namespace
}  // namespace engine
