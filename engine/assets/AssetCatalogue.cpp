/*
 * Turns a key or GUID into a shared, cached object by way of a listed entry and the loader
 * registered for its type. Asynchronous requests wait in a queue that a per-frame hook drains
 * through the synchronous load, which a file's references also use, so loads can nest; a stack of
 * the entries in progress detects cycles and overlong chains. Loaders, type tests and built-in
 * resolvers live in process-wide tables, while entries, cache and queue belong to one catalogue.
 * Loaders must be registered before an asset of their type is loaded, and entries listed before
 * they are looked up.
 */
#include "engine/assets/AssetCatalogue.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonFile.h"
#include "engine/assets/SerializationContext.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

namespace {

// The table is a function-local static because loaders register from initialisers of
// namespace-scope constants in several source files, whose relative order is not fixed. It is
// built on first use, whichever registration comes first.
std::unordered_map<std::string, AssetCatalogue::Loader>& Loaders() {
    static std::unordered_map<std::string, AssetCatalogue::Loader> loaders;
    return loaders;
}

// The loader types that tell their assets, in registration order.
std::vector<std::pair<std::string, AssetCatalogue::TypeTest>>& LoaderTypeTests() {
    static std::vector<std::pair<std::string, AssetCatalogue::TypeTest>> tests;
    return tests;
}

std::vector<AssetCatalogue::BuiltinResolver>& BuiltinResolvers() {
    static std::vector<AssetCatalogue::BuiltinResolver> resolvers;
    return resolvers;
}

constexpr std::string_view kBuiltinPrefix = "builtin:";

// An entry's file is read from the content folder only: a relative path that does not climb out.
// A NUL byte ends a name for the system, which would open another file than the one listed.
void CheckEntryFile(const std::string& file, ReadContext& context) {
    if (file.find('\0') != std::string::npos) {
        ScopedReadPath at(context, "file");
        // Dumping the name as JSON shows the NUL as an escape, so the message stays readable and
        // is not cut short there. The replace handler keeps dump from throwing on bytes that are
        // not valid UTF-8.
        context.Fail(
            nlohmann::json(file).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
            " holds a NUL byte, which no file name can");
    }
    const std::filesystem::path path(file);
    bool climbs = false;
    for (const auto& part : path) {
        // Compares whole path components, so a name such as "..hero.json" passes, while
        // "a/../b.json" is refused even though it would resolve to a place inside the folder.
        climbs = climbs || part == "..";
    }
    if (path.has_root_path() || climbs) {
        ScopedReadPath at(context, "file");
        context.Fail("'" + file + "' is not inside the content folder: name a file by its path relative to it");
    }
}

LoadedAsset LoadTemplate(const LoadRequest& request) {
    const nlohmann::json json = ReadJsonFile(request.path, request.displayName);
    ReadTemplateResult result = ReadTemplate(json, request.displayName, &request.catalogue);
    return LoadedAsset{std::move(result.root), std::move(result.dependencies)};
}

// The comma expression runs the registration for its side effect while the constant is
// initialised, and then yields true.
const bool kTemplateLoader =
    (AssetCatalogue::RegisterLoader<SceneObject>("Template", &LoadTemplate), true);

}  // namespace

AssetCatalogue::AssetCatalogue(Engine& engine) : engine_(engine) {
    // The hook captures this, so the catalogue must stay at one address while the hook is
    // registered, and the destructor has to remove it.
    hook_ = engine_.AddHook(FrameSlot::Tasks, [this] { CompletePending(); });
}

AssetCatalogue::~AssetCatalogue() { engine_.RemoveHook(hook_); }

// Lets go of queued loads and cached assets but leaves the entries listed, so Find still answers
// afterwards. An asset lives on for as long as someone else holds a reference to it.
void AssetCatalogue::Shutdown() {
    pending_.clear();
    cache_.clear();
}

AssetCatalogue& AssetCatalogue::Instance() { return Engine::Current().GetFacility<AssetCatalogue>(); }

void AssetCatalogue::RegisterLoader(std::string typeName, Loader loader, TypeTest makes) {
    auto& tests = LoaderTypeTests();
    // Registering a type name again replaces its loader, so its old test goes too, even when no
    // new one is given. A replaced type's new test moves to the end of the order that TypeOf
    // searches.
    std::erase_if(tests, [&](const auto& test) { return test.first == typeName; });
    if (makes) {
        // typeName is copied here because it is still needed as the key of the loader table below,
        // where it is moved from.
        tests.emplace_back(typeName, makes);
    }
    Loaders()[std::move(typeName)] = std::move(loader);
}

