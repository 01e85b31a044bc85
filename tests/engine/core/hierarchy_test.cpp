// Scene tree: lookups by name and path, parenting, sibling order, transforms,
// handles and delayed destruction.

#include <gtest/gtest.h>

#include "tests/engine/core/recorder.h"

using engine::CreateObject;
using engine::GameObject;
using engine::Runtime;
using engine::Vec3;
using enginetest::kFrame;

namespace {

// Compares by component with a tolerance of 1e-4, since rotation and division by a scale leave
// small rounding errors.
void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Content
//   Map1 (inactive)
//     LevelBtns
//   Map2
//     LevelBtns
GameObject* BuildContent() {
    // Children keep the order in which they are attached, so the tests reach Map1 as GetChild(0)
    // and Map2 as GetChild(1). Both hold a child of the same name, which makes a lookup by bare
    // name ambiguous.
    GameObject* content = CreateObject("Content");
    for (const char* map : {"Map1", "Map2"}) {
        GameObject* m = CreateObject(map);
        m->SetParent(content);
        CreateObject("LevelBtns")->SetParent(m);
    }
    // Map1 is switched off after its child is attached. LevelBtns itself stays active, but counts
    // as inactive through its parent.
    content->FindChild("Map1")->SetActive(false);
    return content;
}

}  // namespace

