/*
 * Feeds small JSON texts to AnimatorController::FromJson and checks either the controller that
 * comes back or the text of the AssetError it throws. WithTransition wraps a transition in a
 * document that is otherwise valid, so an error must come from the transition itself, and ErrorOf
 * turns the thrown error into a string. The error tests search that string for the place of the
 * problem as well as its wording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetError.h"

namespace engine {
namespace {

// A document that loads gives "no error", which holds none of the expected texts, so a missing
// error fails the caller's search. Only AssetError is caught; an exception of another type leaves
// the function and fails the test.
std::string ErrorOf(const std::string& json) {
    try {
        AnimatorController::FromJson(json, "controllers/hero.json");
    } catch (const AssetError& error) {
        return error.what();
    }
    return "no error";
}

// The order matters: a test reads the parameters by index and expects Combo at index 1. There is
// one parameter of each type, so a condition can be tried against float, int, bool and trigger.
constexpr const char* kParameters =
    R"("parameters": [{"name": "Speed", "type": "float"}, {"name": "Combo", "type": "int"},
                      {"name": "Dead", "type": "bool"}, {"name": "Hit", "type": "trigger"}])";

// The text goes into the "transitions" array as it stands, so it may hold several objects
// separated by commas; the next test passes two. Idle is state 0 and Run is state 1.
std::string WithTransition(const std::string& transition) {
    return std::string("{") + kParameters +
           R"(, "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1}],
               "transitions": [)" +
           transition + "]}";
}

TEST(AnimatorControllerTest, ReadsStatesParametersAndTransitions) {
    auto controller = AnimatorController::FromJson(
        WithTransition(
            R"({"from": "*", "to": "Run", "conditions": ["Speed > 0.5", "Combo != 2", "!Dead", "Hit"]},
                          {"from": "Run", "to": "Idle", "exitTime": 0.9})"),
        "hero.json");
    ASSERT_EQ(controller->States().size(), 2u);
    EXPECT_EQ(controller->Name(), "hero.json");
    // The JSON names no "defaultState", so the first state declared is the default.
    EXPECT_EQ(controller->DefaultState(), 0);
    EXPECT_TRUE(controller->States()[0].loop);
    ASSERT_EQ(controller->Parameters().size(), 4u);
    EXPECT_EQ(controller->Parameters()[1].type, AnimatorControllerParameterType::Int);
    ASSERT_EQ(controller->Transitions().size(), 2u);
    const AnimatorTransition& any = controller->Transitions()[0];
    EXPECT_EQ(any.from, AnimatorTransition::kAnyState);
    ASSERT_EQ(any.conditions.size(), 4u);
    EXPECT_EQ(any.conditions[0].mode, AnimatorConditionMode::Greater);
    EXPECT_FLOAT_EQ(any.conditions[0].threshold, 0.5f);
    EXPECT_EQ(any.conditions[1].mode, AnimatorConditionMode::NotEqual);
    // A leading "!" asks for false and a bare name for true, so "!Dead" reads as IfNot and "Hit"
    // as If.
    EXPECT_EQ(any.conditions[2].mode, AnimatorConditionMode::IfNot);
    EXPECT_EQ(any.conditions[3].mode, AnimatorConditionMode::If);
    EXPECT_TRUE(controller->Transitions()[1].hasExitTime);
    // The any-state transition counts as leaving Run too: index 0 is the "*" transition and index
    // 1 is Run's own, in the order of declaration.
    EXPECT_EQ(controller->TransitionsFrom(1), (std::vector<int>{0, 1}));
}

TEST(AnimatorControllerTest, ReportsEachProblemWithItsPlace) {
    struct Case {
        std::string json;
        std::string expected;
    };
    // Columns are one-based: in the second case the number 1e400 starts at column 40. It is past
    // the range of a double, so parsing itself fails, while 1e39 parses as a double and is refused
    // later, by its path, for being past a float's largest value of about 3.4e38. 4294967297 is
    // 2^32 + 1, which cut to 32 bits would pass as 1.
    const Case cases[] = {
        {"{\"states\": [", "controllers/hero.json:1:12: syntax error"},
        {R"({"states": [{"name": "Idle", "length": 1e400}]})", "controllers/hero.json:1:40: number overflow parsing '1e400'"},
        {R"({"states": [{"name": "Idle", "length": 1e39}]})", "/states/0/length: expected a length in seconds greater than 0 and finite, found 1e+39"},
        {R"({"parameters": [{"name": "Speed", "type": "float", "default": 1e39}], "states": [{"name": "Idle", "length": 1}]})",
         "/parameters/0/default: expected a number for a float parameter, found 1e+39"},
        {R"({"parameters": [{"name": "Combo", "type": "int", "default": 4294967297}], "states": [{"name": "Idle", "length": 1}]})",
         "/parameters/0/default: expected a whole number for an int parameter (a 32-bit integer), found 4294967297"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "exitTime": 1e39})"), "/transitions/0/exitTime: expected a finite"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Speed > 1e39"]})"),
         "'1e39' is not a number to compare 'Speed' with"},
        {"[]", "controllers/hero.json: /: expected an object"},
        {"{}", "controllers/hero.json: /: \"states\" is missing"},
        {R"({"states": []})", "/states: a controller needs at least one state"},
        {R"({"states": [{"name": "Idle", "length": 0}]})",
         "/states/0/length: expected a length in seconds"},
        {R"({"states": [{"name": "Idle", "length": 1, "looping": true}]})",
         "/states/0/looping: unknown key"},
        {R"({"states": [{"name": "Idle", "length": 1}, {"name": "Idle", "length": 1}]})",
         "/states/1/name: 'Idle' is declared twice"},
        {R"({"states": [{"name": "Idle", "length": 1}], "defaultState": "Run"})",
         "/defaultState: unknown state 'Run'"},
        {R"({"parameters": [{"name": "Speed", "type": "double"}], "states": [{"name": "Idle", "length": 1}]})",
         "/parameters/0/type: 'double' is not a parameter type"},
        {R"({"parameters": [{"name": "On", "type": "bool", "default": 1}], "states": [{"name": "Idle", "length": 1}]})",
         "/parameters/0/default: expected true or false for a bool parameter"},
        {WithTransition(R"({"from": "Idle", "to": "Jump", "exitTime": 1})"),
         "/transitions/0/to: unknown state 'Jump'"},
        {WithTransition(R"({"from": "Walk", "to": "Run", "exitTime": 1})"),
         "/transitions/0/from: unknown state 'Walk'"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Sped > 1"]})"),
         "/transitions/0/conditions/0: unknown parameter 'Sped'"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Speed == 1"]})"),
         "/transitions/0/conditions/0: 'Speed' is a float parameter: compare it with '>' or '<'"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Dead > 1"]})"),
         "'Dead' is a bool parameter: write 'Dead' or '!Dead'"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["!Hit"]})"),
         "'Hit' is a trigger parameter"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Combo > 1.5"]})"),
         "'1.5' is not a whole number to compare 'Combo' with"},
        {WithTransition(R"({"from": "Idle", "to": "Run", "conditions": ["Speed > fast"]})"),
         "'fast' is not a number"},
        {WithTransition(R"({"from": "Idle", "to": "Run"})"),
         "/transitions/0: a transition needs a condition or an \"exitTime\""},
        {WithTransition(R"({"from": "Idle", "to": "*", "exitTime": 1})"), "not to any state"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const std::string error = ErrorOf(c.json);
        // The expected text may be just a part of the message, so several cases leave out the file
        // name or the path.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// A parameter with a bad default does not count as declared, so the condition on Speed is reported
// as well. A state with a bad length does count, since neither transition complains about Idle.
TEST(AnimatorControllerTest, ReportsEveryProblemOfAFileAtOnce) {
    const std::string error = ErrorOf(R"({
      "parameters": [{"name": "Speed", "type": "float", "default": "fast"}],
      "states": [{"name": "Idle", "length": -1}, {"name": "Run", "length": 1}],
      "transitions": [{"from": "Idle", "to": "Walk", "exitTime": 1},
                      {"from": "Run", "to": "Idle", "conditions": ["Speed > 1"]}],
      "layers": []
    })");
    const std::vector<std::string> expected = {
        "controllers/hero.json: /layers: unknown key",
        "controllers/hero.json: /parameters/0/default: expected a number for a float parameter, "
        "found \"fast\"",
        "controllers/hero.json: /states/0/length: expected a length in seconds greater than 0 and "
        "finite, found -1",
        "controllers/hero.json: /transitions/0/to: unknown state 'Walk'",
        "controllers/hero.json: /transitions/1/conditions/0: unknown parameter 'Speed'",
    };
    for (const std::string& line : expected) {
        EXPECT_NE(error.find(line), std::string::npos) << line << "\nin:\n" << error;
    }
    // Problems are separated by a newline with none after the last, so five lines hold four
    // newlines. The count catches an extra problem that the searches above would miss.
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), static_cast<long>(expected.size()) - 1)
        << error;
}

TEST(AnimatorControllerTest, AFileThatCannotBeReadIsAnError) {
    EXPECT_THROW(AnimatorController::FromFile("/nonexistent/hero.json"), AssetError);
}

}  // namespace
}  // namespace engine
