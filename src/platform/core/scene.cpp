/*
 * Owns the object trees and runs the frame's passes over their components. Copying builds an
 * inactive tree, re-points its handles at the copies, then places and activates it. destroy()
 * without a delay only marks and queues; remove_destroyed() carries it out later through
 * destroy_immediate(), where retire() gives components their last hooks before the memory goes.
 * The update passes check each component right before its hook, since a hook that ran earlier may
 * have changed its state.
 */
#include "platform/core/scene.hpp"

#include <exception>
#include <string>
#include <unordered_map>

#include "platform/base/log.hpp"
#include "platform/core/ref_visitor.hpp"

namespace engine {

namespace {
constexpr std::size_t at_end = static_cast<std::size_t>(-1);

// One misbehaving component must not take the frame down with it.
template <class F>
void guarded(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        log_error(std::string(hook) + " of a component on '" + c.game_object().name() +
                  "' failed: " + e.what());
    }
}

// Gathers handles instead of pointers because the caller runs hooks that may destroy nodes on the
// list. Parents come before their children.
void collect_preorder(GameObject& o, std::vector<Handle<GameObject>>& out) {
    out.push_back(o.handle());
    for (std::size_t i = 0; i < o.child_count(); ++i) collect_preorder(o.child(i), out);
}
}  // namespace

// Maps source to copy; clone_tree fills it and Relinker reads it. A component that could not be
// cloned has no entry, so handles to it keep pointing at the original.
struct Scene::CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

namespace {
// Points handles that referred into the source subtree at the matching copies.
class Relinker : public RefVisitor {
public:
    Relinker(const std::unordered_map<const GameObject*, GameObject*>& objects,
             const std::unordered_map<const Component*, Component*>& components)
        : objects_(objects), components_(components) {}

    // An empty or expired handle looks up null, which is never a key, and a target outside the
    // subtree is not found either; both stay as they are.
    void visit_object(std::string_view, Handle<GameObject>& ref) override {
        auto it = objects_.find(ref.get());
        if (it != objects_.end()) ref = it->second->handle();
    }
    void visit_component(std::string_view, Handle<Component>& ref, const RefType&) override {
        auto it = components_.find(ref.get());
        if (it != components_.end()) ref = it->second->handle();
    }

private:
    const std::unordered_map<const GameObject*, GameObject*>& objects_;
    const std::unordered_map<const Component*, Component*>& components_;
};
}  // namespace

Scene::Scene() : scheduler_(time_) {}

// The body runs before the members are destroyed, so on_destroy hooks still find scheduler_ and
// the rest alive.
Scene::~Scene() {
    clear();
}

// Takes ownership. A null parent means the root list, and an index at or past the end appends,
// which is what at_end relies on.
void Scene::insert(std::unique_ptr<GameObject> object, GameObject* parent, std::size_t index) {
    object->parent_ = parent;
    object->transform_.invalidate();
    auto& list = parent ? parent->children_ : roots_;
    if (index >= list.size())
        list.push_back(std::move(object));
    else
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(object));
}

std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    auto& list = object.sibling_list();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &object) {
            // Moved out before the erase, so the object survives it and ownership passes to the
            // caller.
            std::unique_ptr<GameObject> out = std::move(*it);
            list.erase(it);
            out->parent_ = nullptr;
            out->transform_.invalidate();
            return out;
        }
    }
    return nullptr;
}

GameObject& Scene::create_object(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    GameObject& ref = *obj;
    ref.active_in_hierarchy_ = parent ? parent->active_in_hierarchy_ : true;
    insert(std::move(obj), parent, at_end);
    return ref;
}

