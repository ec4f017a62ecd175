/*
 * Keeps named floats in a list searched front to back; set_float() overwrites a match or appends,
 * so a name occurs at most once.
 */
#include "platform/render/material.hpp"

namespace engine {

// The pointer holds only until set_float() appends, which may move the elements.
const MaterialFloat* Material::find(std::string_view property) const {
    for (const MaterialFloat& f : floats_)
        if (f.name == property) return &f;
    return nullptr;
}

float Material::get_float(std::string_view property, float fallback) const {
    const MaterialFloat* f = find(property);
    return f ? f->value : fallback;
}

void Material::set_float(std::string_view property, float value) {
    for (MaterialFloat& f : floats_) {
        if (f.name == property) {
            f.value = value;
            return;
        }
    }
    floats_.push_back({std::string(property), value});
}

}  // namespace engine
