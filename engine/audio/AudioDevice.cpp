/*
 * Takes a clip's name from its path: the text after the last slash, or the whole path when there
 * is none.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {

std::string AudioClip::Name() const {
    size_t slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

}  // namespace engine
