#pragma once
// The canvases of a scene that have woken, kept as they wake and go, so whoever draws or
// hit-tests canvases each frame looks at a handful of entries instead of every component
// of every object. A canvas that never woke sits on an object that was never active, so
// nothing below it draws either.

#include <vector>

#include "platform/core/handle.hpp"

namespace engine {

class Canvas;
class Scene;

class CanvasList {
public:
    // The scene's list, made on first use.
    static CanvasList& of(Scene& scene);
    // The scene's list, or nullptr when no canvas ever woke there.
    static const CanvasList* find(const Scene& scene);

    void add(Canvas& canvas);
    void remove(const Canvas& canvas);

    // Active and enabled canvases with no canvas on an ancestor, in tree order (parents
    // first, then children in order; canvases of one object in component order).
    void top_level(std::vector<const Canvas*>& out) const;

private:
    std::vector<Handle<Canvas>> canvases_;
};

}  // namespace engine
