/*
 * Checks how cancelling a source reaches its tokens, callbacks and linked sources. Tokens come
 * from a source, and callbacks registered on them run inside Cancel. A registration has to be kept
 * in a variable, because its destruction removes the callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/OperationCanceled.h"

namespace engine {
namespace {

TEST(Cancellation, CallbacksRunOnceNewestFirstAndRegistrationsUnregister) {
    CancellationTokenSource source;
    CancellationToken token = source.Token();
    EXPECT_TRUE(token.CanBeCanceled());
    std::vector<std::string> order;
    auto first = token.Register([&] { order.push_back("first"); });
    auto removed = token.Register([&] { order.push_back("removed"); });
    auto second = token.Register([&] { order.push_back("second"); });
    {
        // The registration dies with this block, so its callback must not run later.
        auto scoped = token.Register([&] { order.push_back("scoped"); });
    }
    removed.Dispose();
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());

    source.Cancel();
    // The second call must do nothing, or the list below would hold each callback twice.
    source.Cancel();
    EXPECT_EQ(order, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceled);

    auto late = token.Register([&] { order.push_back("late"); });  // already cancelled: at once
    EXPECT_EQ(order.back(), "late");
}

TEST(Cancellation, EveryCallbackRunsWhenOneThrows) {
    CancellationTokenSource source;
    int ran = 0;
    auto a = source.Token().Register([&] { ++ran; });
    // Registered last, so it runs first. The earlier callback must still run before Cancel passes
    // the exception on.
    auto b = source.Token().Register([] { throw std::runtime_error("callback failed"); });
    EXPECT_THROW(source.Cancel(), std::runtime_error);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(source.IsCancellationRequested());
}

// A token without a source accepts a registration but has nothing that could trigger it.
TEST(Cancellation, NoneCanNeverBeCancelled) {
    const CancellationToken none = CancellationToken::None();
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    bool ran = false;
    auto registration = none.Register([&] { ran = true; });
    EXPECT_FALSE(ran);
}

// Each round cancels one of the three sources. Cancelling a parent reaches the linked source,
// while cancelling the linked one leaves both parents alone.
TEST(Cancellation, LinkedSourcesFollowEitherParent) {
    for (int cancelled = 0; cancelled < 3; ++cancelled) {
        CancellationTokenSource a;
        CancellationTokenSource b;
        CancellationTokenSource linked =
            CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
        CancellationTokenSource* which[] = {&a, &b, &linked};
        which[cancelled]->Cancel();
        EXPECT_TRUE(linked.IsCancellationRequested());
        EXPECT_EQ(a.IsCancellationRequested(), cancelled == 0);
        EXPECT_EQ(b.IsCancellationRequested(), cancelled == 1);
    }
    CancellationTokenSource done;
    done.Cancel();
    // Linking to a parent that is already cancelled gives a source that is cancelled from the
    // start. The empty braces stand for a token without a source.
    EXPECT_TRUE(CancellationTokenSource::CreateLinkedTokenSource(done.Token(), {})
                    .IsCancellationRequested());

    CancellationTokenSource parent;
    {
        CancellationTokenSource gone =
            CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), {});
    }
    EXPECT_NO_THROW(parent.Cancel());  // the parent no longer refers to the linked source
}

// After Dispose, neither the parent's Cancel nor its own changes the linked source, and calling
// Cancel on it does not throw.
TEST(Cancellation, DisposeDropsCallbacksAndUnlinks) {
    CancellationTokenSource parent;
    CancellationTokenSource linked =
        CancellationTokenSource::CreateLinkedTokenSource(parent.Token(), {});
    bool ran = false;
    auto registration = linked.Token().Register([&] { ran = true; });
    linked.Dispose();
    parent.Cancel();
    linked.Cancel();
    EXPECT_FALSE(ran);
    EXPECT_FALSE(linked.IsCancellationRequested());
}

}  // namespace
}  // namespace engine
