#pragma once
// The material of one renderer or image. The shared material is an asset that
// many renderers point at, so changing it shows on all of them; instance() gives
// this renderer its own copy on first use and from then on draws that copy,
// the way effects fade one icon without touching its neighbours.

#include <memory>
#include <optional>

#include "platform/render/material.hpp"

namespace engine {

class MaterialSlot {
public:
    [[nodiscard]] const std::shared_ptr<Material>& shared() const { return shared_; }
    // Also drops the instance copy, so the new asset is what draws.
    void set_shared(std::shared_ptr<Material> material) {
        shared_ = std::move(material);
        instance_.reset();
    }
    // Copied from the shared material (or empty when there is none) on first use.
    Material& instance() {
        if (!instance_) instance_ = shared_ ? *shared_ : Material();
        return *instance_;
    }
    [[nodiscard]] bool has_instance() const { return instance_.has_value(); }
    // What draws: the instance copy when there is one, else the shared asset; may be null.
    [[nodiscard]] const Material* effective() const { return instance_ ? &*instance_ : shared_.get(); }

private:
    std::shared_ptr<Material> shared_;
    std::optional<Material> instance_;
};

}  // namespace engine
