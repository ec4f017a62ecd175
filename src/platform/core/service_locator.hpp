#pragma once
// One instance per type of the shared services (Resources, SaveStore, Input,
// the audio backend, ...). Setting a service of a type replaces the old one.

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine {

class ServiceLocator {
public:
    template <class T>
    void set(std::shared_ptr<T> service) {
        if (service)
            services_[std::type_index(typeid(T))] = std::move(service);
        else
            services_.erase(std::type_index(typeid(T)));
    }
    template <class T>
    void set(std::unique_ptr<T> service) {
        set<T>(std::shared_ptr<T>(std::move(service)));
    }
    // nullptr when none was set.
    template <class T>
    [[nodiscard]] T* get() const {
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }
    void clear() { services_.clear(); }

private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

}  // namespace engine