TEST(Hierarchy, FindByNameAndPath) {
    Runtime rt;
    GameObject* content = BuildContent();
    GameObject* survivor = CreateObject("GameDataObject");
    engine::DontDestroyOnLoad(survivor);
    GameObject* inner = CreateObject("Inner");
    inner->SetParent(survivor);

    // One lookup and the object it should give; null means that nothing may be found.
    struct Case {
        const char* query;
        GameObject* expected;
    };
    const Case cases[] = {
        {"Content", content},
        {"GameDataObject", survivor},      // survivors are searched too
        {"Inner", inner},
        {"Map2", content->GetChild(1)},
        {"LevelBtns", content->GetChild(1)->GetChild(0)},  // the inactive Map1 copy is skipped
        {"Content/Map2/LevelBtns", content->GetChild(1)->GetChild(0)},
        {"Content/Map1/LevelBtns", nullptr},  // path to an inactive object
        {"GameDataObject/Inner", inner},
        {"Missing", nullptr},
        {"Content/Missing", nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(GameObject::Find(c.query), c.expected) << c.query;

    // Child paths below an object also reach inactive children.
    EXPECT_EQ(content->FindChild("Map1/LevelBtns"), content->GetChild(0)->GetChild(0));
    EXPECT_EQ(content->FindChild("Map1/Nope"), nullptr);

    // No frame runs between this call and the lookup, so the mark alone must hide the object.
    engine::Destroy(survivor);
    EXPECT_EQ(GameObject::Find("GameDataObject"), nullptr) << "marked objects are not found";
}

TEST(Hierarchy, SceneObjectsAreFoundBeforeSurvivorsOfTheSameName) {
    Runtime rt;
    // The survivor is created first, so a search in plain creation order would return it instead
    // of the scene object.
    GameObject* kept = CreateObject("NetClient");
    engine::DontDestroyOnLoad(kept);
    GameObject* local = CreateObject("NetClient");
    EXPECT_EQ(GameObject::Find("NetClient"), local);
    // Once the scene object is marked, the same name falls through to the survivor without waiting
    // for a frame.
    engine::Destroy(local);
    EXPECT_EQ(GameObject::Find("NetClient"), kept);
}

TEST(Hierarchy, SetParentKeepsWorldOrLocalPlacement) {
    Runtime rt;
    GameObject* parent = CreateObject("Parent");
    parent->localPosition = {10, 5, 0};
    parent->localScale = {2, 2, 1};
    GameObject* child = CreateObject("Child");
    child->localPosition = {4, 3, 0};
    child->localScale = {1, 1, 1};

    // Keeping the world placement means solving for the local one: (4 - 10) / 2 = -3 and (3 - 5) /
    // 2 = -1, with scale 1 / 2 = 0.5.
    child->SetParent(parent, true);
    ExpectNear(child->position(), {4, 3, 0}, "world kept");
    ExpectNear(child->localPosition, {-3, -1, 0}, "local recomputed");
    ExpectNear(child->localScale, {0.5f, 0.5f, 1}, "scale recomputed");

    // With false the local values are left alone, so at the root they become the world values. The
    // scale stays 0.5, which the last check of this sequence relies on.
    child->SetParent(nullptr, false);
    ExpectNear(child->position(), {-3, -1, 0}, "local kept at the root");

    child->localPosition = {1, 1, 0};
    // The local values are now read through the parent: 10 + 2 * 1 = 12 and 5 + 2 * 1 = 7. The
    // scale is 2 * 0.5 = 1.
    child->SetParent(parent, false);
    ExpectNear(child->position(), {12, 7, 0}, "local kept under the parent");
    ExpectNear(child->lossyScale(), {1, 1, 1}, "lossy scale");

    {
        base::ScopedLogCapture logs;
        // The child already sits under this parent, so the call would close a loop in the tree. It
        // is refused with a log line and the parent stays at the root.
        parent->SetParent(child);
        EXPECT_EQ(parent->parent(), nullptr);
        EXPECT_TRUE(logs.Contains("SetParent"));
    }
}

TEST(Hierarchy, TransformComposition) {
    Runtime rt;
    GameObject* root = CreateObject("Root");
    GameObject* mid = CreateObject("Mid");
    GameObject* leaf = CreateObject("Leaf");
    mid->SetParent(root);
    leaf->SetParent(mid);
    // Inputs for a chain of three objects. The middle one keeps its default scale and rotation, so
    // the leaf's position is the root position plus the rotated, scaled sum of midPos and leafPos.
    struct Case {
        Vec3 rootPos, rootScale;
        float rootRot;
        Vec3 midPos, leafPos;
        Vec3 expected;
    };
    // In the second case 1 + 2 * (1 + 1) = 5 and 1 + 3 * (1 + 1) = 7. In the last, the sum (1, 1)
    // is scaled to (2, 2), turned by 180 degrees to (-2, -2) and moved by (2, 0) to (0, -2).
    const Case cases[] = {
        {{0, 0, 0}, {1, 1, 1}, 0, {1, 2, 0}, {3, 4, 0}, {4, 6, 0}},
        {{1, 1, 0}, {2, 3, 1}, 0, {1, 1, 0}, {1, 1, 0}, {5, 7, 0}},
        {{0, 0, 0}, {1, 1, 1}, 90, {1, 0, 0}, {1, 0, 0}, {0, 2, 0}},
        {{2, 0, 0}, {2, 2, 1}, 180, {1, 0, 0}, {0, 1, 0}, {-0, -2, 0}},
    };
    for (const Case& c : cases) {
        root->localPosition = c.rootPos;
        root->localScale = c.rootScale;
        root->localRotation = c.rootRot;
        mid->localPosition = c.midPos;
        leaf->localPosition = c.leafPos;
        ExpectNear(leaf->position(), c.expected, "position");
        // Setting the world position back gives the same local position.
        leaf->SetPosition(c.expected);
        // The way back undoes the steps in reverse. In the last case (0, -2) less (2, 0) is (-2,
        // -2), turned back (2, 2), halved (1, 1), and less midPos (0, 1).
        ExpectNear(leaf->localPosition, c.leafPos, "round trip");
    }
}

TEST(Hierarchy, SiblingOrder) {
    Runtime rt;
    GameObject* parent = CreateObject("P");
    for (const char* n : {"a", "b", "c", "d"}) CreateObject(n)->SetParent(parent);
    // Joins the one-letter names, so the whole order can be compared as a short string.
    auto order = [&] {
        std::string s;
        for (size_t i = 0; i < parent->childCount(); ++i) s += parent->GetChild(i)->name;
        return s;
    };
    struct Case {
        const char* child;
        int index;  // -1: SetAsLastSibling
        const char* expected;
    };
    // The cases build on each other, starting from "abcd". An index counts positions after the
    // child is taken out: moving b to 2 in "dbca" leaves "dca" and gives "dcba". An index past the
    // end, such as 99, puts the child last.
    const Case cases[] = {
        {"a", -1, "bcda"}, {"d", 0, "dbca"}, {"b", 2, "dcba"}, {"c", 99, "dbac"}, {"c", -5 + 5, "cdba"},
    };
    for (const Case& c : cases) {
        GameObject* child = parent->FindChild(c.child);
        // Here -1 is a marker of the table and is not passed on as an index.
        if (c.index == -1) {
            child->SetAsLastSibling();
        } else {
            child->SetSiblingIndex(c.index);
        }
        EXPECT_EQ(order(), c.expected) << c.child << " -> " << c.index;
    }
    EXPECT_EQ(parent->FindChild("b")->GetSiblingIndex(), 2);
}

TEST(Hierarchy, HandlesGoStaleAndStayStaleWhenSlotsAreReused) {
    Runtime rt;
    GameObject* obj = CreateObject("Obj");
    auto* comp = obj->AddComponent<engine::Animator>();
    engine::ObjectRef objRef(obj);
    engine::Ref<engine::Animator> compRef(comp);
    EXPECT_EQ(objRef.Get(), obj);
    EXPECT_EQ(compRef.Get(), comp);
    EXPECT_FALSE(engine::ObjectRef().Get());
    EXPECT_TRUE(engine::ObjectRef().empty());

    // Takes effect at once, so both handles can be checked without running a frame.
    engine::DestroyImmediate(obj);
    EXPECT_EQ(objRef.Get(), nullptr);
    EXPECT_EQ(compRef.Get(), nullptr);
    // Tells a stale handle from one that was never set: both give null, but just the unset one is
    // empty.
    EXPECT_FALSE(objRef.empty());
    // New objects and components may take over the freed slots. The old handles must still give
    // null and not resolve to the newcomers.
    for (int i = 0; i < 8; ++i) CreateObject("Reuse")->AddComponent<engine::Animator>();
    EXPECT_EQ(objRef.Get(), nullptr);
    EXPECT_EQ(compRef.Get(), nullptr);
}

TEST(Hierarchy, DelayedDestroyUsesGameTime) {
    Runtime rt;
    GameObject* explosion = CreateObject("Explosion");
    engine::ObjectRef ref(explosion);
    engine::Destroy(explosion, 0.5f);
    EXPECT_EQ(GameObject::Find("Explosion"), explosion) << "a delayed destroy leaves it alive";
    // Four frames make 0.4 s, which is short of the delay; the fifth reaches 0.5 s.
    rt.Step(4, 0.1f);
    EXPECT_TRUE(ref);
    rt.Frame(0.1f);
    EXPECT_FALSE(ref) << "gone in the frame where 0.5 s have passed";

    GameObject* slow = CreateObject("Slow");
    engine::ObjectRef slowRef(slow);
    engine::Destroy(slow, 0.5f);
    // The scale changes after the delay was requested and still counts. A frame now adds 0.05 s,
    // so nine give 0.45 s and the tenth reaches 0.5 s.
    engine::Time::SetTimeScale(0.5f);
    rt.Step(9, 0.1f);
    EXPECT_TRUE(slowRef) << "half speed: 0.45 s of game time";
    rt.Frame(0.1f);
    EXPECT_FALSE(slowRef);
}

TEST(Hierarchy, GetComponentVariants) {
    struct Tag : engine::Component {};
    struct Other : engine::Component {};
    Runtime rt;
    GameObject* root = CreateObject("Root");
    GameObject* hidden = CreateObject("Hidden");
    GameObject* shown = CreateObject("Shown");
    hidden->SetParent(root);
    shown->SetParent(root);
    // The inactive child comes first under the root, so a search that failed to skip it would
    // return its tag.
    hidden->SetActive(false);
    Tag* hiddenTag = hidden->AddComponent<Tag>();
    Tag* shownTag = shown->AddComponent<Tag>();
    Tag* shownTag2 = shown->AddComponent<Tag>();
    root->AddComponent<Other>();

    // GetComponent looks at the object itself and not at its children, which do carry the tag.
    EXPECT_EQ(root->GetComponent<Tag>(), nullptr);
    EXPECT_NE(root->GetComponent<Other>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(), shownTag);
    EXPECT_EQ(root->GetComponentInChildren<Tag>(true), hiddenTag);
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(), (std::vector<Tag*>{shownTag, shownTag2}));
    // Passing true adds the tag on the inactive child to the two on the shown one.
    EXPECT_EQ(root->GetComponentsInChildren<Tag>(true).size(), 3u);
    EXPECT_EQ(shown->GetComponents<Tag>(), (std::vector<Tag*>{shownTag, shownTag2}));
    // The shown object has no such component itself, so the search has to climb to the root.
    EXPECT_NE(shown->GetComponentInParent<Other>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Tag>(), shownTag);
    EXPECT_EQ(engine::FindObjectsOfType<Tag>().size(), 2u);
}
