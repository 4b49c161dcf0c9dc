#include "engine/ecs/Filter.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "engine/core/Exceptions.h"

namespace engine {

Filter::Filter(World* world, std::size_t includedTerms, int capacity, std::size_t tableSize)
    : world_(world), matchCount_(static_cast<std::uint16_t>(includedTerms)) {
    assert(capacity > 0 && "Filter: the capacity must be positive");
    assert(includedTerms < kExcludedStep && "Filter: too many included terms");
    if (world_ != nullptr) {
        const auto reserved = static_cast<std::size_t>(std::max(capacity, 1));
        dense_.reserve(reserved);
        heldBack_.reserve(reserved);
        Resize(tableSize);
    }
}

void Filter::ThrowIndexOutOfRange(int index) const {
    throw ArgumentOutOfRangeException("index", "Filter: index " + std::to_string(index) + " is outside 0.." +
                                                   std::to_string(GetEntitiesCount() - 1) + " (" +
                                                   std::to_string(GetEntitiesCount()) + " entities)");
}

void Filter::Resize(std::size_t tableSize) {
    counts_.resize(tableSize, 0);
    sparse_.resize(tableSize, 0u);
}

void Filter::BeginWalk() {
    if (walks_ == 0) {
        walked_ = shared_from_this();
    }
    ++walks_;
}

void Filter::EndWalk() noexcept {
    if (--walks_ != 0) {
        return;
    }
    if (!heldBack_.empty()) {
        ApplyHeldBack();
    }
    // Dropping the last reference may destroy this filter: nothing here touches it afterwards.
    std::shared_ptr<Filter> last = std::move(walked_);
}

void Filter::ApplyHeldBack() {
    // Each change is a real transition of the entity's match, so applying them in order ends at
    // the entity's current match; the guards only keep a contradictory sequence harmless.
    for (const Change& change : heldBack_) {
        if (change.joins) {
            if (!Contains(change.entity)) {
                Insert(change.entity);
            }
        } else if (Contains(change.entity)) {
            Erase(change.entity);
        }
    }
    heldBack_.clear();
}

void Filter::Detach() {
    world_ = nullptr;
    std::vector<std::uint16_t>().swap(counts_);
    std::vector<int>().swap(dense_);
    std::vector<std::uint32_t>().swap(sparse_);
    std::vector<Change>().swap(heldBack_);
}

}  // namespace engine
