/*
 * Binds a list button to one song and forwards its clicks, with the button itself as argument, to
 * the callback given at Initialize.
 */
#include "minigames/rhythm/SongButton.h"

#include "engine/Button.h"
#include "engine/Label.h"
#include "minigames/rhythm/BeatscrollAsset.h"

void SongButton::Initialize(BeatscrollAsset* song, int index, std::function<void(SongButton*)> onClick) {
    m_Song = song;
    m_Index = index;
    clicked = std::move(onClick);
    if (m_SongName) m_SongName->text = song ? song->FullName() : std::string();
    // Connects only once: a repeated Initialize swaps song, index and callback without making one
    // click report twice.
    if (m_Button && !clickConnection) {
        boundButton = m_Button;
        clickConnection = m_Button->onClick.Connect([this, life = LifeToken()] {
            if (*life && clicked) clicked(this);
        });
    }
}

void SongButton::OnDestroy() {
    if (Button* button = boundButton.Get()) button->onClick.Disconnect(clickConnection);
    clickConnection = 0;
}
