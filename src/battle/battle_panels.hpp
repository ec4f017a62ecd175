#pragma once
// The battle's panels (level-up, artifact offer, field event, pause, artifact
// detail) made from their prefabs on a screen canvas and handed to the battle manager.

namespace engine {
class GameObject;
class PrefabLibrary;
class Scene;
}  // namespace engine

namespace chipstorm {

class PlayManager;

void make_battle_panels(engine::Scene& m_scene, engine::PrefabLibrary& m_prefabs,
                        engine::GameObject& m_canvas, PlayManager& m_pm);

}  // namespace chipstorm
