/*
 * Runs colour and alpha tweens on three components of one object, a sprite, an image and a canvas
 * group, through a shared engine. Two ticks of 0.25 s bring the linear one-second tweens half way.
 * After that one tween is killed, one loses its component and one plays to its end.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/RendererTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

TEST(RendererTweensTest, ColourAndFadeOfRenderersImagesAndGroups) {
    Engine engine;
    SceneObject* object = SceneObject::Create("Panel");
    auto* sprite = object->AddComponent<SpriteRenderer>();
    auto* image = object->AddComponent<Image>();
    auto* group = object->AddComponent<CanvasGroup>();
    sprite->SetColor(Color(1, 0, 0, 1));
    image->SetColor(Color(1, 1, 1, 1));

    DoFade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    DoColor(image, Color(0, 0, 1, 0.5f), 1.0f).SetEase(Ease::Linear);
    Tween groupFade = DoFade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
    engine.Tick(0.25);
    engine.Tick(0.25);
    EXPECT_EQ(sprite->Color(), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(image->Color(), Color(0.5f, 0.5f, 1, 0.75f));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);

    // The group keeps the alpha it had when killed, so the same 0.5 is expected again below.
    EXPECT_EQ(Tween::Kill(group), 1);
    EXPECT_FALSE(groupFade.IsActive());
    Object::Destroy(image);
    engine.Tick(0.25);
    engine.Tick(0.25);
    EXPECT_EQ(sprite->Color(), Color(1, 0, 0, 0));
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    // Finished, killed and orphaned tweens must all have left the manager.
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

}  // namespace
}  // namespace engine
