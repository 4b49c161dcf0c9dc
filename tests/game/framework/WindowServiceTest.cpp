/*
 * Checks how the window service finds windows by type, hides the one opened last before opening
 * another, and forgets them when the scene unloads. Windows register themselves through the
 * service passed to their constructor, and OpenAsync and Close then reach them by type. The test
 * windows write each operation to a shared journal as it begins and can keep its task pending,
 * which makes the waiting between a hide and an open visible.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CodeBase/Logic/General/Services/Windows/WindowService.h"
#include "CodeBase/UI/General/Windows/BaseWindow.h"
#include "engine/core/Engine.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/TaskCompletionSource.h"

namespace CodeBase {
namespace {

std::vector<std::string> g_journal;

// Writes its operations to the journal; an operation can be held open by a completion source.
class JournalWindow : public BaseWindow {
public:
    JournalWindow(std::shared_ptr<IWindowService> windowService, std::string name)
        : BaseWindow(windowService), _name(std::move(name)) {}

    engine::Task<> OpenAsync() override { return Step("Open", pendingOpen); }
    engine::Task<> HideAsync() override { return Step("Hide", pendingHide); }
    engine::Task<> CloseAsync() override { return Step("Close", pendingClose); }

    // Empty means the operation completes at once. Emplacing a source before the call holds it
    // open until the test calls SetResult.
    std::optional<engine::TaskCompletionSource<>> pendingOpen, pendingHide, pendingClose;

private:
    engine::Task<> Step(const char* operation,
                        std::optional<engine::TaskCompletionSource<>>& pending) {
        // Written before the task is returned, so a held operation is already in the journal while
        // its caller waits.
        g_journal.push_back(_name + "." + operation);
        if (pending) {
            return pending->Task();
        }
        return engine::Task<>::CompletedTask();
    }

    std::string _name;
};

class WindowA : public JournalWindow {
public:
    using JournalWindow::JournalWindow;
};
class WindowB : public JournalWindow {
public:
    using JournalWindow::JournalWindow;
};
// Is also a WindowA, which separates lookup by is-a from a comparison of exact types.
class SpecialA : public WindowA {
public:
    using WindowA::WindowA;
};
// No test creates one, so asking for it gives the error for an unregistered type.
class WindowC : public JournalWindow {
public:
    using JournalWindow::JournalWindow;
};

// Reading the result of a failed task throws its stored exception again. Tasks passed here must
// have finished, and an exception that is not an ArgumentException goes on to the test.
std::string ErrorOf(const engine::Task<>& task) {
    try {
        task.Result();
    } catch (const engine::ArgumentException& error) {
        return error.what();
    }
    return "no argument error";
}

class WindowServiceTest : public ::testing::Test {
protected:
    WindowServiceTest() {
        g_journal.clear();
        engine::SceneManager::Instance().RegisterScene("Main", [](engine::Scene&) {});
    }
    // LoadScene leaves the switch to the engine's next frame, so the tick is what unloads the old
    // scene.
    void ReloadScene() {
        engine::SceneManager::Instance().LoadScene("Main");
        engine.Tick(0.02);
    }

    engine::Engine engine;
    // The same object under two types: tests open and close through the interface, while Dispose
    // is called on the concrete service.
    std::shared_ptr<WindowService> service = std::make_shared<WindowService>();
    std::shared_ptr<IWindowService> windows = service;
};

TEST_F(WindowServiceTest, OpeningHidesTheWindowOpenedLastAndWaitsForItsHide) {
    WindowA a(windows, "A");
    WindowB b(windows, "B");
    engine::Task<> first = windows->OpenAsync<WindowA>();
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(g_journal, std::vector<std::string>{"A.Open"});

    // Holds A's hide open, so that B's opening can be caught waiting for it.
    a.pendingHide.emplace();
    engine::Task<> second = windows->OpenAsync<WindowB>();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A.Open", "A.Hide"}));
    // Opening B continues inside this call; no engine frame is needed.
    a.pendingHide->SetResult();
    EXPECT_TRUE(second.IsCompleted());
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A.Open", "A.Hide", "B.Open"}));

    // Close leaves the stack alone: B is still the one hidden next.
    g_journal.clear();
    // B is closed but remains on top of the stack, so the next opening hides it although it has
    // already been closed.
    windows->Close<WindowB>().Forget();
    windows->OpenAsync<WindowA>().Forget();
    EXPECT_EQ(g_journal, (std::vector<std::string>{"B.Close", "B.Hide", "A.Open"}));
}

TEST_F(WindowServiceTest, OpeningTheTopWindowAgainLogsAnErrorThenHidesOpensAndPushesItAgain) {
    WindowA a(windows, "A");
    WindowB b(windows, "B");
    windows->OpenAsync<WindowA>().Forget();
    engine::LogCapture log;
    // The error is a report and not a refusal: the window goes through a full hide and open again.
    windows->OpenAsync<WindowA>().Forget();
    EXPECT_EQ(log.Messages(engine::LogLevel::Error),
              std::vector<std::string>{"Window WindowA is already opened."});
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A.Open", "A.Hide", "A.Open"}));
}

TEST_F(WindowServiceTest, WindowsAreFoundByIsAInRegistrationOrderWhileTheTopTestIsExact) {
    SpecialA special(windows, "Special");
    WindowA plain(windows, "A");
    windows->Register(&special);  // registered once only
    // Both windows are a WindowA; the special one was constructed, and so registered, first and is
    // the one opened.
    windows->OpenAsync<WindowA>().Forget();
    engine::LogCapture log;
    windows->OpenAsync<SpecialA>().Forget();
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"Special.Open", "Special.Hide", "Special.Open"}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the top window is exactly a SpecialA";
    log.Clear();
    // The lookup arrives at the same special window as before, but the check for an open window
    // compares the requested type with the exact type on top, so no error is logged.
    windows->OpenAsync<WindowA>().Forget();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "the top window is not exactly a WindowA";
}

TEST_F(WindowServiceTest, AnUnregisteredTypeFailsAfterTheTopWindowIsHidden) {
    WindowA a(windows, "A");
    windows->OpenAsync<WindowA>().Forget();
    // The hide comes before the lookup, so A is hidden although nothing opens in its place. The
    // failure is stored in the task and not thrown from the call.
    engine::Task<> open = windows->OpenAsync<WindowC>();
    ASSERT_TRUE(open.IsFaulted());
    EXPECT_EQ(ErrorOf(open), "Not found window type WindowC");
    EXPECT_EQ(g_journal, (std::vector<std::string>{"A.Open", "A.Hide"}));
    EXPECT_EQ(ErrorOf(windows->Close<WindowC>()), "Not found window type WindowC");
}

TEST_F(WindowServiceTest, ASceneUnloadEmptiesTheRegistryAndTheStack) {
    // Held by pointer so that both objects outlive the unload: it is the service that forgets
    // them, not their destructors that take them out.
    auto a = std::make_unique<WindowA>(windows, "A");
    auto b = std::make_unique<WindowB>(windows, "B");
    windows->OpenAsync<WindowA>().Forget();
    b->pendingOpen.emplace();
    windows->OpenAsync<WindowB>().Forget();  // still opening when the scene goes

    ReloadScene();
    // Finishes the old opening after the stack was emptied. If that still pushed B, the next
    // opening would put a B.Hide in the journal.
    b->pendingOpen->SetResult();
    g_journal.clear();
    EXPECT_EQ(ErrorOf(windows->OpenAsync<WindowA>()), "Not found window type WindowA");
    WindowB next(windows, "NextB");
    windows->OpenAsync<WindowB>().Forget();
    EXPECT_EQ(g_journal, std::vector<std::string>{"NextB.Open"})
        << "nothing of the old scene is hidden";
    a.reset();
    b.reset();

    // From here the service no longer reacts to unloads, so NextB stays registered and on top
    // through the reload. Opening it again therefore logs the error and hides it first.
    service->Dispose();
    ReloadScene();
    engine::LogCapture log;
    windows->OpenAsync<WindowB>().Forget();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Window WindowB is already opened."), 1);
    EXPECT_EQ(g_journal, (std::vector<std::string>{"NextB.Open", "NextB.Hide", "NextB.Open"}))
        << "after Dispose unloads no longer clear";
}

TEST_F(WindowServiceTest, TheBaseOperationsCompleteAtOnce) {
    class Plain final : public BaseWindow {
    public:
        explicit Plain(std::shared_ptr<IWindowService> windowService) : BaseWindow(windowService) {}
    };
    Plain window(windows);
    BaseWindow& base = window;
    // Plain overrides none of the four, so these calls run the base class's own versions.
    for (engine::Task<> task :
         {base.OpenAsync(), base.ShowAsync(), base.HideAsync(), base.CloseAsync()}) {
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_FALSE(task.IsFaulted());
    }
    EXPECT_TRUE(windows->OpenAsync<Plain>().IsCompleted());
}

}  // namespace
}  // namespace CodeBase
