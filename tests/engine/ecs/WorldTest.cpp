/*
 * Tests the entity world from the outside: entity ids and generations, component pools, packed
 * handles, destruction and listener events. An id is reused after deletion, so the generation next
 * to it is what separates an old handle from the current entity. Pools and filters are shared
 * objects that may outlive their world, and they must then be empty and harmless to call. Misuse
 * of a live world raises an engine exception, while contradictory filter terms are caught by an
 * assertion in debug builds.
 */
#include "engine/ecs/World.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Components.h"
#include "engine/core/Exceptions.h"
#include "engine/ecs/IWorldEventListener.h"

namespace engine {
namespace {

using ecs_test::Dead;
using ecs_test::Health;
using ecs_test::Label;
using ecs_test::Position;

// Its shared pointer lets a test see, through a weak pointer, whether a deleted component released
// what it held.
struct Holder {
    std::shared_ptr<int> held;
};

// A generation above zero means alive; zero or less means deleted or not handed out. Reuse has to
// bring a new number: neither the first generation nor the deleted value with its sign flipped, or
// an old handle would fit the new entity.
TEST(WorldEntities, GenerationsArePositiveWhileAliveAndChangeOnDeleteAndReuse) {
    World world;
    const int a = world.NewEntity();
    const int b = world.NewEntity();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(world.GetWorldSize(), 2);
    const std::int32_t first = world.GetEntityGen(a);
    EXPECT_GT(first, 0);
    EXPECT_TRUE(world.IsEntityAlive(a));

    world.DelEntity(a);
    const std::int32_t deleted = world.GetEntityGen(a);
    EXPECT_LE(deleted, 0);
    EXPECT_FALSE(world.IsEntityAlive(a));

    const int reused = world.NewEntity();
    EXPECT_EQ(reused, a);
    EXPECT_EQ(world.GetWorldSize(), 2);
    const std::int32_t second = world.GetEntityGen(reused);
    EXPECT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_NE(second, -deleted);

    EXPECT_FALSE(world.IsEntityAlive(-1));
    // Two ids were handed out, so 2 is just past the end. It reads as not alive with generation 0
    // instead of failing.
    EXPECT_FALSE(world.IsEntityAlive(2));
    EXPECT_EQ(world.GetEntityGen(2), 0);
}

// Losing the last component does not delete an entity; only DelEntity does. Since the id comes
// back at once, a component left in a pool would show up on the new entity.
TEST(WorldEntities, AnEntityWithoutComponentsStaysAliveAndDelEntityRemovesEveryComponent) {
    World world;
    auto positions = world.GetPool<Position>();
    auto health = world.GetPool<Health>();
    const int e = world.NewEntity();
    positions->Add(e);
    positions->Del(e);
    positions->Del(e);  // absent: nothing happens
    EXPECT_TRUE(world.IsEntityAlive(e));

    positions->Add(e);
    health->Add(e);
    world.DelEntity(e);
    EXPECT_FALSE(positions->Has(e));
    EXPECT_FALSE(health->Has(e));
    const int reused = world.NewEntity();
    ASSERT_EQ(reused, e);
    EXPECT_FALSE(positions->Has(reused));
    EXPECT_FALSE(health->Has(reused));
}

TEST(WorldPools, OnePoolPerTypeWithIdsNamesAndValueInitialisedComponents) {
    World world;
    auto positions = world.GetPool<Position>();
    auto labels = world.GetPool<Label>();
    EXPECT_EQ(world.GetPool<Position>(), positions);
    EXPECT_NE(positions->GetId(), labels->GetId());
    EXPECT_EQ(world.GetPoolById(positions->GetId()), positions);
    EXPECT_EQ(world.GetPoolById(labels->GetId()), labels);
    EXPECT_EQ(world.GetPoolById(-1), nullptr);
    // Only two pools exist at this point, with ids 0 and 1. The check must stay ahead of the
    // Holder pool made further down.
    EXPECT_EQ(world.GetPoolById(2), nullptr);
    // The name carries no namespace, although the type lives in engine::ecs_test.
    EXPECT_EQ(positions->GetTypeName(), "Position");
    EXPECT_EQ(positions->GetComponentType(), TypeIdOf<Position>());

    // A reused slot comes back as a fresh value, and what it held is released on delete.
    const int e = world.NewEntity();
    positions->Add(e) = Position{3.0f, 4.0f};
    labels->Add(e).text = "ogre";
    auto holders = world.GetPool<Holder>();
    auto held = std::make_shared<int>(7);
    holders->Add(e).held = held;
    const std::weak_ptr<int> watch = held;
    // Leaves the component as the only owner, so the weak pointer expires exactly when Del clears
    // the slot.
    held.reset();
    positions->Del(e);
    labels->Del(e);
    holders->Del(e);
    EXPECT_TRUE(watch.expired());
    const Position& again = positions->Add(e);
    EXPECT_EQ(again.x, 0.0f);
    EXPECT_EQ(again.y, 0.0f);
    EXPECT_TRUE(labels->Add(e).text.empty());

    // GetRaw must give the address of the stored component and not of a copy, since the caller
    // casts it back and may write through it. An entity without the component gives null.
    auto* raw = static_cast<Position*>(world.GetPoolById(positions->GetId())->GetRaw(e));
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw, &positions->Get(e));
    EXPECT_EQ(positions->GetRaw(world.NewEntity()), nullptr);
}

// Unlike a filter, a pool does not move its last component into a freed slot, so the address of
// entity 3 stays valid when 0 and 1 go. The test covers deletions only, not references held across
// an Add.
TEST(WorldPools, ReferencesSurviveDeletingOtherComponents) {
    World world;
    auto health = world.GetPool<Health>();
    std::vector<int> entities;
    for (int i = 0; i < 4; ++i) {
        entities.push_back(world.NewEntity());
        health->Add(entities.back()).value = i;
    }
    Health& last = health->Get(entities[3]);
    health->Del(entities[0]);
    world.DelEntity(entities[1]);
    EXPECT_EQ(&last, &health->Get(entities[3]));
    EXPECT_EQ(last.value, 3);
    EXPECT_EQ(health->Get(entities[2]).value, 2);
}

TEST(WorldGrowth, EntitiesPoolsAndFiltersGrowPast512) {
    World world;
    auto positions = world.GetPool<Position>();
    auto health = world.GetPool<Health>();
    // Made while the world is empty, so this filter grows by joins. Each even entity joins with
    // its Position and leaves again with its Health, which leaves 1500 / 2 = 750 members.
    auto unhurt = world.Filter<Position>().Exc<Health>().End();
    constexpr int kCount = 1500;
    for (int i = 0; i < kCount; ++i) {
        const int e = world.NewEntity();
        positions->Add(e) = Position{static_cast<float>(i), static_cast<float>(-i)};
        if (i % 2 == 0) {
            health->Add(e).value = i;
        }
    }
    auto hurt = world.Filter<Health>().Inc<Position>().End();
    EXPECT_EQ(world.GetWorldSize(), kCount);
    EXPECT_EQ(unhurt->GetEntitiesCount(), kCount / 2);
    EXPECT_EQ(hurt->GetEntitiesCount(), kCount / 2);
    for (int e = 0; e < kCount; ++e) {
        // Ids in a fresh world count up from 0, so id e holds the values written for i = e. A
        // component lost or mixed up while the storage grew would fail here.
        ASSERT_EQ(positions->Get(e).x, static_cast<float>(e));
        ASSERT_EQ(positions->Get(e).y, static_cast<float>(-e));
        ASSERT_EQ(health->Has(e), e % 2 == 0);
    }
    int expected = 0;
    for (int e : *hurt) {  // made after the entities: ascending ids
        ASSERT_EQ(e, expected);
        ASSERT_EQ(health->Get(e).value, e);
        expected += 2;
    }
    for (int e = 0; e < kCount; ++e) {
        world.DelEntity(e);
    }
    EXPECT_EQ(unhurt->GetEntitiesCount(), 0);
    EXPECT_EQ(hurt->GetEntitiesCount(), 0);
}

// One row for each way a handle can fail, next to one that works. Where possible the other fields
// are valid, such as the live generation in the rows with a wrong id, so the refusal comes from
// the point being tested.
TEST(WorldPackedEntity, TryUnpackEntityCases) {
    auto older = std::make_unique<World>();
    const int olderEntity = older->NewEntity();
    const PackedEntity fromOlder = older->PackEntity(olderEntity);
    older->Destroy();

    World world;
    const int live = world.NewEntity();
    const int deleted = world.NewEntity();
    const int reused = world.NewEntity();
    const PackedEntity liveHandle = world.PackEntity(live);
    const PackedEntity deletedHandle = world.PackEntity(deleted);
    const PackedEntity staleHandle = world.PackEntity(reused);
    world.DelEntity(deleted);
    world.DelEntity(reused);
    // Ids 1 and 2 were freed in that order and 2 comes back first. That leaves 1 deleted and 2
    // reused, as the table needs.
    ASSERT_EQ(world.NewEntity(), reused);
    // With equal ids, only the generation can tell the older world's handle apart.
    ASSERT_EQ(fromOlder.Id, live);  // same id as a live entity of the newer world

    World destroyed;
    const PackedEntity fromDestroyed = destroyed.PackEntity(destroyed.NewEntity());
    destroyed.Destroy();

    struct Case {
        const char* name;
        const World* world;
        PackedEntity packed;
        bool unpacks;
    };
    const Case cases[] = {
        {"live", &world, liveHandle, true},
        {"deleted", &world, deletedHandle, false},
        {"id reused", &world, staleHandle, false},
        {"destroyed world", &destroyed, fromDestroyed, false},
        {"no world", nullptr, liveHandle, false},
        {"negative id", &world, PackedEntity{-1, liveHandle.Gen}, false},
        {"id never handed out", &world, PackedEntity{world.GetWorldSize(), liveHandle.Gen}, false},
        {"default handle", &world, PackedEntity{}, false},
        {"handle of an older world", &world, fromOlder, false},
    };
    for (const Case& c : cases) {
        // The start value equals no id in the table, which proves that the output is written in
        // every row. It receives the handle's id even on failure, so callers must go by the
        // returned bool.
        int entity = -100;
        EXPECT_EQ(TryUnpackEntity(c.world, c.packed, entity), c.unpacks) << c.name;
        EXPECT_EQ(entity, c.packed.Id) << c.name;
    }
    EXPECT_EQ(world.UnpackEntity(liveHandle), live);
}

// Each run makes and deletes id 0 three times and then packs its fourth life. The ids match and so
// do the histories, so generations cannot start from the same number in each world.
TEST(WorldPackedEntity, AnOlderWorldsHandleNeverUnpacksEvenAfterTheSameHistory) {
    // Both worlds make and delete the same entities in the same order.
    auto run = [](World& world) {
        for (int i = 0; i < 3; ++i) {
            world.DelEntity(world.NewEntity());
        }
        return world.PackEntity(world.NewEntity());
    };
    auto older = std::make_unique<World>();
    const PackedEntity handle = run(*older);
    older.reset();
    World newer;
    const PackedEntity current = run(newer);
    ASSERT_EQ(current.Id, handle.Id);
    int entity = 0;
    EXPECT_FALSE(newer.TryUnpackEntity(handle, entity));
    EXPECT_NE(current.Gen, handle.Gen);
}

// The shared pointers keep the pools and the filter usable after the world object itself is gone.
// Destroy has to empty them, as nothing can update them later.
TEST(WorldDestroy, EmptiesPoolsAndFiltersTakenBefore) {
    auto world = std::make_unique<World>();
    auto positions = world->GetPool<Position>();
    auto labels = world->GetPool<Label>();
    auto filter = world->Filter<Position>().Exc<Dead>().End();
    std::vector<int> entities;
    for (int i = 0; i < 10; ++i) {
        entities.push_back(world->NewEntity());
        positions->Add(entities.back()).x = 1.0f;
        labels->Add(entities.back()).text = "x";
    }
    ASSERT_EQ(filter->GetEntitiesCount(), 10);

    world->Destroy();
    EXPECT_FALSE(world->IsAlive());
    EXPECT_EQ(world->GetWorldSize(), 0);
    world.reset();

    EXPECT_EQ(filter->GetEntitiesCount(), 0);
    int walked = 0;
    for ([[maybe_unused]] int e : *filter) {
        ++walked;
    }
    EXPECT_EQ(walked, 0);
    for (int e : entities) {
        EXPECT_FALSE(positions->Has(e));
        EXPECT_FALSE(labels->Has(e));
    }
    // Adding to a pool of a destroyed world stores nothing.
    positions->Add(entities[0]).x = 5.0f;
    EXPECT_FALSE(positions->Has(entities[0]));
    EXPECT_EQ(positions->Add(entities[0]).x, 0.0f);
    positions->Del(entities[0]);
}

// A second Destroy does nothing. The pool handed out afterwards is a new object with id -1, and it
// accepts an Add without storing anything. The Position pool from before can no longer be found by
// its id.
TEST(WorldDestroy, ADestroyedWorldHandsOutEmptyPoolsAndFilters) {
    World world;
    auto before = world.GetPool<Position>();
    world.Destroy();
    world.Destroy();
    auto after = world.GetPool<Position>();
    EXPECT_NE(after, before);
    EXPECT_EQ(after->GetId(), -1);
    after->Add(0);
    EXPECT_FALSE(after->Has(0));
    auto filter = world.Filter<Position>().End();
    EXPECT_EQ(filter->GetEntitiesCount(), 0);
    EXPECT_EQ(world.GetPoolById(0), nullptr);
}

// The world is freed during the second visit, so the walk must stop before a third. The filter
// pointer held here keeps the object being walked alive.
TEST(WorldDestroy, AWalkInProgressEndsWhenTheWorldIsDestroyed) {
    auto world = std::make_unique<World>();
    auto positions = world->GetPool<Position>();
    for (int i = 0; i < 5; ++i) {
        positions->Add(world->NewEntity());
    }
    auto filter = world->Filter<Position>().End();
    std::vector<int> visited;
    for (int e : *filter) {
        visited.push_back(e);
        if (visited.size() == 2) {
            world.reset();
        }
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1}));
    EXPECT_EQ(filter->GetEntitiesCount(), 0);
}

