/*
 * Registers SoundManager for prefabs, with its two track lists bound to setters that turn names
 * into clips.
 */
#include "presentation/presentation_components.hpp"

#include "presentation/sound_manager.hpp"

namespace chipstorm {

void register_presentation_components(engine::ComponentRegistry& m_registry) {
    m_registry.add<SoundManager>("SoundManager")
        .field("main_bgms", &SoundManager::set_main_bgm_names)
        .field("field_bgms", &SoundManager::set_field_bgm_names);
}

}  // namespace chipstorm
