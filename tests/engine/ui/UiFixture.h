#pragma once
// A fresh engine with an 800 x 600 screen and helpers that build UI objects on it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine.Settings().screenWidth = 800;
        engine.Settings().screenHeight = 600;
    }

    static Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
        SceneObject* object = SceneObject::Create(name);
        Canvas* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A child at `position` (its bottom-left corner, in parent units from the parent's
    // bottom-left corner) of the given size.
    static RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 position,
                                   Vector2 size) {
        SceneObject* object = SceneObject::Create(name, parent);
        RectTransform* rect = object->AddComponent<RectTransform>();
        rect->SetPlacement(Vector2(0, 0), Vector2(0, 0), position, size);
        rect->SetPivot(Vector2(0, 0));
        return rect;
    }

    static Image* MakeImage(const std::string& name, Transform* parent, Vector2 position,
                            Vector2 size) {
        return MakeRect(name, parent, position, size)->GetSceneObject()->AddComponent<Image>();
    }

    // The world rectangle spanned by the corners (min and max of bottom-left and top-right).
    static Rect WorldRect(const RectTransform& rect) {
        std::array<Vector3, 4> corners;
        rect.GetWorldCorners(corners);
        return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
    }

    Engine engine;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, const char* what = "") {
    constexpr float kTolerance = 1e-3f;
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.width, expected.width, kTolerance) << what;
    EXPECT_NEAR(actual.height, expected.height, kTolerance) << what;
}

}  // namespace engine
