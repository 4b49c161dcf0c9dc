/*
 * Supplies the defaults a reading context starts from: error locations, a queue of postponed work,
 * and reference lookups that throw until a derived context overrides them. The checks on a GUID
 * are lenient instead, since there is no catalogue here to contradict it.
 */
#include "engine/assets/SerializationContext.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

std::string ReadContext::Where() const {
    std::string where = file_;
    where += ": /";
    // With the file "a.json" and the segments "components" and "0" this gives "a.json:
    // /components/0"; with no segments it stays "a.json: /".
    for (std::size_t i = 0; i < path_.size(); ++i) {
        if (i > 0) {
            where += '/';
        }
        where += path_[i];
    }
    return where;
}

void ReadContext::Fail(const std::string& problem) const { throw AssetError(Where() + ": " + problem); }

Object* ReadContext::ResolveObject(const nlohmann::json& reference, const TypeInfo&) {
    Fail("object references are not allowed here (" + reference.dump() + ")");
}

std::shared_ptr<Object> ReadContext::ResolveAsset(std::string_view key, TypeId) {
    Fail("asset references are not allowed here ('" + std::string(key) + "')");
}

std::string ReadContext::GuidOf(std::string_view key) {
    Fail("asset keys cannot be looked up here ('" + std::string(key) + "')");
}

bool ReadContext::ListsGuid(std::string_view) { return true; }

std::optional<ListedAsset> ReadContext::FindListed(std::string_view) {
    return std::nullopt;
}

void ReadContext::Defer(std::function<void()> fixup) { deferred_.push_back(std::move(fixup)); }

void ReadContext::RunDeferred() {
    // Fix-ups may defer more work.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        // Moved out before the call because a nested Defer can reallocate the vector, which would
        // destroy the function while it runs.
        auto fixup = std::move(deferred_[i]);
        fixup();
    }
    deferred_.clear();
}

void WriteContext::WriteObject(const Object*, const TypeInfo& wanted, nlohmann::json& out) {
    out = nlohmann::json::object();
    out["unsupported"] = wanted.name;
}

}  // namespace engine
