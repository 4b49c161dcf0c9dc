#pragma once
// DataAsset: the base of configuration assets read from JSON files of the catalogue
// ({"type": "EnemyConfig", <field>: <value>, ...}). Register a subclass with
// ENGINE_REGISTER_DATA_ASSET and list its fields in Reflect.

#include "engine/scene/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    DataAsset() = default;
};

}  // namespace engine
