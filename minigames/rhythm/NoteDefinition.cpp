/*
 * Turns a tempo into a clip length: a beat lasts 60 / bpm seconds, and the definition's rule picks
 * the multiple.
 */
#include "minigames/rhythm/NoteDefinition.h"

#include "engine/TimelineAsset.h"

void NoteDefinition::SetClipDuration(TimelineClip& clip, float bpm) const {
    if (bpm <= 0.0f) return;
    const double beat = 60.0 / static_cast<double>(bpm);
    switch (m_ClipDuration) {
        case ClipDurationType::Free: return;
        case ClipDurationType::Crochet: clip.duration = beat; return;
        case ClipDurationType::HalfCrochet: clip.duration = beat * 0.5; return;
        case ClipDurationType::QuarterCrochet: clip.duration = beat * 0.25; return;
        // At 120 bpm a beat is 0.5 s, so the default factor 1.2 gives 0.6 s.
        case ClipDurationType::ScaledCrochet: clip.duration = static_cast<double>(m_ScaledCrochetValue) * beat; return;
    }
}
