#pragma once
// Creating, destroying and looking up scene objects of the running Runtime.
//
// Destroy is deferred: the object is marked now (skipped by GameObject::Find
// and no longer updated, nor is anything below it; still usable until the end of the frame's destroy
// step) and freed in that step. With a delay it lives on normally until
// `delaySeconds` of game time have passed, then goes the same way. Destroying a destroyed
// or null object does nothing. See component.h for the OnDestroy order.

#include <vector>

#include "engine/core/game_object.h"

namespace engine {

// A new active object at the root of the current scene.
GameObject* CreateObject(std::string name);
void Destroy(GameObject* object, float delaySeconds = 0);
void Destroy(Component* component);  // removes one component, at frame end
void DestroyImmediate(GameObject* object);
// Keeps the object's whole tree across scene loads (applies to its root).
void DontDestroyOnLoad(GameObject* object);

// Every object of the current scene, then every survivor; pre-order.
void ForEachObject(const std::function<void(GameObject&)>& visit);

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (found == nullptr && o.activeInHierarchy() && !o.isDestroying()) found = o.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> found;
    ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy() || o.isDestroying()) return;
        for (T* c : o.GetComponents<T>()) found.push_back(c);
    });
    return found;
}

// While one lives, Awake of new components waits until the outermost scope
// ends (see component.h). Scene builders and templates open one themselves.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
