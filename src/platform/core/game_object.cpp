/*
 * Keeps the scene tree consistent while objects are activated, moved and marked for removal, and
 * passes trigger events to their components. Each parent owns its children and the scene owns the
 * roots, so moving an object means moving its unique_ptr between lists. Changes of activity settle
 * the flags of the whole subtree first and only then run hooks, which may change the tree again;
 * handles and index loops are there for that reason.
 */
#include "platform/core/game_object.hpp"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/base/log.hpp"
#include "platform/core/scene.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), transform_(*this), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go while this object is still whole.
    children_.clear();
    // Component destructors still reach the scene through this object and lower its hearer counts.
    components_.clear();
}

void GameObject::set_layer(int layer) {
    layer_ = static_cast<std::uint8_t>(std::clamp(layer, 0, 31));
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    refresh_activity();
}

void GameObject::refresh_activity() {
    std::vector<Handle<GameObject>> changed;
    // A root counts as having an active parent.
    collect_activity_changes(parent_ ? parent_->active_in_hierarchy_ : true, changed);
    for (auto& h : changed) {
        GameObject* o = h.get();
        if (!o) continue;
        // Hooks may add components; index, don't iterate.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            // Routines end before refresh_state, hence before on_disable runs.
            if (!o->active_in_hierarchy_) c.stop_all_routines();
            c.refresh_state();
        }
    }
}

void GameObject::collect_activity_changes(bool parent_active, std::vector<Handle<GameObject>>& changed) {
    // If a parent is switched off, a child that was already off itself computes false again, and
    // its subtree is left alone.
    bool now = parent_active && active_self_;
    // An unchanged object means an unchanged subtree.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    changed.push_back(handle());
    for (auto& ch : children_) ch->collect_activity_changes(now, changed);
}

void GameObject::mark_removal(Removal r) {
    // Set before the sync, because runs_updates reads the owner's removal state.
    removal_ = r;
    for (auto& c : components_) c->sync_hooks();
    for (auto& ch : children_) ch->mark_removal(r);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::sibling_list() const {
    return parent_ ? parent_->children_ : scene_->roots_;
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    if (new_parent && (new_parent == this || new_parent->is_child_of(*this))) {
        log_error("Cannot parent '" + name_ + "' under its own descendant '" + new_parent->name() + "'");
        return;
    }
    if (new_parent && &new_parent->scene() != scene_) {
        log_error("Cannot parent '" + name_ + "' under an object of another scene");
        return;
    }
    // The world pose is read while the old parent still applies; after the move it could not be
    // recovered.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 scl = transform_.lossy_scale();
    std::unique_ptr<GameObject> self = scene_->detach(*this);
    scene_->insert(std::move(self), new_parent, static_cast<std::size_t>(-1));
    if (keep_world) {
        transform_.set_position(pos);
        transform_.set_rotation(rot);
        transform_.set_lossy_scale(scl);
    }
    refresh_activity();
}

std::size_t GameObject::sibling_index() const {
    const auto& list = sibling_list();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

void GameObject::set_sibling_index(std::size_t index) {
    auto& list = sibling_list();
    std::size_t from = sibling_index();
    // The index is the final position: moving A to 2 in A B C D erases it, then inserts it into B
    // C D, giving B C A D. Larger values mean last place.
    std::size_t to = std::min(index, list.size() - 1);
    if (from == to) return;
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

bool GameObject::is_child_of(const GameObject& ancestor) const {
    for (const GameObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

namespace {
// A segment of digits only names a child by index.
std::optional<std::size_t> as_index(std::string_view seg) {
    if (seg.empty() || !std::all_of(seg.begin(), seg.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    std::size_t v = 0;
    auto [p, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), v);
    // A number too large for size_t is then looked up as a name.
    if (ec != std::errc()) return std::nullopt;
    return v;
}
}  // namespace

GameObject* GameObject::find_segment(const std::vector<std::unique_ptr<GameObject>>& list,
                                     std::string_view seg) {
    // A digit segment out of range yields nullptr without trying names, so a child named "3" is
    // not found by that name.
    if (auto idx = as_index(seg)) return *idx < list.size() ? list[*idx].get() : nullptr;
    for (const auto& o : list)
        if (o->name_ == seg) return o.get();
    return nullptr;
}

GameObject* GameObject::find(std::string_view path) const {
    // An empty path returns this object itself.
    GameObject* cur = const_cast<GameObject*>(this);
    while (cur && !path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (!seg.empty()) cur = find_segment(cur->children_, seg);
    }
    return cur;
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.owner_ = this;
    // Every component counts as a hearer of both events until its base version runs or it is
    // destroyed.
    ++trigger_enter_hearers_;
    ++trigger_exit_hearers_;
    components_.push_back(std::move(c));
    // Must be registered before refresh_state, which may run awake and on_enable and ask the list
    // for a start.
    scene_->components_.add(ref);
    ref.refresh_state();
    return ref;
}

void GameObject::send_trigger_enter(GameObject& other) {
    if (trigger_enter_hearers_ == 0) return;
    Handle<GameObject> self = handle();
    // Handlers may add or remove components, or free this object: index, and ask whether it
    // still lives before reading any of it.
    for (std::size_t i = 0; self && i < components_.size() && active_in_hierarchy_; ++i) {
        Component& c = *components_[i];
        // A base version marks its component on the first call, so later events skip it; once all
        // have done so, the count of 0 ends the method at the top.
        if (!(c.unused_hooks_ & Component::hook_trigger_enter)) c.on_trigger_enter(other);
    }
}

void GameObject::send_trigger_exit(GameObject& other) {
    if (trigger_exit_hearers_ == 0) return;
    Handle<GameObject> self = handle();
    for (std::size_t i = 0; self && i < components_.size() && active_in_hierarchy_; ++i) {
        Component& c = *components_[i];
        if (!(c.unused_hooks_ & Component::hook_trigger_exit)) c.on_trigger_exit(other);
    }
}

}  // namespace engine
