/*
 * Stores factories by path in the current Runtime and runs them to build object trees. Get copies
 * the factory, so a Template keeps the one it got even if the path is registered again, while a
 * Template with only a path is resolved on each Instantiate.
 */
#include "engine/core/templates.h"

#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/runtime.h"

namespace engine {

void Templates::Register(std::string path, TemplateFactory factory) {
    Runtime::Current().templates()[std::move(path)] = std::move(factory);
}

Template Templates::Get(std::string_view path) {
    const auto& all = Runtime::Current().templates();
    auto it = all.find(path);
    if (it == all.end()) {
        base::DebugLog("Templates: no template " + std::string(path));
        return Template{std::string(path), nullptr};
    }
    return Template{it->first, it->second};
}

bool Templates::Has(std::string_view path) {
    const auto& all = Runtime::Current().templates();
    return all.find(path) != all.end();
}

GameObject* Instantiate(const Template& source, GameObject* parent, bool worldPositionStays) {
    // A field wired with a path only (registered later) is looked up now.
    TemplateFactory factory = source.factory;
    // Has is asked first, so an unknown path logs once, below, and not in Get as well.
    if (!factory && !source.path.empty() && Templates::Has(source.path)) factory = Templates::Get(source.path).factory;
    if (!factory) {
        base::DebugLog("Instantiate: empty template " + source.path);
        return nullptr;
    }
    // Opened before the factory and held until return, so the root has its parent before Awake
    // runs on the new components.
    BuildScope build;
    GameObject* root = factory();
    if (root == nullptr) {
        base::DebugLog("Instantiate: template " + source.path + " built nothing");
        return nullptr;
    }
    if (parent != nullptr) root->SetParent(parent, worldPositionStays);
    return root;
}

GameObject* Instantiate(const Template& source, Vec3 worldPosition, GameObject* parent) {
    // The inner Instantiate closes its own scope on return; this outer one keeps Awake waiting
    // until the position is set.
    BuildScope build;  // Awake sees the final placement
    GameObject* root = Instantiate(source, parent, false);
    if (root != nullptr) root->SetPosition(worldPosition);
    return root;
}

}  // namespace engine
