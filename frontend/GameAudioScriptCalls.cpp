/*
 * Turns the words of one script command into a call on the live sound service. The answer is empty
 * on success and a message on failure, and the checks come before the sound call, so a refused
 * command changes no sound.
 */
#include "frontend/GameAudioScriptCalls.h"

#include "frontend/GameAudioController.h"

namespace {
std::optional<bool> OnOff(const std::vector<std::string>& words) {
    if (words.size() != 2) return std::nullopt;
    if (words[1] == "on") return true;
    if (words[1] == "off") return false;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> GameAudioScriptCalls::Run(const std::vector<std::string>& words) {
    GameAudioController* audio = GameAudioController::Instance.Get();
    if (!audio) return std::string("no sound service");
    if (words.empty()) return std::string("audio call needs a word");
    const std::string& verb = words[0];
    if (verb == "coin" && words.size() <= 2) {
        bool plain = words.size() == 2 && words[1] == "plain";
        if (words.size() == 2 && !plain) return std::string("coin takes only 'plain'");
        // The flag is inverted: `coin` alone passes true, `coin plain` passes false.
        audio->PlayCoin(!plain);
        return std::nullopt;
    }
    if ((verb == "pause" || verb == "resume") && words.size() == 1) {
        audio->PauseResumeAudio(verb == "pause");
        return std::nullopt;
    }
    if (verb == "mute-sfx" || verb == "mute-music") {
        auto on = OnOff(words);
        if (!on) return verb + " needs on or off";
        if (verb == "mute-sfx") {
            audio->ToggleMuteSFX(*on);
        } else {
            audio->ToggleMuteMusic(*on);
        }
        return std::nullopt;
    }
    // A coin, pause or resume with too many words ends up here too, so `pause now` is reported as
    // unknown.
    return "unknown audio call '" + verb + "'";
}
