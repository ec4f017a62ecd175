#pragma once
// Small components and a fixture for the prefab tests: a scene, a registry with
// the test types (and the engine's), and a library over tests/fixtures.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core_test_util.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"

namespace prefab_test {

enum class Mood { calm, angry };

inline engine::EnumNames<Mood> mood_names() {
    return {{"calm", Mood::calm}, {"angry", Mood::angry}};
}

// Every field kind the registry knows, public or behind a setter.
class Mover : public engine::ComponentOf<Mover> {
public:
    explicit Mover(core_test::Journal* journal = nullptr) : journal_(journal) {}

    float speed = 0.0f;
    int lives = 0;
    std::string label;
    bool flying = false;
    engine::Vec2 dir;
    engine::Vec3 home;
    engine::Color tint;
    Mood mood = Mood::calm;
    std::vector<engine::Vec2> waypoints;
    std::vector<Mood> moods;
    engine::Handle<engine::GameObject> target;
    engine::Handle<Mover> buddy;
    std::vector<engine::Handle<engine::GameObject>> crew;
    std::vector<engine::Handle<Mover>> guards;

    [[nodiscard]] int secret() const { return secret_; }
    void set_secret(int v) { secret_ = v; }

    // Notes whether the references were already in place when it woke, and whether
    // the rest of the tree was awake with it.
    void awake() override {
        const bool buddy_asleep = buddy && !buddy->game_object().active_in_hierarchy();
        note(std::string(":awake") + (target || buddy ? "+refs" : "") +
             (buddy_asleep ? "+asleep-buddy" : ""));
    }
    void on_enable() override { note(":enable"); }
    void visit_refs(engine::RefVisitor& v) override {
        v("target", target);
        v("buddy", buddy);
        v("crew", crew);
        v("guards", guards);
    }

private:
    void note(const std::string& what) {
        if (journal_) journal_->push_back(label + what);
    }

    core_test::Journal* journal_;
    int secret_ = 0;
};

// Private handles that only visit_refs reports.
class Tether : public engine::ComponentOf<Tether> {
public:
    [[nodiscard]] const engine::Handle<Mover>& anchor() const { return anchor_; }
    [[nodiscard]] const std::vector<engine::Handle<engine::GameObject>>& links() const { return links_; }
    void visit_refs(engine::RefVisitor& v) override {
        v("anchor", anchor_);
        v("links", links_);
    }

private:
    engine::Handle<Mover> anchor_;
    std::vector<engine::Handle<engine::GameObject>> links_;
};

inline std::string fixtures_root() {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    return root ? root : "tests/fixtures";
}

class PrefabTest : public ::testing::Test {
protected:
    PrefabTest() : app(core_test::quiet_options()), library(registry, engine::Resources(fixtures_root())) {
        engine::register_engine_components(registry);
        registry.add<Mover>("Mover", [this] { return std::make_unique<Mover>(&journal); })
            .field("speed", &Mover::speed)
            .field("lives", &Mover::lives)
            .field("label", &Mover::label)
            .field("flying", &Mover::flying)
            .field("dir", &Mover::dir)
            .field("home", &Mover::home)
            .field("tint", &Mover::tint)
            .field("mood", &Mover::mood, mood_names())
            .field("waypoints", &Mover::waypoints)
            .field("moods", &Mover::moods, mood_names())
            .field("secret", &Mover::set_secret)
            .field("target", &Mover::target)
            .field("buddy", &Mover::buddy)
            .field("crew", &Mover::crew)
            .field("guards", &Mover::guards);
        registry.add<Tether>("Tether");
    }

    // nullptr (and a test failure naming the error) when the prefab does not build.
    engine::GameObject* make(std::string_view name, engine::GameObject* parent = nullptr) {
        auto result = library.instantiate(app.scene(), name, parent);
        if (!result) ADD_FAILURE() << result.error().text();
        return result.object();
    }

    core_test::Journal journal;
    engine::HeadlessApp app;
    engine::ComponentRegistry registry;
    engine::PrefabLibrary library;
};

}  // namespace prefab_test
