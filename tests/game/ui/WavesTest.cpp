/*
 * Checks the row of wave markers: how many there are, how they are coloured for past and coming
 * waves, and how the timed show fades the row and animates one outline. Each test sets the wave
 * number on a fake, builds the row through the real factories and then steps time in tenths of a
 * second. Positions in time are counted from the end of the build, because the frame that
 * completes the spawn does not advance the show. Wave numbers start at 1 while marker indices
 * start at 0, so wave 5 belongs to marker 4.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CodeBase/UI/General/Elements/Waves/WaveElementFactory.h"
#include "CodeBase/UI/General/Elements/Waves/WaveMediator.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElement.h"
#include "CodeBase/UI/General/Elements/Waves/WavesDisplayElementFactory.h"
#include "UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace CodeBase {
namespace {

// The mediator's references are resolved by child name and component type. Two of them point at
// the same Cycle child, one for its colour and one for its scale, so renaming a child means
// changing each reference to it.
const char* kWaveElement = R"({"name": "Wave",
    "transform": {"type": "RectTransform", "sizeDelta": [40, 40]},
    "components": [{"type": "WaveMediator",
                    "_rectangleImage": {"object": "Rectangle", "component": "Image"},
                    "_cycleImage": {"object": "Cycle", "component": "Image"},
                    "_cycleTransform": {"object": "Cycle", "component": "RectTransform"}}],
    "children": [{"name": "Rectangle", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Image"}]},
                 {"name": "Cycle", "transform": {"type": "RectTransform"},
                  "components": [{"type": "Image"}]}]})";

constexpr double kTenth = 0.1;

class WavesTest : public UiTest {
protected:
    WavesTest() {
        // The template must be in the catalogue before Build, since the spawn loads it by this
        // key.
        AddTemplate("WaveElement", kWaveElement);
        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::SceneObject* rowObject = engine::SceneObject::Create("Row", canvas->GetTransform());
        rowObject->AddComponent<engine::RectTransform>();
        // The group and the transform belong to the same Row object: the group's alpha fades the
        // whole row, and the transform is the parent that receives the markers.
        group = rowObject->AddComponent<engine::CanvasGroup>();
        row = rowObject->GetTransform();
    }

    std::shared_ptr<WavesDisplayElement> Build() {
        auto factory = std::make_shared<WavesDisplayElementFactory>(
            std::make_shared<WaveElementFactory>(addressables), waves);
        engine::Task<std::shared_ptr<WavesDisplayElement>> build = factory->SpawnAsync(group, row);
        // One tick lets the pending template load finish and the spawn complete. That tick is as
        // long as the later ones, yet it does not count towards the show's time.
        Frame(kTenth);
        // EXPECT is used because the ASSERT macros return without a value and so cannot appear in
        // a function that returns one.
        EXPECT_TRUE(build.IsCompleted());
        return build.Result();
    }
    static float RectangleAlpha(const WaveElement& marker) {
        return marker.Mediator()->RectangleImage()->Color().a;
    }
    static float OutlineAlpha(const WaveElement& marker) {
        return marker.Mediator()->CycleImage()->Color().a;
    }
    static float OutlineScale(const WaveElement& marker) {
        return marker.Mediator()->CycleTransform()->LocalScale().x;
    }
    // Seconds of frames of a tenth of a second.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kTenth + 0.5), kTenth); }

    std::shared_ptr<FakeEnemyWaves> waves = std::make_shared<FakeEnemyWaves>();
    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Transform> row;
};

TEST_F(WavesTest, TheRowHasOneMarkerPerWaveInWaveOrder) {
    waves->currentWaveNumber.SetValue(1);
    const std::shared_ptr<WavesDisplayElement> element = Build();
    const std::vector<WaveElement>& markers = element->Rectangles();
    // Both sizes are asserted before the loop, because a shorter list would make the indexing
    // below undefined.
    ASSERT_EQ(markers.size(), 16u);
    ASSERT_EQ(row->ChildCount(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(markers[static_cast<std::size_t>(i)].Mediator()->GetTransform(),
                  row->GetChild(i));
    }
}

// The Seconds calls add up to checkpoints at 1.0, 2.0, 2.5, 3.1, 4.0 and 5.0 s of the first show.
// Changing one step moves all the checkpoints after it.
TEST_F(WavesTest, EachWaveUpdatesTheRectanglesAndPlaysTheShowWithTheOutlineTwoSecondsIn) {
    waves->currentWaveNumber.SetValue(1);
    const std::shared_ptr<WavesDisplayElement> element = Build();
    const std::vector<WaveElement>& markers = element->Rectangles();
    for (const WaveElement& marker : markers) {
        // Wave 1 has no finished wave before it, so each rectangle, the current one included, has
        // the dim alpha 0.4.
        EXPECT_FLOAT_EQ(RectangleAlpha(marker), 0.4f);
        EXPECT_FLOAT_EQ(OutlineAlpha(marker), 0.0f);
    }
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);

    // The show was made in the build's frame; it runs from the next frame on.
    Seconds(1.0);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f) << "invisible for the first second";
    Seconds(1.0);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f) << "faded in at 2 s";
    EXPECT_FLOAT_EQ(OutlineScale(markers[0]), 1.2f) << "the outline starts at 2 s";
    EXPECT_FLOAT_EQ(OutlineAlpha(markers[0]), 0.0f);
    Seconds(0.5);
    // At 2.5 s the outline is part way between its ends, alpha 0 to 1 and scale 1.2 to 1, so only
    // the direction is checked and not the easing.
    EXPECT_GT(OutlineAlpha(markers[0]), 0.0f);
    EXPECT_LT(OutlineScale(markers[0]), 1.2f);
    Seconds(0.6);
    // At 3.1 s the outline has reached its end values. The extra tenth keeps the check off the
    // exact end of the animation.
    EXPECT_FLOAT_EQ(OutlineAlpha(markers[0]), 1.0f);
    EXPECT_FLOAT_EQ(OutlineScale(markers[0]), 1.0f);
    EXPECT_FLOAT_EQ(OutlineAlpha(markers[1]), 0.0f) << "only the current wave's marker";
    Seconds(0.9);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f) << "visible until 4 s";
    Seconds(1.0);
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f) << "faded out at 5 s";

    // The first show has faded out by now. No frame is ticked before the checks, so they prove
    // that colours and outlines change as soon as the number does.
    waves->currentWaveNumber.SetValue(5);
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // With wave 5 current, markers 0 to 3 stand for finished waves and are opaque, while
        // marker 4 and those after it stay at 0.4.
        EXPECT_FLOAT_EQ(RectangleAlpha(markers[i]), i < 4 ? 1.0f : 0.4f) << i;
        EXPECT_FLOAT_EQ(OutlineAlpha(markers[i]), 0.0f) << "every outline hidden again";
    }
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);
    // The second show starts its own clock at the change of wave, so 31 frames again end just
    // after the outline has finished, this time on marker 4.
    Seconds(3.1);
    EXPECT_FLOAT_EQ(OutlineAlpha(markers[4]), 1.0f);
    EXPECT_FLOAT_EQ(OutlineAlpha(markers[0]), 0.0f);
}

TEST_F(WavesTest, TheOutlineKeepsRealTimeWhileTheFadeFollowsAGameSlowedDown) {
    engine::Time::SetTimeScale(0.25f);
    waves->currentWaveNumber.SetValue(3);
    const std::shared_ptr<WavesDisplayElement> element = Build();
    // At scale 0.25 these 21 frames are 2.1 s of real time but only about 0.53 s of game time. The
    // outline is past its 2 s start, while the fade is still in its invisible first second.
    Seconds(2.1);
    EXPECT_LT(OutlineScale(element->Rectangles()[2]), 1.2f) << "the outline animates";
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f) << "before the row has faded in";
}

TEST_F(WavesTest, ANumberWithoutAMarkerPlaysNoOutline) {
    const std::shared_ptr<WavesDisplayElement> element = Build();  // wave 0: before the first
    // Number 0 would give index -1, so the current marker is null and the show has no outline to
    // animate.
    EXPECT_EQ(element->CurrentRectangle(), nullptr);
    // Three seconds go well past the 2 s mark at which an outline would have started.
    Seconds(3.0);
    for (const WaveElement& marker : element->Rectangles()) {
        EXPECT_FLOAT_EQ(OutlineAlpha(marker), 0.0f);
    }
}

}  // namespace
}  // namespace CodeBase