std::string AssetCatalogue::TypeOf(const Object& asset) {
    // The first match wins, and a test made by dynamic_cast also accepts derived classes. If
    // loaders for a base and a derived class both register, the order of registration therefore
    // decides which name a derived object gets.
    for (const auto& [typeName, makes] : LoaderTypeTests()) {
        if (makes(&asset)) {
            return typeName;
        }
    }
    for (const TypeInfo* type : TypeRegistry::Instance().OfKind(TypeKind::DataAsset)) {
        if (type->isInstance && type->isInstance(&asset)) {
            return type->name;
        }
    }
    return {};
}

const Object* AssetCatalogue::CodeAsset(const CatalogueEntry& entry) const {
    if (entry.type != kCodeType) {
        return nullptr;
    }
    const auto cached = cache_.find(entry.guid);
    return cached != cache_.end() ? cached->second.asset.get() : nullptr;
}

void AssetCatalogue::RegisterBuiltinResolver(BuiltinResolver resolver) {
    BuiltinResolvers().push_back(std::move(resolver));
}

void AssetCatalogue::LoadCatalogue(const std::filesystem::path& root) {
    root_ = root;
    // The catalogue is catalogue.json and every catalogue/*.json beside it, in name order, so
    // each part of the content can keep its own list.
    std::vector<std::filesystem::path> files;
    // With an error code passed in, the existence tests return false on failure rather than throw,
    // so a path that cannot be examined counts as absent.
    std::error_code ignored;
    if (std::filesystem::exists(root / "catalogue.json", ignored)) {
        files.push_back(root / "catalogue.json");
    }
    if (std::filesystem::is_directory(root / "catalogue", ignored)) {
        std::vector<std::filesystem::path> parts;
        std::error_code error;
        for (std::filesystem::directory_iterator file(root / "catalogue", error), end; !error && file != end;
             file.increment(error)) {
            if (file->path().extension() == ".json") {
                parts.push_back(file->path());
            }
        }
        // Tested after the loop because a failure to open the folder and a failure to advance both
        // end the loop just as reaching the last file does. Without this check a partial listing
        // would pass for a complete one.
        if (error) {
            throw AssetError("catalogue: the folder cannot be listed (" + error.message() + ")");
        }
        // Directory iteration has no specified order. Sorting makes the order of the entries, and
        // which duplicate gets reported, the same on every run; catalogue.json stays ahead of the
        // parts because it was added first.
        std::sort(parts.begin(), parts.end());
        files.insert(files.end(), parts.begin(), parts.end());
    }
    if (files.empty()) {
        throw AssetError((root / "catalogue.json").string() + ": there is no catalogue");
    }
    // Check every entry of every file before adding any, so a broken catalogue registers nothing.
    std::vector<CatalogueEntry> entries;
    std::unordered_set<std::string> seen;
    for (const auto& path : files) {
        const std::string name = std::filesystem::relative(path, root, ignored).generic_string();
        const nlohmann::json json = ReadJsonFile(path, name);
        ReadContext context(name);
        if (!json.is_object() || !json.contains("assets") || !json["assets"].is_array()) {
            context.Fail("expected {\"assets\": [ ... ]}");
        }
        const auto& assets = json["assets"];
        for (std::size_t i = 0; i < assets.size(); ++i) {
            // The two scopes build the place that messages give: the fourth entry is reported
            // under "assets" and "3", as indices count from 0.
            ScopedReadPath at(context, "assets");
            ScopedReadPath item(context, std::to_string(i));
            const auto& a = assets[i];
            CatalogueEntry entry;
            for (const char* field : {"key", "guid", "type", "file"}) {
                // The tests run from left to right, each making the next one valid: the value must
                // be an object before it is asked for a field, and a string before it is read as
                // one. The reads below do not check again.
                if (!a.is_object() || !a.contains(field) || !a[field].is_string() || a[field].get<std::string>().empty()) {
                    context.Fail(std::string("an entry needs a non-empty \"") + field + "\" string");
                }
            }
            entry.key = a["key"].get<std::string>();
            entry.guid = a["guid"].get<std::string>();
            entry.type = a["type"].get<std::string>();
            entry.file = a["file"].get<std::string>();
            CheckEntryFile(entry.file, context);
            // Keys and GUIDs share one namespace, since Find accepts either. The set catches
            // repeats among the files being read, and Find catches clashes with entries added
            // earlier. An entry whose key equals its own GUID is refused here as well, because its
            // second insert fails.
            for (const std::string* id : {&entry.key, &entry.guid}) {
                if (!seen.insert(*id).second || Find(*id)) {
                    context.Fail("'" + *id + "' is listed twice");
                }
            }
            entries.push_back(std::move(entry));
        }
    }
    for (auto& entry : entries) {
        AddEntry(std::move(entry));
    }
}

