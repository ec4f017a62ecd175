#pragma once
// Shared pieces for the engine core tests: a component that writes every hook
// it receives into a journal, so a test can compare whole event sequences.

#include <string>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/ref_visitor.hpp"

namespace core_test {

using Journal = std::vector<std::string>;

class Recorder : public engine::ComponentOf<Recorder> {
public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void on_disable() override { note("disable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void fixed_update() override { note("fixed"); }
    void on_destroy() override { note("destroy"); }
    void on_application_pause(bool paused) override { note(paused ? "pause" : "resume"); }

    void note(const std::string& what) { journal_->push_back(label_ + ":" + what); }
    [[nodiscard]] const std::string& label() const { return label_; }

private:
    Journal* journal_;
    std::string label_;
};

// Entries of the journal that end with the given hook, in order.
inline Journal only(const Journal& j, const std::string& hook) {
    Journal out;
    for (const auto& e : j)
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == ':')
            out.push_back(e);
    return out;
}

// A headless app that needs no resources folder.
inline engine::HeadlessApp::Options quiet_options() {
    engine::HeadlessApp::Options o;
    o.resources_root = ".";
    return o;
}

}  // namespace core_test
