#pragma once
// Contexts of reading, writing and copying object trees and records.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/TypeName.h"

namespace engine {

class Object;
class SceneObject;
struct TypeInfo;

// An asset as the catalogue lists it.
struct ListedAsset {
    std::string key;
    // Its catalogue type; for an asset made in code, the type whose assets it is one of (empty
    // when it is of none).
    std::string type;
    bool madeInCode = false;
};

class ReadContext {
public:
    explicit ReadContext(std::string file) : file_(std::move(file)) {}
    virtual ~ReadContext() = default;

    const std::string& File() const noexcept { return file_; }

    // The place being read, as a JSON-pointer-like path for error messages.
    void Push(std::string segment) { path_.push_back(std::move(segment)); }
    void Pop() { path_.pop_back(); }
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    // Resolves a reference to an object of the file being read ({"object": path} and friends).
    // Runs after the whole tree exists, through Defer. Null means "not supported here".
    virtual Object* ResolveObject(const nlohmann::json& reference, const TypeInfo& wanted);
    // Resolves an asset named by catalogue key or GUID, loading it when needed.
    virtual std::shared_ptr<Object> ResolveAsset(std::string_view key, TypeId wanted);

    // The GUID of the catalogue entry with this key (an author's {"key": ...} asset reference).
    virtual std::string GuidOf(std::string_view key);
    // Whether an asset reference's GUID names an asset; true where there is no catalogue to ask.
    virtual bool ListsGuid(std::string_view guid);
    // The key and catalogue type of the asset with this GUID, to check a reference's type; none
    // where there is no catalogue to ask, and for an asset made in code that was released.
    virtual std::optional<ListedAsset> FindListed(std::string_view guid);

    // Work that must wait until every object of the file exists (object references).
    void Defer(std::function<void()> fixup);
    void RunDeferred();

private:
    std::string file_;
    std::vector<std::string> path_;
    std::vector<std::function<void()>> deferred_;
};

// Keeps the read path right across nested reads and early returns.
class ScopedReadPath {
public:
    ScopedReadPath(ReadContext& context, std::string segment) : context_(context) { context_.Push(std::move(segment)); }
    ~ScopedReadPath() { context_.Pop(); }
    ScopedReadPath(const ScopedReadPath&) = delete;
    ScopedReadPath& operator=(const ScopedReadPath&) = delete;

private:
    ReadContext& context_;
};

class WriteContext {
public:
    virtual ~WriteContext() = default;
    // How an object reference is written: a path inside the tree being written, or an asset key.
    virtual void WriteObject(const Object* object, const TypeInfo& wanted, nlohmann::json& out);
};

// Maps objects of a copied tree to their copies.
class RemapContext {
public:
    void Add(const Object* original, Object* copy) { map_[original] = copy; }
    Object* Map(Object* object) const {
        auto it = map_.find(object);
        return it != map_.end() ? it->second : object;
    }
    void Reserve(std::size_t count) { map_.reserve(count); }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
