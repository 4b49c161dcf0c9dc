/*
 * Checks that a filter holds exactly the entities whose components fit its include and exclude
 * terms, and in which order it lists them. Entities join at the end, and a leaver's place is taken
 * by the last member. While a range-for walk runs, membership is frozen; changes are queued and
 * applied in order once the outermost walk ends. Hand-traced cases come first, then a long random
 * run compares filters with a plain recomputation of their terms.
 */
#include "engine/ecs/Filter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>
#include <vector>

#include "Components.h"
#include "engine/ecs/World.h"

namespace engine {
namespace {

using ecs_test::Dead;
using ecs_test::Health;
using ecs_test::Label;
using ecs_test::Position;

// Copies the members in filter order. The loop is itself a walk, so called inside another walk it
// would show the frozen membership and not the pending changes.
std::vector<int> Members(Filter& filter) {
    std::vector<int> members;
    for (int e : filter) {
        members.push_back(e);
    }
    return members;
}

class FilterTest : public ::testing::Test {
protected:
    World world;
    std::shared_ptr<Pool<Position>> positions = world.GetPool<Position>();
    std::shared_ptr<Pool<Health>> health = world.GetPool<Health>();
    std::shared_ptr<Pool<Dead>> dead = world.GetPool<Dead>();

    // Entities with Position and Health.
    std::vector<int> MakeLiving(int count) {
        // The entity joins a Position and Health filter at the second Add, when both terms hold.
        // The x value repeats the id, so a test can tell whether a component belongs to the entity
        // it is read for.
        std::vector<int> made;
        for (int i = 0; i < count; ++i) {
            const int e = world.NewEntity();
            positions->Add(e).x = static_cast<float>(e);
            health->Add(e).value = 10;
            made.push_back(e);
        }
        return made;
    }
};

// The type given to Filter counts as an include term. The argument of End plays no part in the
// comparison, but the side a type stands on does: swapped names the same four types as a, with
// Dead included instead of excluded.
TEST_F(FilterTest, TheSameTermsInAnyOrderGiveTheSameFilter) {
    auto a = world.Filter<Position>().Inc<Health>().Exc<Dead>().Exc<Label>().End();
    auto b = world.Filter<Health>().Exc<Label>().Inc<Position>().Exc<Dead>().End(16);
    auto noExclude = world.Filter<Position>().Inc<Health>().End();
    auto swapped = world.Filter<Position>().Inc<Health>().Inc<Dead>().Exc<Label>().End();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, noExclude);
    EXPECT_NE(a, swapped);
    EXPECT_EQ(noExclude, world.Filter<Health>().Inc<Position>().End());
}

// With ids 0 to 3 the members go from 0 1 2 3 to 0 3 2, then 2 3, then 2 3 1, then 2 3 1 0, and at
// last 0 3 1. The order changes with every leave, so callers cannot rely on ascending ids.
TEST_F(FilterTest, FollowsIncludeAndExcludeTermsInJoinOrderWithSwapRemove) {
    auto living = world.Filter<Position>().Inc<Health>().Exc<Dead>().End();
    const std::vector<int> e = MakeLiving(4);
    EXPECT_EQ(Members(*living), e);

    dead->Add(e[1]);  // the last member takes the leaver's place
    EXPECT_EQ(Members(*living), (std::vector<int>{e[0], e[3], e[2]}));
    health->Del(e[0]);
    EXPECT_EQ(Members(*living), (std::vector<int>{e[2], e[3]}));
    dead->Del(e[1]);  // joins at the end
    EXPECT_EQ(Members(*living), (std::vector<int>{e[2], e[3], e[1]}));
    health->Add(e[0]);
    EXPECT_EQ(living->GetEntitiesCount(), 4);
    EXPECT_EQ((*living)[3], e[0]);

    // An entity with no included component left is not a member, though it lives.
    positions->Del(e[2]);
    // The entity already left when its Position went, so losing Health as well must not remove
    // anything a second time.
    health->Del(e[2]);
    EXPECT_EQ(Members(*living), (std::vector<int>{e[0], e[3], e[1]}));
    EXPECT_TRUE(world.IsEntityAlive(e[2]));
}

// Of ids 0 to 4, 3 is excluded by Dead and 1 no longer exists. The new filter lists the rest by
// ascending id.
TEST_F(FilterTest, AFilterMadeLaterFindsTheEntitiesThatAlreadyMatch) {
    const std::vector<int> e = MakeLiving(5);
    dead->Add(e[3]);
    world.DelEntity(e[1]);
    auto living = world.Filter<Position>().Inc<Health>().Exc<Dead>().End();
    EXPECT_EQ(Members(*living), (std::vector<int>{e[0], e[2], e[4]}));
}

// Even ids lose Health and odd ids are deleted, each during its own visit. All six are still
// visited and the count stays 6, then drops to 0 when the queued leaves are applied. The Position
// check comes before the deletion, because the component is gone afterwards.
TEST_F(FilterTest, ASystemMayDeleteTheComponentItWalksOverOrTheEntity) {
    auto living = world.Filter<Position>().Inc<Health>().End();
    const std::vector<int> e = MakeLiving(6);
    std::vector<int> visited;
    for (int entity : *living) {
        visited.push_back(entity);
        EXPECT_EQ(positions->Get(entity).x, static_cast<float>(entity));
        if (entity % 2 == 0) {
            health->Del(entity);
        } else {
            world.DelEntity(entity);
        }
        EXPECT_EQ(living->GetEntitiesCount(), 6);  // frozen until the walk ends
    }
    EXPECT_EQ(visited, e);
    EXPECT_EQ(living->GetEntitiesCount(), 0);
    EXPECT_TRUE(Members(*living).empty());
}

// The first visit deletes Health from e[0] and then throws, so unwinding has to end the walk. The
// queued leave turns 0 1 2 into 2 1. The later Del acts at once, which it could not do if the walk
// still counted as running.
TEST_F(FilterTest, AWalkLeftByAnExceptionEndsAndAppliesWhatItHeldBack) {
    auto living = world.Filter<Position>().Inc<Health>().End();
    const std::vector<int> e = MakeLiving(3);
    try {
        for (int entity : *living) {
            health->Del(entity);
            health->Get(entity);  // a missing component: the walk is left here
        }
        ADD_FAILURE() << "Get of a deleted component must throw";
    } catch (const std::exception&) {
    }
    EXPECT_EQ(Members(*living), (std::vector<int>{e[2], e[1]})) << "the held-back leave was applied";
    health->Del(e[1]);
    EXPECT_EQ(Members(*living), (std::vector<int>{e[2]})) << "no walk is left in progress";
}

// The queue turns 0 1 2 into 0 2, then 0 2 1, then 0 2 1 J with J for the joined entity, and
// finally J 2 1.
TEST_F(FilterTest, ChangesDuringNestedWalksAreHeldBackUntilTheLastWalkEndsAndAppliedInOrder) {
    auto living = world.Filter<Position>().Inc<Health>().End();
    const std::vector<int> e = MakeLiving(3);
    std::vector<int> outer;
    int innerVisits = 0;
    int joined = -1;
    for (int a : *living) {
        outer.push_back(a);
        if (a == e[0]) {
            for (int b : *living) {
                ++innerVisits;
                if (b == e[1]) {
                    health->Del(e[1]);  // leaves ...
                    health->Add(e[1]);  // ... and joins again, at the end
                    // Matches only after its Health is added, so it queues a single join. Neither
                    // running walk visits it, which keeps innerVisits at 3.
                    joined = world.NewEntity();
                    positions->Add(joined);
                    health->Add(joined);
                }
            }
            // The inner walk ended, the outer one still runs: nothing applied yet.
            EXPECT_EQ(living->GetEntitiesCount(), 3);
            EXPECT_EQ((*living)[1], e[1]);
        }
        if (a == e[2]) {
            world.DelEntity(e[0]);
        }
    }
    EXPECT_EQ(outer, e);
    EXPECT_EQ(innerVisits, 3);
    // Applied in order: e[1] leaves (e[2] takes its place), e[1] joins, `joined` joins, e[0]
    // leaves (`joined` takes its place).
    EXPECT_EQ(Members(*living), (std::vector<int>{joined, e[2], e[1]}));
}

// Only membership is frozen, not component data: the value written to e[2] on the first visit is
// what the third visit reads.
TEST_F(FilterTest, PoolDataChangesAreSeenAtOnceDuringAWalk) {
    auto living = world.Filter<Position>().Inc<Health>().End();
    const std::vector<int> e = MakeLiving(3);
    std::vector<int> seen;
    for (int entity : *living) {
        seen.push_back(health->Get(entity).value);
        if (entity == e[0]) {
            health->Get(e[2]).value = 99;
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{10, 10, 99}));
}

// Random adds, deletes, entity deletions and creations, some inside (nested) walks, checked
// against the terms after every step: a filter must hold exactly the matching entities once no
// walk is in progress, whenever it was made.
TEST_F(FilterTest, MembershipAlwaysEqualsTheTermsAfterRandomChanges) {
    auto labels = world.GetPool<Label>();
    // The fixed seed makes a failing step repeatable with the same build.
    std::mt19937 random(12345);
    std::vector<std::shared_ptr<Filter>> filters = {
        world.Filter<Position>().End(),
        world.Filter<Position>().Inc<Health>().Exc<Dead>().End(),
    };
    std::vector<int> alive;
    // Kinds 0 to 3 stand for Position, Health, Dead and Label in this test; toggle and the terms
    // table use the same numbers.
    auto has = [&](int kind, int e) {
        switch (kind) {
            case 0:
                return positions->Has(e);
            case 1:
                return health->Has(e);
            case 2:
                return dead->Has(e);
            default:
                return labels->Has(e);
        }
    };
    auto toggle = [&](int kind, int e) {
        switch (kind) {
            case 0:
                // Both arms of the conditional must have the same type. Del returns nothing and
                // Add a reference, so the Add is cast to void.
                positions->Has(e) ? positions->Del(e) : void(positions->Add(e));
                break;
            case 1:
                health->Has(e) ? health->Del(e) : void(health->Add(e));
                break;
            case 2:
                dead->Has(e) ? dead->Del(e) : void(dead->Add(e));
                break;
            default:
                labels->Has(e) ? labels->Del(e) : void(labels->Add(e));
                break;
        }
    };
    auto randomStep = [&] {
        // Of ten outcomes two create, one deletes and seven toggle a component. An empty alive
        // list forces a creation, which also keeps the modulo by its size below from dividing by
        // zero.
        const int op = static_cast<int>(random() % 10);
        if (op <= 1 || alive.empty()) {
            alive.push_back(world.NewEntity());
        } else if (op == 2) {
            const std::size_t i = random() % alive.size();
            world.DelEntity(alive[i]);
            alive.erase(alive.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            toggle(static_cast<int>(random() % 4), alive[random() % alive.size()]);
        }
    };
    // Terms per filter, in the order of `filters`: included kinds, excluded kinds.
    std::vector<std::pair<std::vector<int>, std::vector<int>>> terms = {{{0}, {}}, {{0, 1}, {2}}};
    auto check = [&](int step) {
        for (std::size_t f = 0; f < filters.size(); ++f) {
            std::vector<int> expected;
            for (int e : alive) {
                const bool match = std::all_of(terms[f].first.begin(), terms[f].first.end(),
                                               [&](int k) { return has(k, e); }) &&
                                   std::none_of(terms[f].second.begin(), terms[f].second.end(),
                                                [&](int k) { return has(k, e); });
                if (match) {
                    expected.push_back(e);
                }
            }
            std::vector<int> actual = Members(*filters[f]);
            // Swap-remove makes the order depend on history, so both sides are sorted. The lengths
            // are compared too, so a duplicate member would also fail.
            std::sort(expected.begin(), expected.end());
            std::sort(actual.begin(), actual.end());
            ASSERT_EQ(actual, expected) << "filter " << f << " after step " << step;
        }
    };
    for (int step = 0; step < 3000; ++step) {
        // This filter and the one at step 1000 start in a populated world, so they test the
        // initial scan as well as later updates.
        if (step == 500) {
            filters.push_back(world.Filter<Health>().Exc<Dead>().Exc<Label>().End());
            terms.push_back({{1}, {2, 3}});
        }
        if (step == 1000) {
            filters.push_back(world.Filter<Dead>().Inc<Label>().Inc<Health>().End());
            terms.push_back({{1, 2, 3}, {}});
        }
        if (step % 50 == 0) {
            // Walks rotate through the filters: step 50 takes index 1 of two, step 500 index 10 %
            // 3 = 1. At step 0 the filter is empty, so no change is made in that step.
            Filter& walked = *filters[static_cast<std::size_t>(step / 50) % filters.size()];
            int visits = 0;
            const int count = walked.GetEntitiesCount();
            for ([[maybe_unused]] int e : walked) {
                ++visits;
                randomStep();
                if (visits == 1) {
                    // Only the first visit nests a second walk, so changes are queued both at
                    // depth two and at depth one.
                    for ([[maybe_unused]] int inner : walked) {
                        randomStep();
                    }
                }
            }
            // Random steps may delete entities not yet visited or create matching ones, yet the
            // number of visits must equal the count taken before the walk.
            ASSERT_EQ(visits, count);
        } else {
            randomStep();
        }
        check(step);
    }
    EXPECT_GT(world.GetWorldSize(), 100);
}

}  // namespace
}  // namespace engine
