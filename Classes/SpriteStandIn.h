// TEMPORARY until the engine's Sprite lands: a node with the picture's name.
#pragma once
#include <string>
#include "engine/scene/Node.h"
namespace engine {
class Sprite : public Node {
public:
    static Sprite* create(const std::string&) { return createNode<Sprite>(); }
};
}  // namespace engine
