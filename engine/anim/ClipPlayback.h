#pragma once
// One clip being played: how far in it is, whether it loops, and whether it
// has reached its end. Shared by the animator's states and the single-clip
// player.
#include <memory>

#include "engine/anim/AnimClip.h"

namespace engine {

class ClipPlayback {
public:
    /// Starts `clip` (may be null: nothing to play) from its beginning.
    void Start(std::shared_ptr<const AnimClip> clip, bool loop);
    /// Ends playback; nothing is applied any more.
    void Stop() { m_Clip.reset(); m_Elapsed = 0; }
    /// Moves on by `dtSec` seconds of clip time (negative values hold).
    void Advance(float dtSec) { if (dtSec > 0) m_Elapsed += dtSec; }
    /// Sets the clip's values at the current time on `root` and below.
    void Apply(Node& root) const;

    /// The clip started last, or null.
    const std::shared_ptr<const AnimClip>& Clip() const { return m_Clip; }
    /// Seconds played since the start (not wrapped).
    float Elapsed() const { return m_Elapsed; }
    /// Time inside the clip in seconds (wrapped when looping, held at the end otherwise).
    float ClipTime() const { return m_Clip ? m_Clip->WrapTime(m_Elapsed, m_Loop) : 0.0f; }
    /// True once the whole clip has played at least once (always true without a clip).
    bool FinishedOnce() const;
    /// True while a clip plays: looping, or not yet at its end.
    bool Playing() const { return m_Clip && (m_Loop || !FinishedOnce()); }

private:
    std::shared_ptr<const AnimClip> m_Clip;
    bool m_Loop = false;
    float m_Elapsed = 0;
};

}  // namespace engine
