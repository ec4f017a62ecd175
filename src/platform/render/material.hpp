#pragma once
// Named float properties that effects animate ("_AddColorFade", "_Steps", ...).
// The SDL renderer turns the ones it knows into colour and alpha modulation; the
// rest stay readable so game code is the same whatever draws them.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct MaterialFloat {
    std::string name;
    float value = 0.0f;
};

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : name_(std::move(name)) {}

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] bool has_float(std::string_view property) const { return find(property) != nullptr; }
    // fallback for a property never set.
    [[nodiscard]] float get_float(std::string_view property, float fallback = 0.0f) const;
    void set_float(std::string_view property, float value);
    // In the order they were first set.
    [[nodiscard]] const std::vector<MaterialFloat>& floats() const { return floats_; }

private:
    [[nodiscard]] const MaterialFloat* find(std::string_view property) const;

    std::string name_;
    // A material has a few properties, so a flat list beats a map.
    std::vector<MaterialFloat> floats_;
};

}  // namespace engine
