#pragma once
// What a trigger callback is told about one touching pair, from the side of
// the node that receives it.
#include <string>

#include "engine/scene/NodeRef.h"

namespace engine {

class Collider2D;
class Node;

struct Contact {
    /// The receiving node's collider of the pair.
    Collider2D& self;
    /// The collider it touches.
    Collider2D& other;
    /// The node of `other`; valid for the duration of the callback.
    Node& otherNode;
    /// A handle to `otherNode` that is safe to keep.
    NodeRef otherRef;
    /// Tag and layer of `otherNode` when the callback was made.
    std::string otherTag;
    int otherLayer = 0;
};

}  // namespace engine
