#pragma once
// AssetCatalogue: the game's assets by string key or GUID, listed in content/catalogue.json and
// content/catalogue/*.json (read in name order; keys and GUIDs are unique across all of them):
//   {"assets": [{"key": "Hero", "guid": "6f1e...", "type": "Template", "file": "templates/Hero.json"}]}
// The type names the loader: "Template" (an object tree), "Material", "Sprite", "AnimatorController",
// "AudioClip", "BehaviorTree", ... (registered by their modules), or the name of a registered data
// asset type (a JSON file of that type's fields). Keys "builtin:<Name>" name assets the engine
// makes itself (primitive meshes, shape sprites).
//
// LoadAssetAsync starts a load and returns a handle that is done in a later frame's update (the
// next one, in the tasks slot), never within the call nor in the frame that starts it, wherever
// in the frame it starts. A handle that is done answers OnCompleted and WaitAsync at once. A
// completion callback that throws is reported as an uncaught frame error; the other callbacks
// and loads of the pass go on. Loaded assets are cached by GUID, so loads of one asset give
// the same object; assets that a file refers to are loaded with it and kept alive by it. A file
// that does not parse, names an unknown type or field, has a value of the wrong kind, refers to
// something that does not resolve, or is missing fails its load with an AssetError naming the
// file, the place and the problem; nothing of a failed load stays registered. Loads nest: a file
// that refers to an asset loads it before it is done, whatever the types (a template naming a
// material or a tree, a tree naming a sub-tree, ...), and each nested load takes its share of the
// stack. A chain of more than kMaxLoadChain nested loads is refused as it loads, at the asset that
// would be one too many and before its file is read, with an AssetError naming that file, its
// place in the chain and the chain; so is an asset that its own references lead back to. Release
// drops the handle's asset and the catalogue's cached copy (objects already instantiated are
// unaffected).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeName.h"

namespace engine {

class AssetCatalogue;
class ReadContext;

struct CatalogueEntry {
    std::string key;
    std::string guid;
    std::string type;
    std::string file;  // relative to the content root
};

// What a loader made: the asset and the assets it refers to (kept alive with it).
struct LoadedAsset {
    std::shared_ptr<Object> asset;
    std::vector<std::shared_ptr<Object>> dependencies;
};

struct LoadRequest {
    const CatalogueEntry& entry;
    std::filesystem::path path;  // the entry's file under the content root
    std::string displayName;     // for messages: the file as listed
    AssetCatalogue& catalogue;
};

class AssetCatalogue final : public Facility {
public:
    using Loader = std::function<LoadedAsset(const LoadRequest& request)>;
    using TypeTest = bool (*)(const Object* asset);

    explicit AssetCatalogue(Engine& engine);
    ~AssetCatalogue() override;
    void Shutdown() override;

    static AssetCatalogue& Instance();

    // Reads the catalogue files under root (throws AssetError when one is broken, adding nothing);
    // entries added before stay.
    void LoadCatalogue(const std::filesystem::path& root);
    void SetContentRoot(const std::filesystem::path& root) { root_ = root; }
    const std::filesystem::path& ContentRoot() const noexcept { return root_; }
    // Adds an entry; a key or GUID already listed is an AssetError.
    void AddEntry(CatalogueEntry entry);
    const CatalogueEntry* Find(std::string_view keyOrGuid) const;
    // Every entry, in the order listed.
    std::vector<const CatalogueEntry*> Entries() const;

    // Starts a load; `test` (when given) checks the asset's type, failing the load otherwise.
    AssetHandle LoadAssetAsync(std::string_view keyOrGuid, TypeTest test = nullptr, std::string_view typeName = {});
    template <class T>
    AssetHandle LoadAssetAsync(std::string_view keyOrGuid) {
        return LoadAssetAsync(
            keyOrGuid, [](const Object* asset) { return dynamic_cast<const T*>(asset) != nullptr; }, SimpleTypeName<T>());
    }
    void Release(AssetHandle& handle);

    // Loads at once (used for assets that a file being read refers to); throws AssetError.
    std::shared_ptr<Object> LoadNow(std::string_view keyOrGuid);

    // The most loads that may nest one inside another. The shipped content nests two deep (a
    // template and its materials, a tree and its sub-trees). A chain of 128 files of a few levels
    // each takes under a megabyte of stack in the debug build and under a megabyte and a half in
    // the address-sanitizer build, of the main thread's eight.
    static constexpr std::size_t kMaxLoadChain = 128;
    // The entries being loaded right now, outermost first: each one's file refers to the next.
    const std::vector<const CatalogueEntry*>& LoadChain() const noexcept { return loading_; }

    // Loaders and built-ins are process-wide; modules register theirs at start-up. `makes` tells
    // the assets of the type, for an asset made in code: RegisterLoader<T> takes those of class T.
    static void RegisterLoader(std::string typeName, Loader loader, TypeTest makes = nullptr);
    template <class T>
    static void RegisterLoader(std::string typeName, Loader loader) {
        RegisterLoader(std::move(typeName), std::move(loader), [](const Object* asset) {
            return dynamic_cast<const T*>(asset) != nullptr;
        });
    }
    // A resolver answers "builtin:<Name>" keys it knows (null for the others).
    using BuiltinResolver = std::function<std::shared_ptr<Object>(std::string_view key)>;
    static void RegisterBuiltinResolver(BuiltinResolver resolver);
    // Puts an asset made in code under a new key (tests and generated content), listed with the
    // type kCodeType.
    void AddAsset(std::string key, std::shared_ptr<Object> asset);
    static constexpr std::string_view kCodeType = "Code";
    // The asset made in code under the entry; null for other entries and once it is released.
    const Object* CodeAsset(const CatalogueEntry& entry) const;
    // The catalogue type whose assets `asset` is one of, as a file of it would be listed: the
    // first loader type, in registration order, whose loader makes such assets, else the first
    // registered data asset type it is one of; empty when none. It is how a reference to an asset
    // made in code is checked against the type the reference wants.
    static std::string TypeOf(const Object& asset);

    int PendingLoads() const noexcept { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        std::shared_ptr<AssetLoadState> state;
        std::string keyOrGuid;
        TypeTest test;
        std::string typeName;
        int frame;  // the frame count when the load started; due in a later frame
    };

    void CompletePending();
    LoadedAsset LoadEntry(const CatalogueEntry& entry);

    Engine& engine_;
    HookId hook_ = 0;
    std::filesystem::path root_;
    std::vector<std::unique_ptr<CatalogueEntry>> entries_;
    std::unordered_map<std::string, const CatalogueEntry*> byKey_;
    std::unordered_map<std::string, const CatalogueEntry*> byGuid_;
    std::unordered_map<std::string, LoadedAsset> cache_;  // by GUID (or built-in key)
    std::vector<const CatalogueEntry*> loading_;          // see LoadChain
    std::vector<Pending> pending_;
};

// For messages about chains of nested loads: "129th", "2nd", "11th".
std::string OrdinalText(std::size_t number);
// The keys of `chain` and then `next`, joined by arrows; a long chain shows its first three and
// its last two: "A -> B -> C -> ... -> Y -> Z -> next".
std::string LoadChainText(const std::vector<const CatalogueEntry*>& chain, std::string_view next);

}  // namespace engine
