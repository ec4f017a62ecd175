// World poses are kept between reads: after every kind of change, a kept value must equal,
// bit for bit, what a freshly built copy of the same chain computes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Scene;
using engine::Vec3;

// Compares with == on each part, without any tolerance. Zero and negative zero count as equal, and
// a NaN makes the result false.
bool same_bits(Quat a, Quat b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Builds the chain root..object again in a new scene from local values only.
struct FreshCopy {
    // A scene of its own, so the copies share no kept values with the original chain and do not
    // disturb its scene.
    Scene scene;
    GameObject* leaf = nullptr;
    bool exact = true;  // every local value copied bit for bit

    explicit FreshCopy(const GameObject& object) {
        std::vector<const GameObject*> chain;
        // Walks from the object up to its root and inserts at the front, so the loop below meets
        // parents before their children.
        for (const GameObject* o = &object; o; o = o->parent()) chain.insert(chain.begin(), o);
        for (const GameObject* o : chain) {
            // The previous leaf is passed as parent before the result replaces it. The first
            // object gets null and becomes the root, and after the loop leaf is the copy of the
            // object asked for.
            leaf = &scene.create_object(o->name(), leaf);
            leaf->transform().set_local_position(o->transform().local_position());
            // Whichever setter gave the original its rotation gives the copy the same bits.
            const Quat q = o->transform().local_rotation();
            // The Euler angles are tried first, and the quaternion is set directly only if they do
            // not reproduce the same bits.
            leaf->transform().set_local_euler_angles(o->transform().local_euler_angles());
            if (!same_bits(leaf->transform().local_rotation(), q)) leaf->transform().set_local_rotation(q);
            // Stays false once any link of the chain differs, since a bitwise comparison of world
            // values would then mean nothing.
            exact = exact && same_bits(leaf->transform().local_rotation(), q);
            leaf->transform().set_local_scale(o->transform().local_scale());
        }
    }
};

void expect_same_bits(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
    EXPECT_EQ(a.z, b.z) << what;
}

void expect_fresh(const GameObject& o, const std::string& step) {
    // Building the copy reads only local values of the original, so the world reads below are the
    // first that this check makes on it.
    const FreshCopy copy(o);
    // Returns from this helper only; the calling test goes on with its next object.
    ASSERT_TRUE(copy.exact) << step << ", " << o.name() << ": the copy's rotation differs";
    const engine::Transform& kept = o.transform();
    const engine::Transform& fresh = copy.leaf->transform();
    const std::string what = step + ", " + o.name();
    expect_same_bits(kept.position(), fresh.position(), what + " position");
    EXPECT_TRUE(same_bits(kept.rotation(), fresh.rotation())) << what << " rotation";
    expect_same_bits(kept.lossy_scale(), fresh.lossy_scale(), what + " scale");
}

struct Rig {
    Scene scene;
    // Each object is created with the one above it as parent, so the declaration order of these
    // members matters.
    GameObject& root = scene.create_object("root");
    GameObject& mid = scene.create_object("mid", &root);
    GameObject& leaf = scene.create_object("leaf", &mid);
    GameObject& other = scene.create_object("other");

    enum Name { kRoot, kMid, kLeaf, kOther };
    // The array must list the objects in the order of the enum, because the enum value is used as
    // the index.
    GameObject& at(Name n) { return *std::array<GameObject*, 4>{&root, &mid, &leaf, &other}[n]; }

    Rig() {
        root.transform().set_local_position({1.1f, -2.3f, 0.0f});
        root.transform().set_local_euler_angles({0.0f, 0.0f, 33.0f});
        mid.transform().set_local_position({0.7f, 0.3f, 0.0f});
        mid.transform().set_local_scale({1.5f, 1.5f, 1.0f});
        leaf.transform().set_local_position({0.1f, 0.9f, -0.2f});
        other.transform().set_local_position({-4.0f, 7.0f, 0.0f});
        other.transform().set_local_euler_angles({0.0f, 180.0f, 10.0f});
    }
};

// Each step changes something and then reads only the objects it names, so the next step
// meets caches that are partly fresh (a child read, its parent not) or untouched.
struct Step {
    const char* name;
    std::function<void(Rig&)> change;
    // Checked by the first test and merely read by the second. An empty list leaves the change
    // pending for the next step.
    std::vector<Rig::Name> read;
};

// The steps run in order on one rig and build on each other. For example, the leaf has to move
// from mid to other before mid can go under the leaf, or the hierarchy would form a loop.
std::vector<Step> cache_steps() {
    return {
        {"first read of the leaf", [](Rig&) {}, {Rig::kLeaf}},
        {"root moved",
         [](Rig& r) {
             r.root.transform().set_local_position({3.3f, 0.1f, 0.0f});
         },
         {Rig::kLeaf}},
        {"root moved twice, unread between",
         [](Rig& r) {
             r.root.transform().translate({0.01f, 0.02f, 0.0f});
             // The second move meets a chain that is already out of date, and the leaf read
             // afterwards must include both.
             r.root.transform().translate({0.03f, -0.05f, 0.0f});
         },
         {Rig::kLeaf}},
        {"mid read, then root turned",
         [](Rig& r) {
             (void)r.mid.transform().position();
             // Only mid was read just before, so the turn has to reach both an object with a value
             // just read and the leaf below it.
             r.root.transform().rotate({0.0f, 0.0f, 17.0f});
         },
         {Rig::kMid, Rig::kLeaf}},
        {"mid scaled",
         [](Rig& r) {
             // The scale differs per axis and sits between a turned root and the leaf, so the
             // leaf's position, rotation and scale are all checked below it.
             r.mid.transform().set_local_scale({0.5f, 2.0f, 1.0f});
         },
         {Rig::kLeaf}},
        {"mid moved, nothing read",
         [](Rig& r) {
             r.mid.transform().translate({0.2f, 0.0f, 0.0f});
         },
         {}},
        {"only the leaf's position read, then mid moved again",
         [](Rig& r) {
             (void)r.leaf.transform().position();
             // Just the leaf's position was read before this move, so its rotation and scale may
             // be in another state than its position when all three are compared.
             r.mid.transform().set_local_position({0.9f, 0.4f, 0.0f});
         },
         {Rig::kLeaf}},
        {"leaf set in world space",
         [](Rig& r) {
             r.leaf.transform().set_position({5.0f, 5.0f, 0.0f});
         },
         {Rig::kLeaf}},
        {"leaf moved under other, keeping world", [](Rig& r) { r.leaf.set_parent(&r.other); }, {Rig::kLeaf}},
        {"other turned with the leaf under it",
         [](Rig& r) {
             // The leaf has hung under other since the step before, so it must follow this parent
             // and no longer mid.
             r.other.transform().look_at_2d({1.0f, 2.0f, 0.0f});
         },
         {Rig::kLeaf}},
        {"mid moved under the leaf, keeping local",
         [](Rig& r) { r.mid.set_parent(&r.leaf, false); },
         {Rig::kMid}},
        {"root turned after its child left",
         [](Rig& r) {
             // Mid now hangs under the leaf, which hangs under other. Root therefore has no
             // children left, and its turn must not show in mid.
             r.root.transform().set_rotation(Quat::from_euler({0, 0, 90}));
         },
         {Rig::kRoot, Rig::kMid}},
        {"leaf detached", [](Rig& r) { r.leaf.set_parent(nullptr); }, {Rig::kLeaf, Rig::kMid}},
        {"leaf given a world scale",
         [](Rig& r) {
             // Only mid, the leaf's child, is read afterwards, so the change has to reach it
             // without a read of the leaf itself by the test.
             r.leaf.transform().set_lossy_scale({3.0f, 3.0f, 1.0f});
         },
         {Rig::kMid}},
    };
}

TEST(TransformCache, KeptWorldValuesFollowEveryChangeBitForBit) {
    Rig rig;
    for (const Step& step : cache_steps()) {
        step.change(rig);
        for (Rig::Name n : step.read) expect_fresh(rig.at(n), step.name);
    }
    // Covers the objects that a step changed without reading. Other is in none of the read lists,
    // so its own values are checked only here.
    for (GameObject* o : {&rig.root, &rig.mid, &rig.leaf, &rig.other}) expect_fresh(*o, "at the end");
}

struct SeenPose {
    // Filled in by the test after see has returned, since see puts a zero here.
    std::uint32_t version;
    Vec3 position;
    Quat rotation;
    Vec3 scale;
};

SeenPose see(const GameObject& o) {
    const engine::Transform& t = o.transform();
    return {0, t.position(), t.rotation(), t.lossy_scale()};
}

// A reader that keeps a pose trusts it while the version stays: every change of a world
// value must move it, also when others read the chain (and so freshen it) in between.
TEST(TransformCache, TheVersionMovesWithEveryWorldChange) {
    Rig rig;
    for (const Step& step : cache_steps()) {
        std::array<SeenPose, 4> seen{};
        for (int n = 0; n < 4; ++n) {
            seen[n] = see(rig.at(Rig::Name(n)));
            // Taken after the pose has been read, so the number belongs to the state in which
            // these values were seen.
            seen[n].version = rig.at(Rig::Name(n)).transform().version();
        }
        step.change(rig);
        // Stands for other readers that bring the chain up to date before the version is compared.
        // The change must still show in the version.
        for (Rig::Name n : step.read) (void)rig.at(n).transform().position();
        for (int n = 0; n < 4; ++n) {
            const GameObject& o = rig.at(Rig::Name(n));
            const SeenPose now = see(o);
            // Rotation is compared by exact parts, so even a change in the last bit counts as a
            // move.
            const bool moved = !(now.position == seen[n].position) ||
                               !same_bits(now.rotation, seen[n].rotation) || !(now.scale == seen[n].scale);
            // Checked in one direction only: a moved pose needs a new version, but the version may
            // also move while the pose stays the same.
            if (moved) EXPECT_NE(o.transform().version(), seen[n].version) << step.name << ", " << o.name();
        }
    }
}

TEST(TransformCache, ACloneStartsFromItsOwnPose) {
    Rig rig;
    (void)rig.leaf.transform().position();
    // Mid's parent is root, while the clone goes under other, so world values carried over from
    // the source would be wrong for it. The leaf was read just before, so the source chain holds
    // kept values at this point.
    GameObject& copy = rig.scene.instantiate(rig.mid, &rig.other);
    expect_fresh(copy, "clone");
    // The child is the clone of the leaf and must take its pose through the new parent chain as
    // well.
    expect_fresh(copy.child(0), "clone's child");
}

}  // namespace
