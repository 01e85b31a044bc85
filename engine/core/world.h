/*
 * Declares the owner of all objects in a world: roots sit in two lists, children belong to their
 * parents, and the queues refer to them through handles. In a frame StartAndUpdate comes before
 * DestroyDue, so an object marked without delay during Update is gone later in that frame.
 */
#pragma once
// The object world of one Runtime (internal to core): scene roots, survivors,
// the update list, deferred Awake/Start and the destroy queue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"

namespace engine::detail {

class World {
public:
    World();
    ~World();

    GameObject* Create(std::string name, GameObject* parent = nullptr);
    // The time is an absolute game time, not a delay. Zero or less queues the object for the next
    // DestroyDue.
    void MarkForDestroy(GameObject* object, double dueGameTime);
    void MarkComponentForDestroy(Component* component);
    void DestroyNow(GameObject* object);
    void DestroyDue(double gameTime);  // frame step 5
    void DestroyScene();               // every non-survivor root
    void DestroyAll();
    void MakeSurvivor(GameObject* object);

    // Components
    void Register(Component* component);  // from GameObject::AttachComponent
    void StartAndUpdate();                // frame step 3
    void OnActiveChanged(GameObject& object, bool nowActiveInHierarchy);
    void OnEnabledChanged(Component& component);

    // Builds
    void BeginBuild() { ++buildDepth_; }
    // Must match an earlier BeginBuild, or Awake calls stay held back.
    void EndBuild();
    bool building() const { return buildDepth_ > 0; }

    // Roots
    std::vector<std::unique_ptr<GameObject>>& sceneRoots() { return sceneRoots_; }
    std::vector<std::unique_ptr<GameObject>>& survivorRoots() { return survivorRoots_; }
    std::vector<std::unique_ptr<GameObject>>& SiblingsOf(GameObject& object);
    // The caller must keep the result, or the object is freed.
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void AttachRoot(std::unique_ptr<GameObject> object, bool survivor);

private:
    void AwakeIfReady(Component& component);
    void EnableIfReady(Component& component);
    void DisableIfEnabled(Component& component);
    void CallDestroy(GameObject& object);
    void FreeTree(GameObject& object);
    void FreeComponent(Component& component);
    void CompactUpdateList();

    std::vector<std::unique_ptr<GameObject>> sceneRoots_;
    std::vector<std::unique_ptr<GameObject>> survivorRoots_;
    // Does not own its entries; each component stores its own index here.
    std::vector<Component*> updateList_;     // creation order; null = removed
    bool updateListHasHoles_ = false;
    // Components that are inactive or disabled stay here across frames until they can start.
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> deferredAwake_;
    int buildDepth_ = 0;
    struct Delayed {
        ObjectRef object;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<ObjectRef> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    uint64_t nextSerial_ = 1;
};

}  // namespace engine::detail