// Copies the node, its components, then its children, recursively. Only local transform values are
// taken; instantiate() settles the world pose.
std::unique_ptr<GameObject> Scene::clone_tree(const GameObject& source, CloneMap& map) {
    std::unique_ptr<GameObject> copy(new GameObject(*this, source.name_));
    copy->tag_ = source.tag_;
    copy->layer_ = source.layer_;
    copy->active_self_ = source.active_self_;
    // Stays inactive until placed, so no hook fires while the tree is half built.
    copy->active_in_hierarchy_ = false;
    const Transform& st = source.transform_;
    copy->transform_.set_local_position(st.local_position());
    copy->transform_.set_local_euler_angles(st.local_euler_angles());
    copy->transform_.set_local_scale(st.local_scale());
    map.objects[&source] = copy.get();
    for (const auto& c : source.components_) {
        std::unique_ptr<Component> cc = c->clone();
        if (!cc) {
            log_error("instantiate: a component of '" + source.name_ + "' cannot be copied; left out");
            continue;
        }
        map.components[c.get()] = &copy->attach(std::move(cc));
    }
    for (const auto& ch : source.children_) {
        auto child = clone_tree(*ch, map);
        insert(std::move(child), copy.get(), at_end);
    }
    return copy;
}

GameObject& Scene::instantiate(const GameObject& source, GameObject* parent, bool world_position_stays) {
    CloneMap map;
    std::unique_ptr<GameObject> copy = clone_tree(source, map);
    Relinker relink(map.objects, map.components);
    // Waits until the whole tree is cloned, so that a handle to a later sibling or a child already
    // has its copy in the map.
    for (auto& [from, to] : map.components) to->visit_refs(relink);
    GameObject& ref = *copy;
    insert(std::move(copy), parent, at_end);
    Transform& t = ref.transform();
    const Transform& st = source.transform();
    // In the other cases the copied local values stand. Take a source at local (1, 0, 0) under a
    // parent at (5, 0, 0), without rotation or scaling: copied to the root list it is put at (6,
    // 0, 0). Under a new parent at (10, 0, 0) it lands at (11, 0, 0), or at (6, 0, 0) with
    // world_position_stays.
    if ((!parent && source.parent()) || (parent && world_position_stays)) {
        t.set_position(st.position());
        t.set_rotation(st.rotation());
        t.set_lossy_scale(st.lossy_scale());
    }
    // Comes last, so hooks run by activation see relinked handles and the final placement.
    ref.refresh_activity();
    return ref;
}

// With a delay the object is left unmarked until its time comes, so it can be queued twice; the
// later entry then finds an expired handle or a removal already under way and does nothing.
void Scene::destroy(GameObject& object, float delay) {
    if (object.removal_ != GameObject::Removal::none) return;
    if (delay > 0.0f) {
        delayed_destroys_.push_back({object.handle(), {}, time_.time() + delay});
        return;
    }
    object.mark_removal(GameObject::Removal::pending);
    destroy_queue_.push_back({object.handle(), {}, 0.0});
}

void Scene::destroy(Component& component, float delay) {
    if (component.removal_ != Component::Removal::none) return;
    if (delay > 0.0f) {
        delayed_destroys_.push_back({{}, component.handle(), time_.time() + delay});
        return;
    }
    component.removal_ = Component::Removal::pending;
    component.sync_hooks();
    destroy_queue_.push_back({{}, component.handle(), 0.0});
}

// removal_ is set first so that a destroy_immediate() on this component from one of its hooks
// returns at once. on_destroy goes only to components that have awoken, and cancel_invokes()
// follows it so that delayed calls made in that hook are still within its reach.
void Scene::retire(Component& c) {
    c.removal_ = Component::Removal::removing;
    c.sync_hooks();
    c.stop_all_routines();
    c.refresh_state();
    if (c.awoken_) c.on_destroy();
    c.cancel_invokes();
}

void Scene::destroy_immediate(GameObject& object) {
    if (object.removal_ == GameObject::Removal::removing) return;
    object.mark_removal(GameObject::Removal::removing);
    std::vector<Handle<GameObject>> nodes;
    collect_preorder(object, nodes);
    // The subtree's components are retired, parents first, before its objects are freed, so
    // on_destroy hooks can still reach neighbouring objects. The inner loop goes by index because
    // a hook may add components.
    for (auto& h : nodes) {
        GameObject* o = h.get();
        if (!o) continue;
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.removal_ != Component::Removal::removing) retire(c);
        }
    }
    // Looked up again because a hook may have destroyed an ancestor, and this object with it.
    if (GameObject* o = nodes.front().get()) detach(*o).reset();
}

