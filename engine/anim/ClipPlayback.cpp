/*
 * Keeps elapsed time as a plain running sum from Start and converts it to clip time only when
 * values are applied.
 */
#include "engine/anim/ClipPlayback.h"

namespace engine {

void ClipPlayback::Start(std::shared_ptr<const AnimClip> clip, bool loop) {
    m_Clip = std::move(clip);
    m_Loop = loop;
    m_Elapsed = 0;
}

void ClipPlayback::Apply(Node& root) const {
    if (m_Clip) m_Clip->Apply(root, ClipTime());
}

// The tolerance lets a sum of frame times that rounds slightly short still count as the end.
bool ClipPlayback::FinishedOnce() const { return !m_Clip || m_Elapsed + AnimClip::kEndTolerance >= m_Clip->Length(); }

}  // namespace engine
