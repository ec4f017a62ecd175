#pragma once
// A node of the scene tree: name, tag, layer, active flag, transform, ordered
// children and components. Objects are created and destroyed only through the
// Scene, which owns them; everything else refers to them through Handle.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/transform.hpp"

namespace engine {

class Scene;

class alignas(64) GameObject {
public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    [[nodiscard]] const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    // 0..31; out-of-range values are clamped.
    [[nodiscard]] int layer() const { return layer_; }
    void set_layer(int layer);

    [[nodiscard]] bool active_self() const { return active_self_; }
    [[nodiscard]] bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Fires awake/on_enable/on_disable down the subtree as needed; deactivation stops routines.
    void set_active(bool active);
    // Scene::destroy was called on it or an ancestor; it is removed at frame end.
    [[nodiscard]] bool destroy_pending() const { return removal_ != Removal::none; }

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    Handle<GameObject> handle() { return {this, life_.ref()}; }

    // Tree.
    [[nodiscard]] GameObject* parent() const { return parent_; }
    void set_parent(GameObject* new_parent, bool keep_world = true);
    [[nodiscard]] std::size_t child_count() const { return children_.size(); }
    [[nodiscard]] GameObject& child(std::size_t i) const { return *children_.at(i); }
    // Index among the parent's children (or among the scene roots).
    [[nodiscard]] std::size_t sibling_index() const;
    void set_sibling_index(std::size_t index);
    // Path relative to this object: segments separated by "/"; a segment of digits
    // only is a child index, anything else the name of the first child so named
    // ("popup/3/title"). Empty segments are skipped; nullptr when nothing matches.
    [[nodiscard]] GameObject* find(std::string_view path) const;
    [[nodiscard]] bool is_child_of(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    Component& add_component(std::unique_ptr<Component> c) { return attach(std::move(c)); }

    // First component that is a T (derived types count).
    template <class T>
    [[nodiscard]] T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then descendants depth first; inactive objects only on request.
    template <class T>
    [[nodiscard]] T* get_component_in_children(bool include_inactive = false) const {
        if (!include_inactive && !active_in_hierarchy_) return nullptr;
        if (T* t = get_component<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_in_children<T>(out, include_inactive);
        return out;
    }
    // This object first, then its ancestors.
    template <class T>
    [[nodiscard]] T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->get_component<T>()) return t;
        return nullptr;
    }
    [[nodiscard]] std::size_t component_count() const { return components_.size(); }
    [[nodiscard]] Component& component(std::size_t i) const { return *components_.at(i); }

    // Trigger contacts, called by the physics layer: every component of an active object, in
    // order, stopping when the object goes or is deactivated; components known deaf are skipped.
    void send_trigger_enter(GameObject& other);
    void send_trigger_exit(GameObject& other);
    // Some component may still handle the event (false: sending it does nothing).
    [[nodiscard]] bool hears_trigger(bool enter) const {
        return (enter ? trigger_enter_hearers_ : trigger_exit_hearers_) != 0;
    }

private:
    friend class Scene;
    friend class Component;

    enum class Removal : std::uint8_t { none, pending, removing };

    GameObject(Scene& scene, std::string name);

    template <class T>
    void collect_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (!include_inactive && !active_in_hierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& ch : children_) ch->collect_in_children<T>(out, include_inactive);
    }
    Component& attach(std::unique_ptr<Component> c);
    // One path segment against a list of siblings: an index when all digits, else a name.
    static GameObject* find_segment(const std::vector<std::unique_ptr<GameObject>>& list,
                                    std::string_view seg);
    // Recomputes active_in_hierarchy below, then notifies the changed objects in tree order.
    void refresh_activity();
    void collect_activity_changes(bool parent_active, std::vector<Handle<GameObject>>& changed);
    void mark_removal(Removal r);
    std::vector<std::unique_ptr<GameObject>>& sibling_list() const;

    // What the frame reads (the physics step, the passes, kept world poses) in the first cache
    // line, the names and lists after it.
    Scene* scene_;  // the owning scene
    GameObject* parent_ = nullptr;
    std::uint8_t layer_ = 0;  // 0..31
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    Removal removal_ = Removal::none;
    // Components that have not yet shown they ignore trigger enters / exits.
    std::uint16_t trigger_enter_hearers_ = 0;
    std::uint16_t trigger_exit_hearers_ = 0;
    Transform transform_;
    LifeToken life_;  // before the components and children: they go first, and may still use it
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine
