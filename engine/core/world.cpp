/*
 * Owns the object trees and takes each component through Awake, OnEnable, Start, Update, OnDisable
 * and OnDestroy as its state allows. Register puts a component in the update list and the start
 * queue, which StartAndUpdate works through. Destruction is either queued for DestroyDue or done
 * at once by DestroyNow. Callbacks may create or destroy objects at nearly every step, so queues
 * hold handles, lists are walked by index, and a freed component leaves a null hole in the update
 * list until it is compacted.
 */
#include "engine/core/world.h"

#include <algorithm>

#include "base/log.h"
#include "engine/core/runtime.h"

namespace engine::detail {

namespace {
// Small slack so that summed float frame times reach their due times.
constexpr double kTimeSlack = 1e-6;

// Active in hierarchy and neither it nor an ancestor marked for destruction.
bool Updatable(const GameObject& object) {
    // Walks up to the root because marking an object sets the flag on that object alone, not on
    // its children.
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (!o->activeSelf() || o->isDestroying()) return false;
    }
    return true;
}

void StopCoroutinesOf(Component& component) { component.StopAllCoroutines(); }
}  // namespace

World::World() = default;

World::~World() { DestroyAll(); }

GameObject* World::Create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(ObjectKey{}, std::move(name));
    GameObject* raw = object.get();
    if (parent != nullptr) {
        raw->parent_ = parent;
        // The parent owns the child from here on; the returned pointer is only for use.
        parent->children_.push_back(std::move(object));
    } else {
        AttachRoot(std::move(object), false);
    }
    return raw;
}

// --- roots ------------------------------------------------------------------

std::vector<std::unique_ptr<GameObject>>& World::SiblingsOf(GameObject& object) {
    // The parent is tested first because survivor_ picks a list only for roots.
    if (object.parent_ != nullptr) return object.parent_->children_;
    return object.survivor_ ? survivorRoots_ : sceneRoots_;
}

// Passes ownership to the caller, or returns null if the object is not in its list. The parent
// link is cleared after the lookup, which depends on it.
std::unique_ptr<GameObject> World::Detach(GameObject& object) {
    auto& siblings = SiblingsOf(object);
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [&](const std::unique_ptr<GameObject>& o) { return o.get() == &object; });
    if (it == siblings.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return owned;
}

void World::AttachRoot(std::unique_ptr<GameObject> object, bool survivor) {
    object->parent_ = nullptr;
    object->survivor_ = survivor;
    (survivor ? survivorRoots_ : sceneRoots_).push_back(std::move(object));
}

void World::MakeSurvivor(GameObject* object) {
    if (object == nullptr) return;
    GameObject* top = object->root();
    if (top != object) base::DebugLog("DontDestroyOnLoad: " + object->name + " is not a root; keeping its root " + top->name);
    if (top->survivor_) return;
    // Detach must run before AttachRoot changes survivor_, since that flag tells it which list to
    // search.
    AttachRoot(Detach(*top), true);
}

// --- components -------------------------------------------------------------

void World::Register(Component* component) {
    component->serial_ = nextSerial_++;
    // The stored index lets FreeComponent clear the entry without a search.
    component->updateSlot_ = updateList_.size();
    updateList_.push_back(component);
    pendingStart_.emplace_back(component);
    // During a build, Awake waits for EndBuild, so it runs when the objects of the build are in
    // place.
    if (building()) {
        deferredAwake_.emplace_back(component);
    } else {
        AwakeIfReady(*component);
    }
}

void World::AwakeIfReady(Component& component) {
    if (component.awoken_ || component.destroying_ || !component.owner_->activeInHierarchy()) return;
    // Set before the call so that a nested activation cannot run Awake a second time.
    component.awoken_ = true;
    // Awake may destroy its own component; the handle tells whether it can still be touched.
    Ref<Component> alive(&component);
    component.Awake();
    if (alive) EnableIfReady(component);
}

void World::EnableIfReady(Component& component) {
    if (!component.awoken_ || !component.enabled_ || component.enabledCalled_ || component.destroying_) return;
    if (!component.owner_->activeInHierarchy()) return;
    // This flag pairs the two callbacks. It is set first, so a component that disables itself
    // inside OnEnable gets its OnDisable.
    component.enabledCalled_ = true;
    component.OnEnable();
}

