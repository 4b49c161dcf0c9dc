/*
 * Checks the providers that make root objects to parent things under, and the small helpers for
 * transforms and collections. Providers create their root on the first request, hand out the same
 * one while it lives, and make another after a scene reload has destroyed it. The helper tests
 * need no ticks and mostly pin down edge cases: ties, empty input and the axes that count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Extensions/ArrayExtensions.h"
#include "CodeBase/Logic/General/Extensions/ListExtensions.h"
#include "CodeBase/Logic/General/Extensions/TransformExtensions.h"
#include "CodeBase/Logic/General/Providers/Parents/GameParentProvider.h"
#include "CodeBase/Logic/General/Providers/Parents/WindowParentProvider.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace CodeBase {
namespace {

class ParentsAndExtensionsTest : public ::testing::Test {
protected:
    ParentsAndExtensionsTest() {
        engine::SceneManager::Instance().RegisterScene("Main", [](engine::Scene&) {});
    }

    // Creates a scene object and returns its transform as a Ref, so the points can be listed and
    // compared by identity, not by position.
    engine::Ref<engine::Transform> Point(float x, float y, float z) {
        engine::SceneObject* object = engine::SceneObject::Create("Point");
        object->GetTransform()->SetPosition(engine::Vector3(x, y, z));
        return object->GetTransform();
    }

    engine::Engine engine;
};

TEST_F(ParentsAndExtensionsTest, RootsAreMadeOncePerSceneAndAgainAfterAReload) {
    GameParentProvider game;
    WindowParentProvider windows;
    // The providers are called through their interfaces, as a caller that knows only those would
    // do.
    IGameParentProvider& gameRoot = game;
    IWindowParentProvider& windowRoot = windows;

    engine::Transform* first = gameRoot.GetParent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, gameRoot.GetParent());
    EXPECT_EQ(first->GetSceneObject()->Name(), "Game - Objects");
    // A null parent means the object sits at the top of its scene.
    EXPECT_EQ(first->Parent(), nullptr);
    EXPECT_EQ(engine::SceneManager::Instance().ActiveScene().FindRoot("Game - Objects"),
              first->GetSceneObject());
    EXPECT_EQ(windowRoot.GetParent()->GetSceneObject()->Name(), "UI - Window");

    // Watches the first root: it turns false when the reload destroys the object, where the raw
    // pointer would dangle.
    engine::Ref<engine::Transform> old = first;
    engine::SceneManager::Instance().LoadScene("Main");
    engine.Tick(0.02);
    EXPECT_FALSE(old);
    // The provider must notice that its remembered root is gone. Returning it unchecked would hand
    // out a destroyed transform.
    engine::Transform* second = gameRoot.GetParent();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetSceneObject()->Name(), "Game - Objects");
    EXPECT_EQ(second->GetSceneObject()->GetScene(),
              &engine::SceneManager::Instance().ActiveScene());
}

TEST_F(ParentsAndExtensionsTest, GetFarthestMeasuresOnXAndYOnlyAndKeepsTheEarlierOfATie) {
    // On x and y, a, zOnly and b are each 1 away from the origin and far is 3 away. With z
    // included, zOnly would be about 50 away and far about 9.5, so a measure in three dimensions
    // would pick zOnly in the last case.
    const auto a = Point(1, 0, 0);
    const auto zOnly = Point(1, 0, 50);
    const auto b = Point(0, -1, 0);
    const auto far = Point(0, 3, -9);
    const engine::Vector3 origin(0, 0, 0);
    struct Case {
        const char* what;
        std::vector<engine::Ref<engine::Transform>> transforms;
        engine::Ref<engine::Transform> expected;
    };
    // The tie case lists b before a, so b is expected; a comparison that replaces on equal
    // distance would return a.
    const Case cases[] = {
        {"empty", {}, nullptr},
        {"one point", {a}, a},
        {"differing only in z", {a, zOnly}, a},
        {"same x-y distance", {b, a}, b},
        {"farthest on x-y despite z", {zOnly, far, a}, far},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransformExtensions::GetFarthest(c.transforms, origin), c.expected) << c.what;
    }
    // zOnly and a tie at distance 1, and zOnly is listed earlier, so the nearest search ignores z
    // and keeps the first as well.
    EXPECT_EQ(TransformExtensions::GetNearby({far, zOnly, a}, origin), zOnly);
    EXPECT_EQ(TransformExtensions::GetNearby({}, origin), nullptr);
}

TEST_F(ParentsAndExtensionsTest, RandomPicksAnyElementAndRefusesAnEmptyCollection) {
    EXPECT_EQ(ArrayExtensions::Random(std::vector<int>{7}), 7);
    std::set<int> drawn;
    const std::vector<int> values{1, 2, 3};
    // 400 draws from three values go into one set, so missing a value by chance is extremely
    // unlikely if the draws are even.
    for (int i = 0; i < 200; ++i) {
        drawn.insert(ArrayExtensions::Random(values));
        drawn.insert(ListExtensions::Random(values));
    }
    // Set equality checks both directions: no value is missing and none came from outside the
    // list.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
    EXPECT_THROW(ArrayExtensions::Random(std::vector<int>{}), engine::ArgumentException);
    try {
        // The message is checked here besides the type, so this call needs a try block instead of
        // EXPECT_THROW.
        ListExtensions::Random(std::vector<std::string>{});
        ADD_FAILURE() << "no error";
    } catch (const engine::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("empty"), std::string::npos) << error.what();
    }

    std::vector<int> filled(3, 0);
    // Overwrites the elements already there and keeps the size, so the vector is given its three
    // elements first.
    ArrayExtensions::Fill(filled, 4);
    EXPECT_EQ(filled, (std::vector<int>{4, 4, 4}));
}

}  // namespace
}  // namespace CodeBase
