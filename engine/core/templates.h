#pragma once
// Templates: factories registered under a resource path ("Prefabs/GameLevelBtn"),
// instantiated into fresh object trees. Components hold a Template as a field
// the way a scene editor would hold a prefab reference.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace engine {

class GameObject;

// Builds one tree with CreateObject and returns its root.
using TemplateFactory = std::function<GameObject*()>;

struct Template {
    std::string path;
    TemplateFactory factory;
    explicit operator bool() const { return static_cast<bool>(factory); }
};

class Templates {
public:
    static void Register(std::string path, TemplateFactory factory);
    // An empty Template (and a log line) for an unknown path.
    static Template Get(std::string_view path);
    static bool Has(std::string_view path);
};

// Runs the factory inside a BuildScope. The new root goes to the scene root,
// or under `parent` keeping its local placement unless worldPositionStays.
// A template holding only a path uses the factory registered under it now;
// an empty or unknown template logs and returns nullptr.
GameObject* Instantiate(const Template& source, GameObject* parent = nullptr,
                        bool worldPositionStays = false);
// Same, then places the root at a world position.
GameObject* Instantiate(const Template& source, Vec3 worldPosition, GameObject* parent = nullptr);

}  // namespace engine