void AssetCatalogue::AddEntry(CatalogueEntry entry) {
    // Both lookups come before either map changes, so a refused entry leaves no trace. An entry
    // whose key and GUID are the same passes, which AddAsset depends on.
    if (Find(entry.key) || Find(entry.guid)) {
        throw AssetError("catalogue: the key or GUID of '" + entry.key + "' is listed twice");
    }
    // Each entry gets its own heap allocation, so the pointers in both maps, in the load chain and
    // in callers' hands stay valid when entries_ grows.
    auto owned = std::make_unique<CatalogueEntry>(std::move(entry));
    byKey_[owned->key] = owned.get();
    byGuid_[owned->guid] = owned.get();
    entries_.push_back(std::move(owned));
}

const CatalogueEntry* AssetCatalogue::Find(std::string_view keyOrGuid) const {
    const std::string id(keyOrGuid);
    if (auto it = byKey_.find(id); it != byKey_.end()) {
        return it->second;
    }
    if (auto it = byGuid_.find(id); it != byGuid_.end()) {
        return it->second;
    }
    return nullptr;
}

std::vector<const CatalogueEntry*> AssetCatalogue::Entries() const {
    std::vector<const CatalogueEntry*> entries;
    entries.reserve(entries_.size());
    for (const auto& entry : entries_) {
        entries.push_back(entry.get());
    }
    return entries;
}

void AssetCatalogue::AddAsset(std::string key, std::shared_ptr<Object> asset) {
    // The key doubles as the GUID. Lookups in the cache go by GUID, so the object stored below
    // under the key is found by LoadNow without any file being read.
    CatalogueEntry entry{key, key, std::string(kCodeType), ""};
    AddEntry(entry);
    cache_[key] = LoadedAsset{std::move(asset), {}};
}

LoadedAsset AssetCatalogue::LoadEntry(const CatalogueEntry& entry) {
    auto loader = Loaders().find(entry.type);
    const LoadRequest request{entry, root_ / entry.file, entry.file, *this};
    try {
        // A registered loader takes precedence over a data asset type of the same name.
        if (loader != Loaders().end()) {
            return loader->second(request);
        }
        const TypeInfo* type = TypeRegistry::Instance().Find(entry.type);
        if (type && type->kind == TypeKind::DataAsset) {
            return ReadDataAsset(ReadJsonFile(request.path, request.displayName), request.displayName, this);
        }
    } catch (const nlohmann::json::exception& error) {
        // The readers check values before they convert them; this names the file should one slip.
        throw AssetError(entry.file + ": " + error.what());
    } catch (const std::filesystem::filesystem_error& error) {
        throw AssetError(entry.file + ": " + error.code().message());
    }
    throw AssetError("catalogue: the asset '" + entry.key + "' has the unknown type '" + entry.type + "'");
}

std::shared_ptr<Object> AssetCatalogue::LoadNow(std::string_view keyOrGuid) {
    if (keyOrGuid.starts_with(kBuiltinPrefix)) {
        const std::string key(keyOrGuid);
        if (auto cached = cache_.find(key); cached != cache_.end()) {
            return cached->second.asset;
        }
        // Resolvers are asked in registration order and the first non-null answer is cached under
        // the full key, prefix included, so later requests share that object.
        for (const auto& resolve : BuiltinResolvers()) {
            if (std::shared_ptr<Object> asset = resolve(key)) {
                cache_[key] = LoadedAsset{asset, {}};
                return asset;
            }
        }
        throw AssetError("catalogue: there is no built-in asset '" + key + "'");
    }
    const CatalogueEntry* entry = Find(keyOrGuid);
    if (!entry) {
        throw AssetError("catalogue: no asset with the key or GUID '" + std::string(keyOrGuid) + "'");
    }
    // Checked before the chain tests, so an asset that is already loaded can be referred to at any
    // depth. Looking up by the entry's GUID makes requests by key and by GUID share one object.
    if (auto cached = cache_.find(entry->guid); cached != cache_.end()) {
        return cached->second.asset;
    }
    // An entry still on the stack has not finished loading, so meeting it again means its
    // references lead back to it. With A referring to B and B to A, the second request for A stops
    // here instead of recursing.
    if (std::find(loading_.begin(), loading_.end(), entry) != loading_.end()) {
        throw AssetError(entry->file + ": the asset '" + entry->key + "' refers to itself through its references");
    }
    // With 128 loads in progress the next one is refused, and the message calls it the 129th. The
    // entry is not pushed yet, so nothing has to be undone.
    if (loading_.size() >= kMaxLoadChain) {
        throw AssetError(entry->file + ": the asset '" + entry->key + "' would be the " +
                         OrdinalText(loading_.size() + 1) + " file of a chain of nested loads (" +
                         LoadChainText(loading_, entry->key) + "); more than " +
                         std::to_string(kMaxLoadChain) +
                         " are refused, since every load nests inside the one that refers to it");
    }
    loading_.push_back(entry);
    LoadedAsset loaded;
    try {
        loaded = LoadEntry(*entry);
    } catch (...) {
        // The stack has to be unwound on failure too; an entry left behind would make a later
        // attempt at the same asset look like a cycle.
        loading_.pop_back();
        throw;
    }
    loading_.pop_back();
    if (!loaded.asset) {
        throw AssetError(entry->file + ": the loader of '" + entry->type + "' made nothing");
    }
    if (loaded.asset->Name().empty()) {
        loaded.asset->SetName(entry->key);
    }
    // Copied before loaded is moved into the cache, which keeps the dependencies alive together
    // with the asset.
    std::shared_ptr<Object> asset = loaded.asset;
    cache_[entry->guid] = std::move(loaded);
    return asset;
}

