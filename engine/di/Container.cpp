/*
 * Records bindings, resolves contracts, creates instances and disposes them. A request enters
 * ResolveContract, which finds the nearest container that binds the contract and lets Create run
 * the binding's factory; the factory resolves its arguments the same way, so creation recurses.
 * The binding list keeps installation order, which Start follows within each pass and Dispose
 * reverses. A per-thread list of the steps in progress supplies the chains shown in error
 * messages.
 */
#include "engine/di/Container.h"

#include <exception>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// binding is null for Instantiate and Inject, which work without one; such a step appears in
// chains but does not match as the start of a cycle.
struct Step {
    const detail::Binding* binding;
    std::string_view name;
};

// The types being made right now, outermost first, across every container of the thread.
thread_local std::vector<Step> t_resolving;

// With A, B and C in progress, ChainFrom(1) gives "B -> C".
std::string ChainFrom(std::size_t first) {
    std::string chain;
    for (std::size_t i = first; i < t_resolving.size(); ++i) {
        if (!chain.empty()) {
            chain += " -> ";
        }
        chain += t_resolving[i].name;
    }
    return chain;
}

[[noreturn]] void ThrowUnbound(TypeId id, std::string_view name) {
    std::string message = "Container: nothing is bound to " + std::string(name);
    if (id == TypeIdOf<IDisposable>()) {
        message += " (IDisposable only marks bindings to dispose; it is not resolvable)";
    }
    if (!t_resolving.empty()) {
        message += ", needed by " + ChainFrom(0) + " -> " + std::string(name);
    }
    throw InjectionException(message);
}

// Leaves out the steps that merely lead into the cycle: when A needs B, B needs C and C needs B,
// the message shows "B -> C -> B".
[[noreturn]] void ThrowCycle(const detail::Binding& binding) {
    std::size_t first = 0;
    while (first < t_resolving.size() && t_resolving[first].binding != &binding) {
        ++first;
    }
    throw InjectionException("Container: cycle of constructor arguments: " + ChainFrom(first) +
                             " -> " + std::string(binding.name));
}

// ResolveContract returns a reference, so an absent optional contract needs a null pointer that
// outlives the call.
const std::shared_ptr<void> kNone;

}  // namespace

namespace detail {

ResolutionStep::ResolutionStep(const Binding* binding, std::string_view name) {
    t_resolving.push_back({binding, name});
}

// Steps are scoped objects that end in reverse order, also when an exception unwinds, so the last
// entry is this one's.
ResolutionStep::~ResolutionStep() {
    t_resolving.pop_back();
}

}  // namespace detail

// Containers are made by make_shared because shared_from_this(), used for children and Container
// arguments, needs a shared_ptr owner.
std::shared_ptr<Container> Container::Create() {
    return std::make_shared<Container>(PrivateTag{}, nullptr);
}

std::shared_ptr<Container> Container::CreateChild() {
    ThrowIfDisposed("a child container");
    return std::make_shared<Container>(PrivateTag{}, shared_from_this());
}

Container::Container(PrivateTag, std::shared_ptr<Container> parent) : parent_(std::move(parent)) {}

Container::~Container() {
    if (disposed_) {
        return;
    }
    // An exception leaving a destructor would end the program, so the error that Dispose()
    // rethrows is logged here.
    try {
        Dispose();
    } catch (const std::exception& error) {
        Log::Exception(error);
    } catch (...) {
        Log::Error("Container: a Dispose() threw a non-standard exception");
    }
}

detail::Binding& Container::AddBinding(std::string_view name) {
    assert(!disposed_ && "binding into a disposed container");
    // Each binding has its own allocation, so the references held by builders, contracts and a
    // running Create() survive growth of the list.
    bindings_.push_back(std::make_unique<detail::Binding>());
    detail::Binding& binding = *bindings_.back();
    binding.name = name;
    return binding;
}

void Container::AddContract(detail::Binding& binding, TypeId id, std::string_view name,
                            void* (*upcast)(void*)) {
    // try_emplace leaves an existing entry untouched, so on a clash the error can name the earlier
    // binding.
    const auto [it, added] = contracts_.try_emplace(id, detail::Contract{&binding, upcast, {}});
    if (!added) {
        throw InjectionException("Container: " + std::string(name) +
                                 " is already bound in this container (to " +
                                 std::string(it->second.binding->name) + "); cannot bind it to " +
                                 std::string(binding.name));
    }
    binding.hasContract = true;
}

