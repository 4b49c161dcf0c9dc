/*
 * Checks the value and event sources and the handles that their subscriptions return. A
 * ReactiveProperty holds a value, hands it to a new subscriber at once and then passes on changes;
 * a Subject holds none and passes on what OnNext is given. The handlers record what they receive
 * in local variables, and the tests compare that record with the expected sequence. Several tests
 * change subscriptions, the value or the property itself from inside a handler, so the order of
 * subscribing matters there.
 */
#include "engine/reactive/ReactiveProperty.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Subject.h"

namespace engine {
namespace {

// Compares approximately, as the math vectors do.
struct Approx {
    float x = 0.0f;
    // The property uses this operator to decide whether a new value is a change, so differences
    // below 0.00001 are not passed on.
    bool operator==(const Approx& other) const { return std::fabs(x - other.x) < 1e-5f; }
};

TEST(ReactiveProperty, DeliversTheCurrentValueThenOnlyRealChanges) {
    ReactiveProperty<int> health(10);
    std::vector<int> seen;
    // The first 10 arrives on subscribing. Setting 10 again adds nothing, 7 is a change, the
    // second 7 is not, and the forced call delivers 7 although it is equal.
    DisposablePtr subscription = health.Subscribe([&](int v) { seen.push_back(v); });
    health.SetValue(10);
    health.SetValue(7);
    health.SetValue(7);
    health.SetValueAndForceNotify(7);
    EXPECT_EQ(seen, (std::vector<int>{10, 7, 7}));
    EXPECT_EQ(health.Value(), 7);

    ReactiveProperty<Approx> position(Approx{1.0f});
    int notified = 0;
    DisposablePtr watch = position.Subscribe([&](const Approx&) { ++notified; });
    position.SetValue(Approx{1.000001f});
    EXPECT_EQ(notified, 1);  // within the approximate equality: no change
    position.SetValue(Approx{2.0f});
    EXPECT_EQ(notified, 2);
}

TEST(ReactiveProperty, SubscriptionsEndWhenDisposedOrReleased) {
    ReactiveProperty<int> value(0);
    int a = 0;
    int b = 0;
    DisposablePtr first = value.Subscribe([&](int) { ++a; });
    DisposablePtr second = value.Subscribe([&](int) { ++b; });
    first->Dispose();
    // Disposing twice must have no further effect.
    first->Dispose();
    second.reset();
    value.SetValue(1);
    // Both counts come from the delivery on subscribing; the change to 1 reaches nobody.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(value.HasObservers());
}

TEST(ReactiveProperty, DisposeCompletesAndDropsSubscribers) {
    ReactiveProperty<std::string> name("a");
    std::vector<std::string> events;
    DisposablePtr subscription = name.Subscribe([&](const std::string& v) { events.push_back(v); },
                                                [&] { events.push_back("done"); });
    name.Dispose();
    name.Dispose();
    // A disposed property still stores new values but no longer announces them.
    name.SetValue("b");
    EXPECT_EQ(name.Value(), "b");
    // A subscriber that comes after Dispose is told of the completion at once and does not receive
    // the current value "b".
    DisposablePtr late =
        name.Subscribe([&](const std::string& v) { events.push_back("late " + v); },
                       [&] { events.push_back("late done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"a", "done", "late done"}));
}

TEST(ReactiveProperty, SubscriptionsMayChangeDuringANotification) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> log;
    DisposablePtr victim;
    DisposablePtr added;
    DisposablePtr self;
    DisposablePtr first = value.Subscribe([&](int v) {
        if (v == 1) {
            // The victim subscribed last, so its turn in this round is still to come; releasing it
            // here must keep the 1 from reaching it.
            victim.reset();
            added = value.Subscribe([&](int w) { log.push_back("added " + std::to_string(w)); });
        }
    });
    self = value.Subscribe([&](int v) {
        log.push_back("self " + std::to_string(v));
        if (v == 1) {
            self.reset();  // ends its own subscription from inside its call
        }
    });
    victim = value.Subscribe([&](int v) { log.push_back("victim " + std::to_string(v)); });
    // Drops "self 0" and "victim 0", which came from subscribing.
    log.clear();
    value.SetValue(1);  // "added 1" is the new subscriber's initial delivery, not the notification
    EXPECT_EQ(log, (std::vector<std::string>{"added 1", "self 1"}));
    value.SetValue(2);
    EXPECT_EQ(log, (std::vector<std::string>{"added 1", "self 1", "added 2"}));
}

TEST(ReactiveProperty, ANewerValueStopsAnOlderNotification) {
    ReactiveProperty<int> value(0);
    std::vector<std::string> log;
    // Subscribes first, so it is called before the watcher. Setting 15 makes it set 10 from inside
    // the call, and that inner round delivers 10 to the watcher. The outer round must then stop,
    // or the watcher would receive the outdated 15 last. The inner call ends the recursion because
    // 10 is not above 10.
    DisposablePtr clamp = value.Subscribe([&](int v) {
        if (v > 10) {
            value.SetValue(10);
        }
    });
    DisposablePtr watcher = value.Subscribe([&](int v) { log.push_back(std::to_string(v)); });
    value.SetValue(15);
    EXPECT_EQ(log, (std::vector<std::string>{"0", "10"}));
}

TEST(ReactiveProperty, MayBeDestroyedByItsOwnSubscriber) {
    auto value = std::make_unique<ReactiveProperty<int>>(0);
    int after = 0;
    DisposablePtr destroyer = value->Subscribe([&](int v) {
        if (v == 1) {
            // Destroys the property while its SetValue is still running further up the stack, so
            // the notification must not touch the property or call later subscribers once this
            // handler returns.
            value.reset();
        }
    });
    DisposablePtr later = value->Subscribe([&](int) { ++after; });
    value->SetValue(1);
    EXPECT_EQ(value, nullptr);
    EXPECT_EQ(after, 1);   // the initial delivery only
    destroyer->Dispose();  // handles outlive the property
}

TEST(Subject, CompletionEndsTheStream) {
    Subject<int> subject;
    EXPECT_FALSE(subject.HasObservers());
    std::vector<std::string> events;
    DisposablePtr subscription = subject.Subscribe(
        [&](int v) { events.push_back(std::to_string(v)); }, [&] { events.push_back("done"); });
    EXPECT_TRUE(subject.HasObservers());
    subject.OnNext(1);
    subject.OnCompleted();
    // After completion neither another value nor a second completion gets through, so "done"
    // appears once.
    subject.OnNext(2);
    subject.OnCompleted();
    EXPECT_FALSE(subject.HasObservers());
    DisposablePtr late = subject.Subscribe([&](int) { events.push_back("late value"); },
                                           [&] { events.push_back("late done"); });
    EXPECT_EQ(events, (std::vector<std::string>{"1", "done", "late done"}));

    Subject<int> disposed;
    int calls = 0;
    DisposablePtr dropped = disposed.Subscribe([&](int) { ++calls; }, [&] { ++calls; });
    // Unlike ReactiveProperty, a Subject that is disposed lets its subscribers go without calling
    // their completion handler.
    disposed.Dispose();
    disposed.OnNext(1);
    disposed.OnCompleted();
    EXPECT_EQ(calls, 0);  // dropped, not completed
}

TEST(CompositeDisposable, DisposesItsItemsInOrderAndLateAdditionsAtOnce) {
    std::vector<int> order;
    CompositeDisposable composite;
    {
        // The handle leaves its scope without a call to Dispose, and its action still runs, which
        // puts 1 first in the order.
        DisposablePtr released =
            Disposable::Create([&] { order.push_back(1); });  // RAII: released undisposed
    }
    composite.Add(Disposable::Create([&] { order.push_back(2); }));
    AddTo(Disposable::Create([&] { order.push_back(3); }), composite);
    // Runs 2 and then 3, in the order they were added, and empties the composite without closing
    // it.
    composite.Clear();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    composite.Add(Disposable::Create([&] { order.push_back(4); }));  // still usable after Clear()
    composite.Dispose();
    composite.Dispose();
    // The composite is closed by now, so the new item is disposed during Add and not kept, which
    // is why Count() stays 0.
    composite.Add(Disposable::Create([&] { order.push_back(5); }));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(composite.Count(), 0u);

    Subject<int> subject;
    int received = 0;
    {
        // The destructor ends the subscriptions it holds, so the value sent after this block is
        // not received.
        CompositeDisposable scope;
        scope.Add(subject.Subscribe([&](int) { ++received; }));
        subject.OnNext(1);
    }
    subject.OnNext(2);
    EXPECT_EQ(received, 1);
}

}  // namespace
}  // namespace engine