// Turns each callback into a line of text, so a test can compare kind, values and order in one
// list.
class RecordingListener final : public IWorldEventListener {
public:
    std::vector<std::string> events;

    void OnEntityCreated(int entity) override { Record("created " + std::to_string(entity)); }
    void OnEntityChanged(int entity, std::int16_t poolId, bool added) override {
        Record((added ? "added " : "removed ") + std::to_string(entity) + " pool " +
               std::to_string(poolId));
    }
    void OnEntityDestroyed(int entity) override { Record("destroyed " + std::to_string(entity)); }
    void OnFilterCreated(const std::shared_ptr<Filter>& filter) override {
        // The count shows whether the filter was already filled when the listener is told of it.
        Record("filter " + std::to_string(filter->GetEntitiesCount()));
    }
    void OnWorldResized(int newCapacity) override {
        Record("resized " + std::to_string(newCapacity));
    }
    void OnWorldDestroyed(World& world) override {
        Record(std::string("world destroyed, alive ") + (world.IsAlive() ? "yes" : "no"));
    }

private:
    void Record(std::string event) { events.push_back(std::move(event)); }
};

// The listeners are declared outside the inner scope because the world keeps raw pointers to them
// and still calls them while it is destroyed.
TEST(WorldListeners, AreToldOfEveryStructuralChangeInOrder) {
    RecordingListener listener;
    RecordingListener removed;
    {
        World world;
        world.AddEventListener(&listener);
        world.AddEventListener(&removed);
        // Removed before the first change, so its log must stay empty, including at destruction.
        world.RemoveEventListener(&removed);
        auto positions = world.GetPool<Position>();
        auto health = world.GetPool<Health>();
        const int e = world.NewEntity();
        positions->Add(e);
        health->Add(e);
        health->Del(e);
        world.Filter<Position>().End();
        // Both results are dropped at once, yet only one creation is reported, so the world itself
        // keeps the filter.
        world.Filter<Position>().End();  // the same filter: not created again
        // The remaining component is reported as removed before the entity is reported as
        // destroyed.
        world.DelEntity(e);
        for (int i = 0; i < 513; ++i) {
            world.NewEntity();
        }
        const std::vector<std::string> expected = {
            "created 0", "added 0 pool 0",   "added 0 pool 1", "removed 0 pool 1",
            "filter 1",  "removed 0 pool 0", "destroyed 0",
        };
        // Stops the test here if the log is too short for the slice and the fixed indexes below.
        ASSERT_GE(listener.events.size(), expected.size());
        EXPECT_EQ(std::vector<std::string>(listener.events.begin(), listener.events.begin() + 7),
                  expected);
        // The first creation reuses id 0, the next 511 fill the table, the last one doubles it.
        EXPECT_EQ(listener.events[7 + 512], "resized 1024");
        // Events 7 to 518 are the creations of ids 0 to 511. Entry 519 is the resize and 520 the
        // creation of id 512, so the new capacity is reported before the entity that needed it.
        EXPECT_EQ(listener.events[7 + 512 + 1], "created 512");
        listener.events.clear();
    }
    ASSERT_FALSE(listener.events.empty());
    EXPECT_EQ(listener.events.front(), "destroyed 0");
    EXPECT_EQ(listener.events.back(), "world destroyed, alive no");
    // All 513 living entities are reported as destroyed, followed by one event for the world,
    // which makes 514.
    EXPECT_EQ(listener.events.size(), 514u);
    EXPECT_TRUE(removed.events.empty());
}

