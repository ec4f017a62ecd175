#pragma once
// The summary grid after a multi-box purchase: one cell per result, shown one
// after another, then the close control. A cell's children by name: frame,
// icon, name, copies, mark1 (class 1), mark2 (class 2).

#include <functional>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "shop/gacha_item_look.hpp"

namespace engine {
class GameObject;
}

namespace chipstorm {

class GachaResultGrid : public engine::ComponentOf<GachaResultGrid> {
public:
    static constexpr float step_wait = 0.1f;

    engine::Handle<engine::GameObject> body;
    engine::Handle<engine::GameObject> close_btn;
    std::vector<engine::Handle<engine::GameObject>> cells;

    // Fills the cells and starts the sequence; `m_done` runs once every cell is shown.
    void show(const std::vector<GachaItemLook>& m_looks, std::function<void()> m_done);
    void hide();
    void visit_refs(engine::RefVisitor& m_visitor) override;

private:
    engine::Routine reveal(std::size_t m_count, std::function<void()> m_done);
};

}  // namespace chipstorm
