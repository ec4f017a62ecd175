#pragma once
// Registration of the engine's own components with their prefab fields. The
// app calls these explicitly at start-up, before the game registers its own.

#include <vector>

#include "platform/base/json.hpp"
#include "platform/prefab/component_registry.hpp"
#include "platform/render/material.hpp"

namespace engine {

// A renderer's or image's own material properties: {"_Steps": 4, "_AddColorFade": 0}.
std::vector<MaterialFloat> read_material_floats(const Json& j);

// Every engine component below.
void register_engine_components(ComponentRegistry& registry);

// Rigidbody2D, CircleCollider2D, BoxCollider2D.
void register_physics_components(ComponentRegistry& registry);
// SpriteRenderer, LineRenderer, ParticleBurst, Camera2D.
void register_render_components(ComponentRegistry& registry);
// Animator, AudioSource.
void register_anim_audio_components(ComponentRegistry& registry);
// Canvas, RectTransform, Image, Text, Button, CanvasGroup, ScrollView, InputBlocker, Joystick.
void register_ui_components(ComponentRegistry& registry);

}  // namespace engine
