#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// A content file (scene, template, clip) that does not say what the engine
/// can build; the message names the file, the node and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
