#pragma once
// The scene owns every GameObject (roots and, through them, the whole tree),
// the clock, the routine scheduler, systems and services. The Engine drives it
// through the frame phases below; tests may drive them directly too.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component_list.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/routine_scheduler.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/core/service_locator.hpp"
#include "platform/core/time.hpp"

namespace engine {

class Scene {
public:
    Scene();
    // Removes every object (firing on_disable / on_destroy) before systems and services go.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new, active, empty object at the identity pose, last child of parent (or last root).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // Deep copy of source's subtree: names, tags, layers, active flags, transforms and
    // components (through clone()). Handles inside the copy that pointed into the
    // source subtree are re-pointed to the copies; others stay. The copy then goes
    // through awake / on_enable like a new object. Without a parent the copy is a
    // root at source's world pose; with one it keeps source's local pose, or its
    // world pose when world_position_stays.
    GameObject& instantiate(const GameObject& source, GameObject* parent = nullptr,
                            bool world_position_stays = false);

    // Removal at the end of the frame (after delay scaled seconds); safe during any hook.
    // Destroying an object destroys its subtree. Until removed, it gets no updates.
    void destroy(GameObject& object, float delay = 0.0f);
    void destroy(Component& component, float delay = 0.0f);
    // At once, for tools and tests. Do not use on the object whose hook is running.
    void destroy_immediate(GameObject& object);
    void destroy_immediate(Component& component);
    // Removes every object at once.
    void clear();

    // Path from the roots: the first segment names a root (or is a root index), the rest
    // as GameObject::find.
    [[nodiscard]] GameObject* find(std::string_view path) const;
    // Objects active in hierarchy with the tag, in tree order.
    [[nodiscard]] GameObject* find_with_tag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    [[nodiscard]] std::vector<GameObject*> roots() const;
    [[nodiscard]] std::size_t root_count() const { return roots_.size(); }
    [[nodiscard]] GameObject& root(std::size_t i) const { return *roots_.at(i); }

    [[nodiscard]] Time& time() { return time_; }
    [[nodiscard]] const Time& time() const { return time_; }
    [[nodiscard]] RoutineScheduler& routines() { return scheduler_; }

    template <class T, class... Args>
    T& add_system(Args&&... args) {
        static_assert(std::is_base_of_v<SceneSystem, T>);
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        s->scene_ = this;
        T& ref = *s;
        systems_.push_back(std::move(s));
        system_answers_.clear();
        return ref;
    }
    // The first system that is a T. Asked many times a frame (tweens of every shot, the
    // physics world), so each type's answer is kept until a system is added.
    template <class T>
    [[nodiscard]] T* system() const {
        const void* key = &system_key<T>;
        for (const SystemAnswer& a : system_answers_)
            if (a.key == key) return static_cast<T*>(a.system);
        T* found = nullptr;
        for (const auto& s : systems_)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        system_answers_.push_back({key, found});
        return found;
    }

    template <class T>
    void set_service(std::shared_ptr<T> service) {
        services_.set<T>(std::move(service));
    }
    template <class T>
    void set_service(std::unique_ptr<T> service) {
        services_.set<T>(std::move(service));
    }
    template <class T>
    [[nodiscard]] T* service() const {
        return services_.get<T>();
    }

    // Frame phases, in the order Engine::step calls them.
    void systems_begin_frame();
    void start_pass();
    void fixed_update_pass();
    void systems_fixed_step(float dt);
    void update_pass();
    void systems_after_update();
    void late_update_pass();
    void systems_end_frame();
    // Removes objects and components whose destruction is due.
    void remove_destroyed();
    void systems_render();
    // on_application_pause on every awoken component.
    void send_application_pause(bool paused);

    [[nodiscard]] std::size_t component_count() const { return components_.size(); }

private:
    friend class GameObject;
    friend class Component;

    template <class T>
    static constexpr char system_key = 0;  // its address names T
    struct SystemAnswer {
        const void* key;
        void* system;
    };

    struct DelayedDestroy {
        Handle<GameObject> object;
        Handle<Component> component;
        double due = 0.0;
    };

    void insert(std::unique_ptr<GameObject> object, GameObject* parent, std::size_t index);
    std::unique_ptr<GameObject> detach(GameObject& object);
    struct CloneMap;
    std::unique_ptr<GameObject> clone_tree(const GameObject& source, CloneMap& map);
    void retire(Component& c);
    void collect_with_tag(const GameObject& o, std::string_view tag, std::vector<GameObject*>& out,
                          bool first_only) const;

    Time time_;
    ServiceLocator services_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    mutable std::vector<SystemAnswer> system_answers_;
    RoutineScheduler scheduler_;
    ComponentList components_;
    std::vector<DelayedDestroy> delayed_destroys_;
    std::vector<DelayedDestroy> destroy_queue_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
