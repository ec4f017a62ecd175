// Destroying, handles, instantiate and pools: the scene operations that must stay
// safe while the frame loop is iterating.

#include <gtest/gtest.h>

#include <functional>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

using core_test::Journal;
using core_test::only;
using core_test::Recorder;
using engine::GameObject;
using engine::Handle;

// Runs an action from inside its update, once.
class Actor : public engine::Component {
public:
    explicit Actor(std::function<void(Actor&)> act) : act_(std::move(act)) {}
    void update() override {
        if (!act_) return;
        // The action is moved to the stack before it runs, because it may destroy this very actor.
        // The closure being executed then does not depend on the member, and nothing here touches
        // the actor after the call.
        auto act = std::move(act_);
        // A moved-from std::function is left in an unspecified state, so it must be cleared
        // explicitly for the check above to stop a second run.
        act_ = nullptr;
        act(*this);
    }

private:
    std::function<void(Actor&)> act_;
};

class SceneOps : public ::testing::Test {
protected:
    Journal log;  // outlives the app, whose teardown still reports
    engine::HeadlessApp app{core_test::quiet_options()};
    engine::Scene& scene = app.scene();
};

struct DestroyCase {
    const char* name;
    const char* target;             // path of the object the actor destroys
    // Full paths from the root, with descendants listed too, since destroying a parent must also
    // take its children.
    std::vector<const char*> gone;  // objects removed at frame end
    std::vector<const char*> kept;
};

// Makes GoogleTest print the case name in failure messages instead of the bytes of the struct.
void PrintTo(const DestroyCase& c, std::ostream* os) {
    *os << c.name;
}

class DestroyDuringUpdate : public SceneOps, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(DestroyDuringUpdate, RemovesAtFrameEndAndSkipsLaterUpdates) {
    const DestroyCase& c = GetParam();
    // The actor is first in update order, so every target is still waiting for its update.
    GameObject& actor = scene.create_object("actor");
    GameObject& parent = scene.create_object("parent");
    GameObject& child = scene.create_object("child", &parent);
    GameObject& other = scene.create_object("other");
    std::string target = c.target;
    actor.add_component<Actor>([this, target](Actor& self) {
        GameObject* t = scene.find(target);
        // Inside a lambda a failed ASSERT returns only from the lambda. The test itself goes on,
        // but the null pointer is not dereferenced.
        ASSERT_NE(t, nullptr);
        scene.destroy(*t);
        EXPECT_TRUE(t->destroy_pending());
        EXPECT_NE(scene.find(target), nullptr) << "still there until frame end";
        (void)self;
    });
    // Added after the Actor on the same object, so in the self case its update is still to come
    // when the object is destroyed and must be skipped like the others.
    actor.add_component<Recorder>(log, "actor");
    parent.add_component<Recorder>(log, "parent");
    child.add_component<Recorder>(log, "child");
    other.add_component<Recorder>(log, "other");
    log.clear();

    app.step_frames(1);
    for (const char* path : c.gone) {
        EXPECT_EQ(scene.find(path), nullptr) << path;
        // Turns a path into the recorder's label: parent/child gives child. For a path without a
        // slash rfind returns npos, and adding one wraps it to 0, so actor stays whole.
        std::string label = std::string(path).substr(std::string(path).rfind('/') + 1);
        // The hook filter keeps all objects' entries of one kind, and the exact comparison then
        // picks this label, so the entries of other objects do not count.
        auto mine = [&](const std::string& hook) {
            Journal j = only(log, hook);
            return std::count(j.begin(), j.end(), label + ":" + hook);
        };
        EXPECT_EQ(mine("update"), 0) << label << " was already scheduled for removal";
        EXPECT_EQ(mine("late"), 0) << label;
        EXPECT_EQ(mine("disable"), 1) << label;
        EXPECT_EQ(mine("destroy"), 1) << label;
        // The counts above expect exactly one entry of each kind, so comparing the first matches
        // compares the only ones.
        auto dis = std::find(log.begin(), log.end(), label + ":disable");
        auto des = std::find(log.begin(), log.end(), label + ":destroy");
        EXPECT_LT(dis, des) << label << ": on_disable comes before on_destroy";
    }
    for (const char* path : c.kept) EXPECT_NE(scene.find(path), nullptr) << path;
    app.step_frames(2);  // nothing left dangling in the update lists
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DestroyDuringUpdate,
    ::testing::Values(DestroyCase{"self", "actor", {"actor"}, {"parent", "other"}},
                      DestroyCase{"other", "other", {"other"}, {"actor", "parent/child"}},
                      DestroyCase{"parent", "parent", {"parent", "parent/child"}, {"actor", "other"}},
                      DestroyCase{"child", "parent/child", {"parent/child"}, {"parent", "other"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneOps, HandlesReadNoneOnceTheTargetIsRemoved) {
    GameObject& o = scene.create_object("o");
    Recorder& r = o.add_component<Recorder>(log, "r");
    Handle<GameObject> ho = o.handle();
    Handle<Recorder> hr = r.handle_as<Recorder>();
    // The conversion to the base type needs no cast. The way back goes through cast, which gives
    // none if the component has another type, as the Actor line below shows.
    Handle<engine::Component> hc = hr;  // upcast
    Handle<GameObject> copy = ho;
    EXPECT_EQ(hc.cast<Recorder>().get(), &r);
    EXPECT_FALSE(r.handle_as<Actor>()) << "wrong type casts to none";
    EXPECT_FALSE(Handle<GameObject>()) << "default is none";

    scene.destroy(o);
    EXPECT_EQ(ho.get(), &o) << "valid until the end of the frame";
    app.step_frames(1);
    // Handles copied, upcast or cast from the first ones must all turn none together, not only the
    // one the target gave out.
    for (bool alive : {ho.alive(), copy.alive(), hr.alive(), hc.alive(), hc.cast<Recorder>().alive()})
        EXPECT_FALSE(alive);
    // A handle whose target is gone compares equal to one that never had a target.
    EXPECT_TRUE(ho == Handle<GameObject>());
}

TEST_F(SceneOps, DestroyingOneComponentKeepsTheObject) {
    GameObject& o = scene.create_object("o");
    Recorder& a = o.add_component<Recorder>(log, "a");
    o.add_component<Recorder>(log, "b");
    Handle<Recorder> ha = a.handle_as<Recorder>();
    // Requested before the first frame, so a must get no update at all. That is why the journal
    // holds only the update of b.
    scene.destroy(a);
    app.step_frames(1);
    EXPECT_FALSE(ha);
    ASSERT_EQ(o.component_count(), 1u);
    EXPECT_EQ(o.get_component<Recorder>()->label(), "b");
    EXPECT_EQ(only(log, "update"), (Journal{"b:update"}));
}

TEST_F(SceneOps, DelayedDestroyWaitsScaledTime) {
    GameObject& o = scene.create_object("o");
    Handle<GameObject> h = o.handle();
    scene.destroy(o, 0.5f);
    // Set after the destroy was requested, so the delay has to follow the scale in force while
    // time passes: 0.9 real seconds count as 0.45, and 0.2 more bring it to 0.55, past the 0.5
    // asked for.
    app.time().set_time_scale(0.5f);
    app.step_seconds(0.9f);
    EXPECT_TRUE(h) << "only 0.45 scaled seconds passed";
    app.step_seconds(0.2f);
    EXPECT_FALSE(h);
}

// Holds references into and out of its own subtree.
class Linker : public engine::ComponentOf<Linker> {
public:
    Handle<GameObject> self_ref;
    Handle<Recorder> inner;
    Handle<GameObject> outside;
    std::vector<Handle<GameObject>> list;
    std::vector<Handle<Recorder>> recorders;
    int counter = 0;
    // Presents each handle field, the two lists included, so that the handles can be reached and
    // pointed elsewhere. The counter is left out because it is no reference; the clone is expected
    // to hold its plain value.
    void visit_refs(engine::RefVisitor& v) override {
        v("self_ref", self_ref);
        v("inner", inner);
        v("outside", outside);
        v("list", list);
        v("recorders", recorders);
    }
};

TEST_F(SceneOps, InstantiateCopiesTheSubtreeAndRelinksInnerReferences) {
    GameObject& world = scene.create_object("world");
    GameObject& src = scene.create_object("enemy", &world);
    src.set_tag("enemy");
    src.set_layer(8);
    src.transform().set_local_position({1, 2, 0});
    src.transform().set_local_euler_angles({0, 180, 30});
    GameObject& gun = scene.create_object("gun", &src);
    GameObject& off = scene.create_object("off", &src);
    off.set_active(false);
    Recorder& gun_rec = gun.add_component<Recorder>(log, "gun");
    Linker& link = src.add_component<Linker>();
    link.self_ref = src.handle();
    link.inner = gun_rec.handle_as<Recorder>();
    link.outside = world.handle();
    // Mixes a target inside the subtree with one outside, so the relinking has to decide for each
    // element and not for the list as a whole.
    link.list = {gun.handle(), world.handle()};
    Recorder& outer_rec = world.add_component<Recorder>(log, "world");
    link.recorders = {outer_rec.handle_as<Recorder>(), gun_rec.handle_as<Recorder>()};
    link.counter = 7;
    // Lets the source run its awake, enable and start first. After the clear below, entries
    // labelled gun can only be the clone's first hooks or later updates, although both recorders
    // share label and journal.
    app.step_frames(1);
    log.clear();

    GameObject& copy = scene.instantiate(src, &world);
    ASSERT_NE(&copy, &src);
    EXPECT_EQ(copy.name(), "enemy");
    EXPECT_EQ(copy.tag(), "enemy");
    EXPECT_EQ(copy.layer(), 8);
    EXPECT_EQ(copy.transform().local_position(), (engine::Vec3{1, 2, 0}));
    EXPECT_EQ(copy.transform().local_euler_angles(), (engine::Vec3{0, 180, 30}));
    ASSERT_EQ(copy.child_count(), 2u);
    EXPECT_FALSE(copy.find("off")->active_self());

    Linker* cl = copy.get_component<Linker>();
    ASSERT_NE(cl, nullptr);
    EXPECT_EQ(cl->counter, 7);
    EXPECT_EQ(cl->self_ref.get(), &copy);
    // The clone's handle must lead to the Recorder under the clone's own gun, not to the one it
    // was copied from.
    EXPECT_EQ(cl->inner.get(), copy.find("gun")->get_component<Recorder>());
    EXPECT_NE(cl->inner.get(), &gun_rec);
    EXPECT_EQ(cl->outside.get(), &world) << "references out of the subtree stay";
    ASSERT_EQ(cl->list.size(), 2u);
    EXPECT_EQ(cl->list[0].get(), copy.find("gun"));
    EXPECT_EQ(cl->list[1].get(), &world);
    ASSERT_EQ(cl->recorders.size(), 2u);
    EXPECT_EQ(cl->recorders[0].get(), &outer_rec);
    EXPECT_EQ(cl->recorders[1].get(), cl->inner.get());
    EXPECT_EQ(link.inner.get(), &gun_rec) << "the source is untouched";

    // The copy lives its own lifecycle from the beginning.
    EXPECT_EQ(log, (Journal{"gun:awake", "gun:enable"}));
    // Awake and enable ran inside instantiate, but start waits for the next frame.
    EXPECT_FALSE(cl->started());
    app.step_frames(1);
    EXPECT_EQ(only(log, "start"), (Journal{"gun:start"}));
}

TEST_F(SceneOps, InstantiateWithoutParentKeepsTheWorldPose) {
    GameObject& holder = scene.create_object("holder");
    holder.transform().set_local_position({10, 0, 0});
    GameObject& src = scene.create_object("src", &holder);
    src.transform().set_local_position({1, 1, 0});
    // The source sits at 10,0,0 plus 1,1,0. Without a parent to supply the offset, the copy must
    // take 11,1,0 as its own position.
    GameObject& copy = scene.instantiate(src);
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{11, 1, 0}));
    GameObject& kept = scene.instantiate(src, &holder, true);
    EXPECT_EQ(kept.transform().position(), (engine::Vec3{11, 1, 0}));
}

TEST_F(SceneOps, InactiveChildrenServeAsAPool) {
    GameObject& pool = scene.create_object("pool");
    GameObject& tmpl = scene.create_object("bullet", &pool);
    tmpl.add_component<Recorder>(log, "b");
    // The clones below take over the inactive flag, so they come into the pool parked and have not
    // been woken yet.
    tmpl.set_active(false);
    for (int i = 0; i < 3; ++i) scene.instantiate(tmpl, &pool);
    log.clear();

    auto take = [&]() -> GameObject* {
        // Starts at 1 because child 0 is the template, which is inactive as well and would
        // otherwise be handed out.
        for (std::size_t i = 1; i < pool.child_count(); ++i)
            if (!pool.child(i).active_self()) {
                pool.child(i).set_active(true);
                return &pool.child(i);
            }
        return nullptr;
    };
    GameObject* a = take();
    GameObject* b = take();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Awake comes with the first activation and not with instantiate, so each object taken shows
    // both hooks in turn.
    EXPECT_EQ(log, (Journal{"b:awake", "b:enable", "b:awake", "b:enable"}));
    app.step_frames(1);
    EXPECT_EQ(only(log, "update").size(), 2u);

    a->set_active(false);  // back to the pool
    log.clear();
    app.step_frames(1);
    EXPECT_EQ(only(log, "update").size(), 1u) << "the returned one rests";
    // The search returns the lowest free index. The first object taken sits before the second and
    // the unused third, so it is found again.
    GameObject* again = take();
    EXPECT_EQ(again, a) << "the freed one is reused";
    log.clear();
    app.step_frames(1);
    EXPECT_EQ(only(log, "awake").size(), 0u) << "reuse never wakes twice";
    EXPECT_EQ(only(log, "start").size(), 0u) << "nor starts twice";
    EXPECT_EQ(only(log, "update").size(), 2u);
    EXPECT_FALSE(tmpl.active_self()) << "the template itself stays parked";
}

}  // namespace
