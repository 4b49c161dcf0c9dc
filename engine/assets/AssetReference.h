#pragma once
// AssetReference: a reference to an asset of the catalogue by GUID, held by configuration assets.
// Only its GUID string matters when loading: the catalogue accepts it as a key. In files it is
// written {"guid": "..."} or, for authors, {"key": "..."} which is turned into that key's GUID.

#include <string>

#include "engine/core/TypeName.h"

namespace engine {

class AssetReference {
public:
    AssetReference() = default;
    explicit AssetReference(std::string guid) : guid_(std::move(guid)) {}

    const std::string& AssetGUID() const noexcept { return guid_; }
    // The key the catalogue loads it by.
    const std::string& RuntimeKey() const noexcept { return guid_; }
    bool RuntimeKeyIsValid() const noexcept { return !guid_.empty(); }

    friend bool operator==(const AssetReference&, const AssetReference&) = default;

private:
    std::string guid_;
};

// A reference that names the type of its asset.
template <class T>
class AssetReferenceT : public AssetReference {
public:
    using AssetType = T;
    using AssetReference::AssetReference;
};

}  // namespace engine
