#pragma once
// IDisposable and its helpers.
//
// Subscriptions are disposables held through std::shared_ptr<IDisposable>. Dispose() is
// idempotent. A subscription's handle also disposes itself when its last owner lets go (RAII), so
// objects gather theirs in one CompositeDisposable and drop them in their own Dispose().

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

using DisposablePtr = std::shared_ptr<IDisposable>;

class Disposable final : public IDisposable {
public:
    // A disposable that runs the action once, on Dispose() or when destroyed undisposed.
    static DisposablePtr Create(std::function<void()> action);
    // A disposable that does nothing.
    static DisposablePtr Empty();

    explicit Disposable(std::function<void()> action) : action_(std::move(action)) {}
    ~Disposable() override { Dispose(); }
    void Dispose() override;
    bool IsDisposed() const noexcept { return !action_; }

private:
    std::function<void()> action_;
};

// Disposes everything it holds, in the order added; something added after it was disposed is
// disposed at once.
class CompositeDisposable final : public IDisposable {
public:
    CompositeDisposable() = default;
    ~CompositeDisposable() override { Dispose(); }
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;

    void Add(DisposablePtr item);
    // Disposes and removes everything held; unlike Dispose() the collection stays usable.
    void Clear();
    void Dispose() override;
    bool IsDisposed() const noexcept { return disposed_; }
    std::size_t Count() const noexcept { return items_.size(); }

private:
    std::vector<DisposablePtr> items_;
    bool disposed_ = false;
};

// disposable.AddTo(composite) reads as the game's code does.
inline void AddTo(DisposablePtr item, CompositeDisposable& composite) { composite.Add(std::move(item)); }

}  // namespace engine
