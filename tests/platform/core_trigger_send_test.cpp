// Trigger events reach the components that handle them, in order, with the stops a handler
// can cause; components that ignore them are passed over without changing who hears what.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

using core_test::Journal;
using engine::GameObject;

// Ignores triggers: runs the base versions.
class Deaf : public engine::ComponentOf<Deaf> {};

enum class Does { note, destroy_object, deactivate_once, add_hearer_once, remove_next_once };

class Hearer : public engine::ComponentOf<Hearer> {
public:
    Hearer(Journal& log, std::string label, Does does = Does::note)
        : log_(&log), label_(std::move(label)), does_(does) {}
    void on_trigger_enter(GameObject& other) override { hear("enter", other); }
    void on_trigger_exit(GameObject& other) override { hear("exit", other); }

private:
    void hear(const char* what, GameObject& other) {
        (void)other;
        log_->push_back(label_ + ":" + what);
        GameObject& self = game_object();
        const Does does = does_;
        if (does_ != Does::destroy_object) does_ = Does::note;
        switch (does) {
            case Does::note:
                break;
            case Does::destroy_object:
                scene().destroy_immediate(self);
                break;
            case Does::deactivate_once:
                self.set_active(false);
                break;
            case Does::add_hearer_once:
                self.add_component<Hearer>(*log_, "new");
                break;
            case Does::remove_next_once:
                for (std::size_t i = 0; i + 1 < self.component_count(); ++i)
                    if (&self.component(i) == this) {
                        scene().destroy_immediate(self.component(i + 1));
                        break;
                    }
                break;
        }
    }

    Journal* log_;
    std::string label_;
    Does does_;
};

// What happens to the object between the two rounds of enter + exit.
enum class Between { nothing, reactivate, add_hearer, remove_deaf };

struct Part {
    const char* label;  // nullptr: a Deaf component
    Does does = Does::note;
};

struct Case {
    const char* name;
    std::vector<Part> parts;
    Between between;
    Journal want;
};

TEST(TriggerSend, ReachesHandlersInOrderAndStopsWhereAHandlerSaysSo) {
    const std::vector<Case> cases = {
        {"deaf ones between hearers",
         {{nullptr}, {"a"}, {nullptr}, {"b"}},
         Between::nothing,
         {"a:enter", "b:enter", "a:exit", "b:exit", "a:enter", "b:enter", "a:exit", "b:exit"}},
        {"all deaf, then a hearer joins",
         {{nullptr}, {nullptr}},
         Between::add_hearer,
         {"late:enter", "late:exit"}},
        {"deaf ones leave, the hearer still hears",
         {{nullptr}, {"a"}},
         Between::remove_deaf,
         {"a:enter", "a:exit", "a:enter", "a:exit"}},
        {"a handler destroys its object",
         {{"a"}, {"x", Does::destroy_object}, {"b"}},
         Between::nothing,
         {"a:enter", "x:enter"}},
        {"a handler deactivates it, the pool brings it back",
         {{nullptr}, {"x", Does::deactivate_once}, {"b"}},
         Between::reactivate,
         {"x:enter", "x:enter", "b:enter", "x:exit", "b:exit"}},
        {"a handler adds a hearer",
         {{"x", Does::add_hearer_once}, {nullptr}},
         Between::nothing,
         {"x:enter", "new:enter", "x:exit", "new:exit", "x:enter", "new:enter", "x:exit", "new:exit"}},
        {"a handler removes the hearer after it",
         {{"x", Does::remove_next_once}, {"a"}, {"b"}},
         Between::nothing,
         {"x:enter", "b:enter", "x:exit", "b:exit", "x:enter", "b:enter", "x:exit", "b:exit"}},
        {"a handler removes the deaf one after it",
         {{"x", Does::remove_next_once}, {nullptr}, {"b"}},
         Between::nothing,
         {"x:enter", "b:enter", "x:exit", "b:exit", "x:enter", "b:enter", "x:exit", "b:exit"}},
    };
    for (const Case& c : cases) {
        engine::HeadlessApp app{core_test::quiet_options()};
        engine::Scene& scene = app.scene();
        Journal log;
        GameObject& other = scene.create_object("other");
        GameObject& o = scene.create_object("o");
        for (const Part& p : c.parts) {
            if (p.label)
                o.add_component<Hearer>(log, p.label, p.does);
            else
                o.add_component<Deaf>();
        }
        engine::Handle<GameObject> h = o.handle();
        for (int round = 0; round < 2 && h; ++round) {
            h->send_trigger_enter(other);
            if (h) h->send_trigger_exit(other);
            if (round > 0 || !h) continue;
            switch (c.between) {
                case Between::nothing:
                    break;
                case Between::reactivate:
                    h->set_active(true);
                    break;
                case Between::add_hearer:
                    h->add_component<Hearer>(log, "late");
                    break;
                case Between::remove_deaf:
                    while (Deaf* d = h->get_component<Deaf>()) scene.destroy_immediate(*d);
                    break;
            }
        }
        EXPECT_EQ(log, c.want) << c.name;
    }
}

}  // namespace
