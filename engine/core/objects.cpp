/*
 * Forwards object creation, destruction and traversal to the world of the current Runtime, so
 * callers need no world pointer. Runtime::Current() aborts when there is none, even for calls that
 * would change nothing in the world. Delays are turned into due times on the game clock here.
 */
#include "engine/core/objects.h"

#include "engine/core/runtime.h"

namespace engine {

namespace {
void VisitTree(GameObject& object, const std::function<void(GameObject&)>& visit) {
    visit(object);
    // The child count is read again on each pass, so a visitor that adds or removes children
    // changes what is walked.
    for (size_t i = 0; i < object.childCount(); ++i) VisitTree(*object.GetChild(i), visit);
}
}  // namespace

GameObject* CreateObject(std::string name) { return Runtime::Current().world().Create(std::move(name)); }

void Destroy(GameObject* object, float delaySeconds) {
    if (object == nullptr) return;
    Runtime& rt = Runtime::Current();
    // A delay of 1.5 at game time 12 gives 13.5; zero or a negative delay gives 0. The wait
    // follows timeScale, not real time.
    const double due = delaySeconds > 0 ? rt.clock().time + delaySeconds : 0;
    rt.world().MarkForDestroy(object, due);
}

void Destroy(Component* component) { Runtime::Current().world().MarkComponentForDestroy(component); }

void DestroyImmediate(GameObject* object) { Runtime::Current().world().DestroyNow(object); }

void DontDestroyOnLoad(GameObject* object) { Runtime::Current().world().MakeSurvivor(object); }

void ForEachObject(const std::function<void(GameObject&)>& visit) {
    detail::World& world = Runtime::Current().world();
    for (auto* roots : {&world.sceneRoots(), &world.survivorRoots()}) {
        for (size_t i = 0; i < roots->size(); ++i) VisitTree(*(*roots)[i], visit);
    }
}

BuildScope::BuildScope() { Runtime::Current().world().BeginBuild(); }
BuildScope::~BuildScope() { Runtime::Current().world().EndBuild(); }

}  // namespace engine
