#pragma once
// Scene: a set of root objects that are loaded and unloaded together. The scene manager owns the
// scenes; a scene owns its root objects.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const noexcept { return name_; }
    bool IsLoaded() const noexcept { return loaded_; }
    const std::vector<std::unique_ptr<SceneObject>>& RootObjects() const noexcept { return roots_; }
    // The first root object with this name, or null.
    SceneObject* FindRoot(std::string_view name) const;

private:
    friend class SceneManager;
    friend class SceneObject;
    friend class Transform;
    friend class Instantiator;

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