// These checks throw whether or not NDEBUG is set. Each call is refused before it changes
// anything, which the last three expectations confirm.
TEST(WorldMisuse, RaisesTheEnginesExceptionsInEveryBuild) {
    using ::testing::HasSubstr;
    using ::testing::ThrowsMessage;
    World world;
    auto positions = world.GetPool<Position>();
    const int e = world.NewEntity();
    positions->Add(e).x = 1.0f;
    const int gone = world.NewEntity();
    const PackedEntity stale = world.PackEntity(gone);
    world.DelEntity(gone);
    auto filter = world.Filter<Position>().End(512);

    EXPECT_THAT([&] { positions->Add(e); }, ThrowsMessage<InvalidOperationException>(HasSubstr("entity 0 already has a Position")));
    EXPECT_THAT([&] { world.GetPool<Health>()->Get(e); }, ThrowsMessage<InvalidOperationException>(HasSubstr("Pool<Health>::Get: entity 0 has no Health")));
    EXPECT_THAT([&] { positions->Get(gone); }, ThrowsMessage<InvalidOperationException>(HasSubstr("has no Position")));
    // Covers a deleted id, a negative one and one far beyond the table; all three give the same
    // kind of exception.
    for (int bad : {gone, -1, 100000}) {
        EXPECT_THAT([&] { positions->Add(bad); }, ThrowsMessage<ArgumentException>(HasSubstr("is not alive"))) << bad;
        EXPECT_THAT([&] { world.DelEntity(bad); }, ThrowsMessage<ArgumentException>(HasSubstr("is not alive"))) << bad;
    }
    EXPECT_THAT([&] { world.UnpackEntity(stale); }, ThrowsMessage<ArgumentException>(HasSubstr("does not name a live entity")));
    // The filter has one member, so 0 is the only valid index and -1 and 1 lie just outside on
    // either side.
    for (int index : {-1, 1}) {
        EXPECT_THAT([&] { (*filter)[index]; }, ThrowsMessage<ArgumentOutOfRangeException>(HasSubstr("Filter: index " + std::to_string(index) + " is outside 0..0")));
    }
    EXPECT_THROW(world.AddEventListener(nullptr), ArgumentException);
    // Nothing was changed by the failed calls.
    EXPECT_EQ(positions->Get(e).x, 1.0f);
    EXPECT_EQ(filter->GetEntitiesCount(), 1);
    EXPECT_EQ((*filter)[0], e);
}

#ifndef NDEBUG
// Compiled only without NDEBUG, since the check is an assertion that ends the process. The
// threadsafe style runs the statement in a freshly started copy of the test program instead of a
// bare fork.
TEST(WorldDeathTest, ContradictoryFilterTermsAssert) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    World world;
    EXPECT_DEATH(world.Filter<Position>().Exc<Position>().End(), "both included and excluded");
}
#endif

}  // namespace
}  // namespace engine
