// The root of a screen: a node as large as the window whose bottom-left corner sits at its position.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    // A new empty scene (autoreleased).
    static Scene* create();
    Scene();

    // Gives the scene the window size (design units) as content size.
    bool init() override;
};

}  // namespace engine