AssetHandle AssetCatalogue::LoadAssetAsync(std::string_view keyOrGuid, TypeTest test, std::string_view typeName) {
    auto state = std::make_shared<AssetLoadState>();
    state->key = std::string(keyOrGuid);
    // Only queues the request. An unknown key does not throw here; it surfaces through the handle
    // once CompletePending runs the load.
    pending_.push_back(Pending{state, state->key, test, std::string(typeName), engine_.FrameCount()});
    return AssetHandle(std::move(state));
}

void AssetCatalogue::CompletePending() {
    // Only loads started in an earlier frame are due: one started in this frame, whether before
    // this pass (a scene build, a fixed step, a start step, an earlier hook, a continuation) or by
    // one of its callbacks, waits for the next frame. Loads are queued in frame order.
    const int frame = engine_.FrameCount();
    // The search relies on frame numbers never decreasing along the queue. With loads stamped 7, 7
    // and 8 in frame 8, the first two are due and the third stays.
    const auto firstNotDue = std::find_if(pending_.begin(), pending_.end(),
                                          [frame](const Pending& load) { return load.frame >= frame; });
    if (firstNotDue == pending_.begin()) {
        return;
    }
    // The due loads leave the queue before any of them runs, because a completion callback may
    // start another load, and appending to pending_ during a walk over it would invalidate the
    // iterators.
    std::vector<Pending> due(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstNotDue));
    pending_.erase(pending_.begin(), firstNotDue);
    for (auto& load : due) {
        // Release has already finished such a state with an error. The check is made per load
        // because a callback earlier in this same pass may have released it.
        if (load.state->released) {
            continue;
        }
        try {
            std::shared_ptr<Object> asset = LoadNow(load.keyOrGuid);
            // A mismatch fails only this request: the asset is already cached by then and stays
            // available to callers that ask for the right type.
            if (load.test && !load.test(asset.get())) {
                throw AssetError("catalogue: the asset '" + load.keyOrGuid + "' is not a " + load.typeName);
            }
            load.state->asset = std::move(asset);
        } catch (...) {
            load.state->error = std::current_exception();
        }
        load.state->Finish();
    }
}

void AssetCatalogue::Release(AssetHandle& handle) {
    if (!handle.state_) {
        return;
    }
    if (const CatalogueEntry* entry = Find(handle.state_->key)) {
        cache_.erase(entry->guid);
    }
    // Moving the state out empties the handle, so releasing it again does nothing. The key had to
    // be read before this.
    std::shared_ptr<AssetLoadState> state = std::move(handle.state_);
    // The queue may still hold this state. The flag makes CompletePending skip it, so it is not
    // loaded and finished a second time.
    state->released = true;
    state->asset.reset();
    if (!state->done) {
        // Whoever waits on a load released before it finished hears of it, rather than waiting on.
        state->error = std::make_exception_ptr(AssetError("catalogue: the load of '" + state->key + "' was released before it finished"));
        state->Finish();
    }
}

std::string OrdinalText(std::size_t number) {
    // The last two digits are needed for the teens: 111 leaves 11 and becomes "111th", while 121
    // leaves 21, falls through to its last digit and becomes "121st".
    const std::size_t tens = number % 100;
    const std::size_t units = number % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : units == 1             ? "st"
                         : units == 2             ? "nd"
                         : units == 3             ? "rd"
                                                  : "th";
    return std::to_string(number) + suffix;
}

std::string LoadChainText(const std::vector<const CatalogueEntry*>& chain, std::string_view next) {
    constexpr std::size_t kHead = 3;
    constexpr std::size_t kTail = 2;
    std::string text;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        // Shortens only when at least two keys drop out, as the dots would save nothing for one.
        // Six keys are written in full; with seven, the index jumps from 3 to 5, leaving out the
        // fourth and fifth.
        if (chain.size() > kHead + kTail + 1 && i == kHead) {
            text += "... -> ";
            i = chain.size() - kTail;
        }
        text += chain[i]->key + " -> ";
    }
    return text.append(next);
}

}  // namespace engine
