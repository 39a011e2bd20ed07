/*
 * Holds the process-wide current device as a plain pointer that it does not own, and cuts a clip's
 * name from its path.
 */
#include "engine/audio/AudioDevice.h"

namespace engine {
namespace {
AudioDevice* g_Current = nullptr;
}  // namespace

std::string AudioClip::Name() const {
    size_t slash = m_Path.rfind('/');
    return slash == std::string::npos ? m_Path : m_Path.substr(slash + 1);
}

AudioDevice* AudioDevice::Current() { return g_Current; }
void AudioDevice::SetCurrent(AudioDevice* device) { g_Current = device; }

}  // namespace engine
