#pragma once
// Handle fields a component already reports through visit_refs can be set from
// a prefab by that name without registering them: {"type": "Camera2D", "target": "robot"}.

#include <string_view>

#include "platform/base/json.hpp"
#include "platform/core/component.hpp"
#include "platform/prefab/field_binding.hpp"

namespace engine {

// Whether visit_refs reports a handle (or list of handles) by this name.
bool reports_ref(Component& c, std::string_view field);

// Points that handle field at the objects the path (or list of paths) in value
// names; throws FieldValueError like a registered reference field.
void assign_reported_ref(Component& c, std::string_view field, const Json& value,
                         const RefResolver& resolver);

}  // namespace engine