void World::DisableIfEnabled(Component& component) {
    // A component that never received OnEnable gets no OnDisable either.
    if (!component.enabledCalled_) return;
    component.enabledCalled_ = false;
    component.OnDisable();
}

void World::OnEnabledChanged(Component& component) {
    if (component.enabled_) {
        EnableIfReady(component);
    } else {
        DisableIfEnabled(component);
    }
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
    // Components are visited by index and checked again through handles:
    // their callbacks may add components or objects, or destroy them.
    ObjectRef self(&object);
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (nowActive) {
            // Components added to an inactive object have not had Awake yet; the first activation
            // gives it to them.
            if (!c->awoken_ && building()) {
                deferredAwake_.emplace_back(c);
            } else if (!c->awoken_) {
                AwakeIfReady(*c);
            } else {
                EnableIfReady(*c);
            }
        } else {
            DisableIfEnabled(*c);
            StopCoroutinesOf(*c);
        }
        // If a callback destroyed this object, its component and child arrays are gone.
        if (!self) return;
    }
    for (size_t i = 0; i < object.children_.size(); ++i) {
        GameObject* child = object.children_[i].get();
        // A child switched off by itself was inactive before and stays so, and its subtree needs
        // no calls.
        if (child->activeSelf_) OnActiveChanged(*child, nowActive);
        if (!self) return;
    }
}

void World::EndBuild() {
    // Builds nest, and only the outermost end releases the waiting Awake calls.
    if (--buildDepth_ > 0) return;
    while (!deferredAwake_.empty()) {
        std::vector<Ref<Component>> batch;
        // Swapped out first because Awake can defer more components while the batch is being
        // walked; the outer loop picks those up.
        batch.swap(deferredAwake_);
        for (const auto& ref : batch) {
            if (Component* c = ref.Get()) AwakeIfReady(*c);
        }
    }
}

void World::StartAndUpdate() {
    std::vector<Ref<Component>> waiting;
    std::vector<Ref<Component>> batch;
    // The start queue is emptied first, and every Start of this batch runs before the first Update
    // of the frame.
    batch.swap(pendingStart_);
    for (const auto& ref : batch) {
        Component* c = ref.Get();
        if (c == nullptr || c->destroying_) continue;
        if (!c->awoken_ || !c->enabled_ || !Updatable(*c->owner_)) {
            waiting.push_back(ref);  // starts once it is enabled and active
            continue;
        }
        c->started_ = true;
        c->Start();
    }
    // Components added during Start wait in pendingStart_ for the next frame.
    pendingStart_.insert(pendingStart_.begin(), waiting.begin(), waiting.end());

    const size_t count = updateList_.size();  // added during Update: next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = updateList_[i];
        // Checked at the moment of the call, so a component disabled or freed by an earlier Update
        // in this pass is skipped.
        if (c == nullptr || !c->started_ || !c->enabled_ || c->destroying_) continue;
        if (!Updatable(*c->owner_)) continue;
        c->Update();
    }
}

void World::CompactUpdateList() {
    if (!updateListHasHoles_) return;
    size_t out = 0;
    for (Component* c : updateList_) {
        if (c == nullptr) continue;
        // Entries slide down in order and their slots must follow. With A, null, B, the slot of B
        // goes from 2 to 1.
        c->updateSlot_ = out;
        updateList_[out++] = c;
    }
    updateList_.resize(out);
    updateListHasHoles_ = false;
}

// --- destruction ------------------------------------------------------------