const std::shared_ptr<void>& Container::ResolveContract(TypeId id, std::string_view name,
                                                        Want want) {
    for (Container* container = this; container != nullptr; container = container->parent_.get()) {
        // Checked for each container the walk reaches, so even an optional request throws when it
        // gets to a disposed ancestor.
        container->ThrowIfDisposed(name);
        const auto it = container->contracts_.find(id);
        if (it == container->contracts_.end()) {
            continue;
        }
        // Create() may add contracts, and a rehash invalidates iterators but not references to
        // elements; hence the reference.
        detail::Contract& contract = it->second;
        if (!contract.resolved) {
            detail::Binding& binding = *contract.binding;
            if (!binding.instance) {
                container->Create(binding);
            }
            // Shares ownership with the instance but points at the contract's subobject, whose
            // address can differ under multiple inheritance. Resolve() can then cast straight back
            // from void.
            contract.resolved =
                std::shared_ptr<void>(binding.instance, contract.upcast(binding.instance.get()));
        }
        if (want == Want::Value && !contract.binding->value) {
            throw InjectionException("Container: " + std::string(name) +
                                     " is bound as a shared object; take std::shared_ptr<" +
                                     std::string(name) + "> instead of a copy");
        }
        return contract.resolved;
    }
    if (want == Want::Optional) {
        return kNone;
    }
    ThrowUnbound(id, name);
}

void Container::Create(detail::Binding& binding) {
    // The flag is still set when the factory called below has led back to its own binding.
    if (binding.creating) {
        ThrowCycle(binding);
    }
    const detail::ResolutionStep step(&binding, binding.name);
    binding.creating = true;
    ++creating_;
    // Runs on a throwing factory too. Otherwise the next request would be reported as a cycle and
    // Dispose() would keep refusing.
    struct Reset {
        Container& container;
        bool& flag;
        ~Reset() {
            flag = false;
            --container.creating_;
        }
    } reset{*this, binding.creating};

    // Bindings from BindInstance have no factory, but they already hold an instance and so do not
    // get here.
    binding.instance = binding.factory(*this);
    if (binding.asDisposable != nullptr) {
        binding.disposable = binding.asDisposable(binding.instance.get());
    }
}

void Container::ThrowIfDisposed(std::string_view name) const {
    if (disposed_) {
        throw InjectionException("Container: cannot resolve " + std::string(name) +
                                 ": the container is disposed");
    }
}

void Container::Start() {
    assert(!started_ && "Container::Start() called twice");
    ThrowIfDisposed("the eager bindings");
    started_ = true;
    // Each pass skips what exists already, so the later passes take only the others.
    const auto pass = [this](auto wanted) {
        // By index: a constructor may add bindings.
        for (std::size_t i = 0; i < bindings_.size(); ++i) {
            detail::Binding& binding = *bindings_[i];
            if (!binding.instance && wanted(binding)) {
                Create(binding);
            }
        }
    };
    const auto isDisposable = [](const detail::Binding& b) { return b.asDisposable != nullptr; };
    // With A eager, B disposable and C both, bound in that order, the passes make C, B, A, unless
    // one needs another sooner.
    pass([&](const detail::Binding& b) { return b.eager && isDisposable(b); });
    pass(isDisposable);
    pass([](const detail::Binding& b) { return b.eager; });
}

std::vector<std::string_view> Container::DisposalOrder() const {
    std::vector<std::string_view> names;
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        // disposable is set only once an instance exists, so lazy bindings not yet made are left
        // out.
        if ((*it)->disposable != nullptr) {
            names.push_back((*it)->name);
        }
    }
    return names;
}

void Container::Dispose() {
    if (disposed_) {
        return;
    }
    if (creating_ != 0) {
        // The running constructor's binding would be freed under it.
        throw InvalidOperationException("Container::Dispose: called from a constructor that the container is running");
    }
    // Set before any instance is disposed, so a Dispose() below that resolves from this container
    // gets an exception, and a nested call returns at once.
    disposed_ = true;
    // Resolved contracts share ownership of the instances, so they must go before the bindings can
    // release them.
    contracts_.clear();
    std::vector<std::unique_ptr<detail::Binding>> bindings = std::move(bindings_);
    bindings_.clear();

    std::exception_ptr firstError;
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
        if ((*it)->disposable != nullptr) {
            try {
                (*it)->disposable->Dispose();
            } catch (...) {
                if (!firstError) {
                    firstError = std::current_exception();
                }
            }
        }
    }
    // Starts after all the Dispose() calls, so the container keeps its instances alive while
    // others are being disposed. Popping from the back fixes the order, which a vector's own
    // destruction does not promise.
    while (!bindings.empty()) {
        bindings.pop_back();
    }
    if (firstError) {
        std::rethrow_exception(firstError);
    }
}

}  // namespace engine
