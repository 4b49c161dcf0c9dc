/*
 * Checks how AnimationCurve evaluates between its keys and outside them, how it keeps its keys
 * ordered, and how FieldCodec reads and writes it as JSON. Most checks are tables of cases run in
 * a loop, where SCOPED_TRACE names the case that failed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/Reflection.h"
#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

TEST(AnimationCurve, EvaluatesHermiteSegmentsThroughTheKeys) {
    // A curve without keys evaluates to 0, and a curve with one key has that key's value at any
    // time.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    EXPECT_EQ(AnimationCurve({Keyframe(1.0f, 4.0f)}).Evaluate(-7.0f), 4.0f);

    const AnimationCurve flat(
        {Keyframe(0.0f, 0.0f), Keyframe(1.0f, 1.0f)});  // zero tangents: smoothstep
    // Keyframe takes time, value, in tangent, out tangent. Both values are 0 here, so the height
    // comes from the tangents alone: at 0.5 it is 0.125 * 1 - 0.125 * -1 = 0.25.
    const AnimationCurve sloped(
        {Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 0.0f, -1.0f, 0.0f)});
    const AnimationCurve wide({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(2.0f, 2.0f, 1.0f, 0.0f)});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent turns the segment into a step: it stays at 3 until time 1, where the
    // second key's 5 takes over.
    const AnimationCurve stepped({Keyframe(0.0f, 3.0f, 0.0f, inf), Keyframe(1.0f, 5.0f)});
    struct Case {
        const char* name;
        // Held by reference, so the named curves must outlive the table. The temporary from Linear
        // lives as long as the table because brace initialisation binds it directly to this
        // member.
        const AnimationCurve& curve;
        float time;
        float value;
    };
    const Case cases[] = {
        {"smoothstep at a quarter", flat, 0.25f, 0.15625f},
        {"smoothstep at the middle", flat, 0.5f, 0.5f},
        {"on a key", flat, 1.0f, 1.0f},
        {"tangents shape the segment", sloped, 0.5f, 0.25f},
        {"tangents scale with the segment's length", wide, 1.0f, 1.0f},
        {"a linear curve", AnimationCurve::Linear(1.0f, 2.0f, 3.0f, 6.0f), 2.5f, 5.0f},
        {"an infinite tangent holds the first value", stepped, 0.99f, 3.0f},
        {"a stepped segment ends on its last key", stepped, 1.0f, 5.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(c.curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, WrapModesApplyOutsideTheKeyedSpan) {
    struct Case {
        WrapMode mode;
        float time;
        float value;
    };
    const Case cases[] = {
        {WrapMode::Clamp, -1.0f, 0.0f},    {WrapMode::Clamp, 3.0f, 2.0f},
        {WrapMode::Loop, 3.0f, 1.0f},      {WrapMode::Loop, -0.5f, 1.5f},
        {WrapMode::PingPong, 2.5f, 1.5f},  {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::PingPong, -0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " at " + std::to_string(c.time));
        // The line has value equal to time on 0..2, so each expected value is simply the wrapped
        // time. Loop takes -0.5 to -0.5 + 2 = 1.5; PingPong reflects 2.5 to 4 - 2.5 = 1.5.
        AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 2.0f);
        // The cases lie on both sides of the span, so both modes are set.
        curve.preWrapMode = c.mode;
        curve.postWrapMode = c.mode;
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f);
    }
}

TEST(AnimationCurve, KeysStaySortedAndNeverShareATime) {
    AnimationCurve curve({Keyframe(2.0f, 0.0f), Keyframe(0.0f, 1.0f)});
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    // AddKey returns the index at which the key landed. If the time is already taken it returns -1
    // and adds nothing, which is why the length ends at 4.
    EXPECT_EQ(curve.AddKey(1.0f, 5.0f), 1);
    EXPECT_EQ(curve.AddKey(3.0f, 5.0f), 3);
    EXPECT_EQ(curve.AddKey(1.0f, 6.0f), -1);
    EXPECT_EQ(curve.length(), 4);
    // The constructor refuses a repeated time with an exception, unlike AddKey.
    EXPECT_THROW(AnimationCurve({Keyframe(1.0f, 0.0f), Keyframe(1.0f, 2.0f)}),
                 std::invalid_argument);
}

TEST(AnimationCurve, ReadsAndWritesItsFileForm) {
    ReadContext context("curve.json");
    AnimationCurve curve;
    // The keys are listed out of order and leave out some fields: reading sorts them, takes a
    // missing tangent as 0 and a missing wrap mode as Clamp.
    FieldCodec<AnimationCurve>::Read(
        Json::parse(
            R"({"keys": [{"time": 1, "value": 2, "outTangent": 0.5}, {"time": 0, "value": 1, "inTangent": -1}],
                        "postWrapMode": "PingPong"})"),
        curve, context);
    EXPECT_EQ(curve.keys()[0], Keyframe(0.0f, 1.0f, -1.0f, 0.0f));
    EXPECT_EQ(curve.keys()[1], Keyframe(1.0f, 2.0f, 0.0f, 0.5f));
    EXPECT_EQ(curve.preWrapMode, WrapMode::Clamp);
    EXPECT_EQ(curve.postWrapMode, WrapMode::PingPong);

    // Writing and reading back must give an equal curve, tangents and wrap modes included.
    WriteContext writer;
    Json written;
    FieldCodec<AnimationCurve>::Write(written, curve, writer);
    AnimationCurve reread;
    FieldCodec<AnimationCurve>::Read(written, reread, context);
    EXPECT_EQ(reread, curve);

    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is matched as a substring and includes the JSON path of the offending element,
    // so /keys/1 names the second of two clashing keys.
    const Case errors[] = {
        {R"([0, 1])", "curve.json: /: expected a curve"},
        {R"({"keys": [{"time": 0}]})", "/keys/0: expected a key"},
        {R"({"keys": [{"time": 0, "value": 1, "slope": 2}]})",
         "/keys/0/slope: unknown key 'slope' of a curve key"},
        {R"({"keys": [{"time": 0, "value": 1}, {"time": 0, "value": 2}]})",
         "/keys/1: two keys at time 0"},
        {R"({"preWrapMode": "Bounce"})", "/preWrapMode: expected a wrap mode"},
        {R"({"key": []})", "unknown key 'key' of a curve"},
    };
    for (const Case& c : errors) {
        SCOPED_TRACE(c.json);
        try {
            FieldCodec<AnimationCurve>::Read(Json::parse(c.json), curve, context);
            // Reached only if Read accepted the bad input.
            ADD_FAILURE() << "read";
        } catch (const AssetError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace engine
