// The smallest scene that follows the game's frame: an empty window-sized layer with the vertical
// fit. Copy it to start a new scene; the host tools and bridge tests run it as a neutral scene.
#pragma once

#include "Classes/SceneFrame.h"

class TemplateScene : public SceneFrame<TemplateScene> {
public:
    bool init() override;
    void keyBackClicked() override;
};
