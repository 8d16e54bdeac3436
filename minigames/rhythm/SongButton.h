/*
 * Holds a song, its index and a click callback, all set by Initialize, so the list's owner can
 * tell from the reported button which song was chosen.
 */
#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Signal.h"

class BeatscrollAsset;
class Button;
class Label;

// One song of the chooser's list: shows the song's full name and reports its clicks.
class SongButton : public Component {
public:
    Label* m_SongName = nullptr;
    Button* m_Button = nullptr;

    BeatscrollAsset* Song() const { return m_Song; }
    int Index() const { return m_Index; }
    Button* GetButton() const { return m_Button; }
    Label* SongName() const { return m_SongName; }

    void Initialize(BeatscrollAsset* song, int index, std::function<void(SongButton*)> onClick);

protected:
    void OnDestroy() override;

private:
    BeatscrollAsset* m_Song = nullptr;
    int m_Index = 0;
    // Read at click time, so the latest Initialize decides who is told; an empty one is skipped.
    std::function<void(SongButton*)> clicked;
    Ref<Button> boundButton;
    // 0 means not connected.
    SignalConnection clickConnection = 0;
};