void Scene::destroy_immediate(Component& component) {
    if (component.removal_ == Component::Removal::removing) return;
    Handle<Component> h = component.handle();
    retire(component);
    Component* c = h.get();
    if (!c || !c->owner_) return;
    auto& list = c->owner_->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // Taken out of the list before its destructor runs, which happens at the return.
            std::unique_ptr<Component> dead = std::move(*it);
            list.erase(it);
            return;
        }
    }
}

// The loop runs until no root is left, so roots created by on_destroy hooks go too.
void Scene::clear() {
    delayed_destroys_.clear();
    destroy_queue_.clear();
    while (!roots_.empty()) destroy_immediate(*roots_.back());
}

void Scene::remove_destroyed() {
    for (std::size_t i = 0; i < delayed_destroys_.size();) {
        DelayedDestroy d = delayed_destroys_[i];
        if (d.due > time_.time() + 1e-6) {
            ++i;
            continue;
        }
        // i stays put because the erase moves the next entry into its place. destroy() then puts
        // the target on destroy_queue_, which the loop below works through in this same call.
        delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<std::ptrdiff_t>(i));
        if (GameObject* o = d.object.get())
            destroy(*o);
        else if (Component* c = d.component.get())
            destroy(*c);
    }
    // Hooks run here may destroy more; those go in this same frame.
    for (std::size_t i = 0; i < destroy_queue_.size(); ++i) {
        DelayedDestroy d = destroy_queue_[i];
        if (GameObject* o = d.object.get())
            destroy_immediate(*o);
        else if (Component* c = d.component.get())
            destroy_immediate(*c);
    }
    destroy_queue_.clear();
}

// "/A/B/C" finds the root A, then asks it for "B/C"; an empty path or one of slashes only gives
// nullptr.
GameObject* Scene::find(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (first.empty()) return nullptr;
    GameObject* root = GameObject::find_segment(roots_, first);
    return root ? root->find(rest) : nullptr;
}

// Visits a parent before its children. An inactive object ends the descent, which leaves out its
// whole subtree, and first_only stops the walk at the first match.
void Scene::collect_with_tag(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out,
                             bool first_only) const {
    if (!o.active_in_hierarchy()) return;
    if (o.tag() == tag) {
        out.push_back(const_cast<GameObject*>(&o));
        if (first_only) return;
    }
    for (const auto& ch : o.children_) {
        if (first_only && !out.empty()) return;
        collect_with_tag(*ch, tag, out, first_only);
    }
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) {
        collect_with_tag(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) collect_with_tag(*r, tag, out, false);
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (const auto& r : roots_) out.push_back(r.get());
    return out;
}

// Goes by index and reads size() each round, so a system added during the loop does not invalidate
// it.
void Scene::systems_begin_frame() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->begin_frame();
}

void Scene::start_pass() {
    components_.merge();
    for (auto& h : components_.take_start_requests()) {
        Component* c = h.get();
        if (!c || c->started_ || !c->live_ || c->destroy_pending()) continue;
        // Set before start() runs, so a start() that throws is not called a second time.
        c->started_ = true;
        c->sync_hooks();
        guarded("start", *c, [c] { c->start(); });
    }
}

void Scene::fixed_update_pass() {
    components_.fixed_updates().for_each([](Component& c) {
        if (c.runs_updates()) guarded("fixed_update", c, [&c] { c.fixed_update(); });
    });
}

void Scene::systems_fixed_step(float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixed_step(dt);
}

void Scene::update_pass() {
    components_.updates().for_each_clocked(time_.delta_time(), time_.unscaled_delta_time(), [](Component& c) {
        if (c.runs_updates()) guarded("update", c, [&c] { c.update(); });
    });
}

void Scene::systems_after_update() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->after_update();
}

void Scene::late_update_pass() {
    components_.late_updates().for_each([](Component& c) {
        if (c.runs_updates()) guarded("late_update", c, [&c] { c.late_update(); });
    });
}

void Scene::systems_end_frame() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->end_frame();
}

void Scene::systems_render() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->render();
}

// Unlike the update passes this does not ask runs_updates(): having awoken and not being in the
// middle of removal is enough.
void Scene::send_application_pause(bool paused) {
    components_.for_each_all([paused](Component& c) {
        if (c.awoken_ && c.removal_ != Component::Removal::removing) c.on_application_pause(paused);
    });
}

}  // namespace engine