void World::MarkForDestroy(GameObject* object, double dueGameTime) {
    if (object == nullptr || object->dying_) return;
    // A delayed object is not flagged yet, so it keeps updating until its time comes.
    if (dueGameTime > 0) {
        delayed_.push_back({ObjectRef(object), dueGameTime});
        return;
    }
    if (object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void World::MarkComponentForDestroy(Component* component) {
    // The flag is set only in DestroyDue, so two requests make two entries; the second finds an
    // empty handle and is skipped.
    if (component == nullptr || component->destroying_) return;
    componentDestroyQueue_.emplace_back(component);
}

void World::CallDestroy(GameObject& object) {
    // Set before any callback, so a DestroyNow on this object from inside OnDestroy returns at
    // once.
    object.dying_ = true;
    object.destroying_ = true;
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component* c = object.components_[i].get();
        if (c->destroying_) continue;
        c->destroying_ = true;
        DisableIfEnabled(*c);
        // OnDestroy goes only to components that had Awake, and parents get it before their
        // children.
        if (c->awoken_) c->OnDestroy();
        StopCoroutinesOf(*c);
    }
    for (size_t i = 0; i < object.children_.size(); ++i) CallDestroy(*object.children_[i]);
}

void World::FreeComponent(Component& component) {
    HandleTable::Instance().Remove(component.id_);
    if (component.updateSlot_ < updateList_.size() && updateList_[component.updateSlot_] == &component) {
        // Nulled rather than erased, because StartAndUpdate may be walking this list by index.
        updateList_[component.updateSlot_] = nullptr;
        updateListHasHoles_ = true;
    }
}

void World::FreeTree(GameObject& object) {
    for (auto& c : object.components_) FreeComponent(*c);
    for (auto& child : object.children_) FreeTree(*child);
    HandleTable::Instance().Remove(object.id_);
}

void World::DestroyNow(GameObject* object) {
    if (object == nullptr || object->dying_) return;
    // Every OnDestroy of the tree runs while the whole tree still exists;
    // only then are handles cut and memory freed.
    CallDestroy(*object);
    // Detached only after the callbacks, which can still reach the object through its parent.
    std::unique_ptr<GameObject> owned = Detach(*object);
    FreeTree(*object);
    owned.reset();
}

void World::DestroyDue(double gameTime) {
    for (size_t i = 0; i < delayed_.size();) {
        // With a due time of 1.0, a summed clock of 0.9999995 already counts.
        if (delayed_[i].due <= gameTime + kTimeSlack) {
            if (GameObject* o = delayed_[i].object.Get()) MarkForDestroy(o, 0);
            // The next entry moves into this index, so i stays put.
            delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy can mark more objects or components; they go in this same call. Single components
    // are handled before whole objects.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(componentDestroyQueue_);
        for (const auto& ref : components) {
            Component* c = ref.Get();
            if (c == nullptr || c->destroying_) continue;
            c->destroying_ = true;
            DisableIfEnabled(*c);
            if (c->awoken_) c->OnDestroy();
            StopCoroutinesOf(*c);
            GameObject* owner = c->owner_;
            // Must precede the erase below, which deletes the component whose id and slot are read
            // here.
            FreeComponent(*c);
            auto& list = owner->components_;
            list.erase(std::find_if(list.begin(), list.end(),
                                    [&](const std::unique_ptr<Component>& p) { return p.get() == c; }));
        }
        std::vector<ObjectRef> objects;
        objects.swap(destroyQueue_);
        for (const auto& ref : objects) DestroyNow(ref.Get());
    }
    CompactUpdateList();
}

void World::DestroyScene() {
    // OnDestroy may create new root objects; they belong to the dying scene
    // too, so a few passes clear them (a bounded number, never a hang).
    for (int pass = 0; pass < 8 && !sceneRoots_.empty(); ++pass) {
        std::vector<ObjectRef> roots;
        // Handles are collected first because DestroyNow removes entries from this list. A root
        // destroyed by another's callback then reads as null and is ignored.
        for (auto& r : sceneRoots_) roots.emplace_back(r.get());
        for (const auto& ref : roots) DestroyNow(ref.Get());
    }
    CompactUpdateList();
}

void World::DestroyAll() {
    // Scene objects go before survivors, so their OnDestroy can still use surviving objects.
    DestroyScene();
    for (int pass = 0; pass < 8 && !survivorRoots_.empty(); ++pass) {
        std::vector<ObjectRef> roots;
        for (auto& r : survivorRoots_) roots.emplace_back(r.get());
        for (const auto& ref : roots) DestroyNow(ref.Get());
    }
    sceneRoots_.clear();
    survivorRoots_.clear();
    delayed_.clear();
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
    pendingStart_.clear();
    deferredAwake_.clear();
    CompactUpdateList();
}

}  // namespace engine::detail
