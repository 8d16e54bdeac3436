#pragma once
#include <optional>
#include <string>
#include <vector>

// Sound-service calls for the headless script, for the program to register (for example behind a
// script verb `call audio WORDS...`). Each returns nothing when it ran, else what went wrong.
//   coin [plain]        one coin: rising on the coin source (default) or plain on the effect pool
//   pause | resume      PauseResumeAudio(true | false)
//   mute-sfx on|off     ToggleMuteSFX
//   mute-music on|off   ToggleMuteMusic
class GameAudioScriptCalls {
public:
    static std::optional<std::string> Run(const std::vector<std::string>& words);
};
