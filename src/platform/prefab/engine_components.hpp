#pragma once
// Registration of the engine's own components with their prefab fields. The
// app calls these explicitly at start-up, before the game registers its own.

#include "platform/prefab/component_registry.hpp"

namespace engine {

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
