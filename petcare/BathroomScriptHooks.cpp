/*
 * Lets a script play and check the bath and the brushing. Calls send synthetic first-finger
 * presses, drags and releases to the same buttons and touch area a player uses, so the activity's
 * own handlers do the work. Expectations compare the current state as text and answer nothing when
 * it matches, or a description when it doesn't. Printers give that same description. No state is
 * kept here: the activity is looked up again for each request, and a missing one gives a "not
 * built" answer.
 */
#include "petcare/BathroomScriptHooks.h"

#include <cstdio>
#include <string>

#include "core/SaveData.h"
#include "engine/ScriptHooks.h"
#include "frontend/NMenuManager.h"
#include "petcare/BathTub.h"
#include "petcare/BuildableObjects.h"
#include "petcare/MenuPetCare.h"
#include "petcare/PetBrushing.h"

namespace {
using Reply = ScriptHooks::CallReply;
using Words = std::vector<std::string>;

// Null while there is no menu manager or it has no pet-care menu; callers must check.
MenuPetCare* House() {
    NMenuManager* manager = NMenuManager::Manager.Get();
    return manager ? manager->menuPetCare.Get() : nullptr;
}

// The first action in the house's list whose dynamic type is A or derives from it. Null covers
// both a missing house and a house without such an action, which callers report as "not built".
template <typename A>
A* Find() {
    MenuPetCare* house = House();
    if (!house) return nullptr;
    for (PetCareAction* action : house->allPetCareActions)
        if (auto* found = dynamic_cast<A*>(action)) return found;
    return nullptr;
}

// Two fixed decimals, so that a script can match a float as exact text: 0.5 becomes "0.50", and an
// expected "0.5" would not match it.
std::string TwoDecimals(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Hyphenated to stay a single word, since an expectation takes exactly one word as its value.
const char* Done(bool done) { return done ? "done" : "not-done"; }

// Position and press position are equal, so each event reads as a finger that hasn't travelled
// since its press.
PointerEventData FirstFinger(Vector2 at) {
    PointerEventData e;
    e.pointerId = 0;
    e.position = at;
    e.pressPosition = at;
    return e;
}

// ---- the bath ----

std::string BathPhase(const BathTub& bath) {
    // Reads the running flags and not the routine handles, because a handle stays set until the
    // bath ends and would still name a phase that is over.
    if (bath.soapPhaseRunning) return "soap";
    if (bath.showerPhaseRunning) return "shower";
    return "idle";
}

// Also serves as the explanation in rejected calls and failed expectations, so a script log shows
// the whole state and not just the value that differed.
std::string DescribeBath() {
    BathTub* bath = Find<BathTub>();
    MenuPetCare* house = House();
    if (!bath || !house) return "bath: not built";
    const char* held = bath->soapIsBeingHeld ? "soap" : bath->showerIsBeingHeld ? "shower" : "nothing";
    return "bath: phase " + BathPhase(*bath) + ", bubbles " + std::to_string(bath->ShowingBubbles()) + "/" +
           std::to_string(bath->bubbleArray.size()) + ", raised " + std::to_string(bath->activeBubbles) +
           ", shown dirt " + TwoDecimals(house->shownDirtLevel) + ", holding " + held + ", tutorial " +
           Done(SaveData::CompletedBathTutorial());
}

Reply BathCall(const Words& words) {
    BathTub* bath = Find<BathTub>();
    if (!bath) return Reply::Rejected("bath: not built");
    if (words.size() != 1) return Reply::Rejected("bath: one of soap-on-pet, soap-off, shower-on, shower-off");
    const std::string& what = words[0];
    if (what == "soap-on-pet") {
        // The phase must be running and the button visible, so a script can't press soap that the
        // player couldn't reach.
        if (!bath->soapPhaseRunning || !bath->btnSoapDrag || !bath->btnSoapDrag->gameObject().activeInHierarchy())
            return Reply::Rejected("bath: the soap is not out (" + DescribeBath() + ")");
        // Pressed with the first finger and dragged over the foam, held at the depth a drag holds it.
        bath->btnSoapDrag->OnPointerDown(FirstFinger({540.0f, 960.0f}));
        // Done after the press, so this placement replaces any position the press gave the soap.
        // The world position is set first and the local depth second: SetPosition rewrites all
        // three local coordinates, so the reverse order would lose SoapHeldZ.
        if (!bath->bubbleArray.empty() && bath->bubbleArray[0] && bath->soap) {
            Transform& soap = bath->soap->GetTransform();
            soap.SetPosition(bath->bubbleArray[0]->GetTransform().parent()->GetPosition());
            soap.localPosition.z = BathTub::SoapHeldZ;
        }
        return {"bath: soap held on the pet"};
    }
    // Needs only the button, not a running phase, so a script can still let go after the phase has
    // moved on.
    if (what == "soap-off") {
        if (!bath->btnSoapDrag) return Reply::Rejected("bath: no soap");
        bath->btnSoapDrag->OnPointerUp(FirstFinger({540.0f, 960.0f}));
        return {"bath: soap let go"};
    }
    if (what == "shower-on") {
        if (!bath->showerPhaseRunning || !bath->btnShowerDrag || !bath->btnShowerDrag->gameObject().activeInHierarchy())
            return Reply::Rejected("bath: the shower is not out (" + DescribeBath() + ")");
        bath->btnShowerDrag->OnPointerDown(FirstFinger({540.0f, 960.0f}));
        return {"bath: shower on, aimed at the pet"};
    }
    if (what == "shower-off") {
        if (!bath->btnShowerDrag) return Reply::Rejected("bath: no shower");
        bath->btnShowerDrag->OnPointerUp(FirstFinger({540.0f, 960.0f}));
        return {"bath: shower off"};
    }
    return Reply::Rejected("bath: unknown call '" + what + "' (soap-on-pet, soap-off, shower-on, shower-off)");
}

// Takes a value's name and the expected text. An empty result means the expectation holds; a
// string says why it doesn't, including for a wrong word count or an unknown name.
std::optional<std::string> BathExpect(const Words& args) {
    BathTub* bath = Find<BathTub>();
    if (!bath || args.size() != 2) return DescribeBath() + " (expect bath phase|bubbles|tutorial VALUE)";
    std::string seen;
    if (args[0] == "phase") seen = BathPhase(*bath);
    else if (args[0] == "bubbles") seen = std::to_string(bath->ShowingBubbles());
    else if (args[0] == "tutorial") seen = Done(SaveData::CompletedBathTutorial());
    else return "an unknown bath value '" + args[0] + "' (phase, bubbles, tutorial)";
    // Compared as text, not as numbers: with 5 bubbles showing, "5" matches and "05" does not.
    if (seen == args[1]) return std::nullopt;
    return DescribeBath();
}

// ---- brushing and the hairbrush ----

std::string BrushState(const PetBrushing& brushing) {
    // The order decides when several flags are set: the walk back wins over the celebration, and
    // that over brushing. A pause is reported only while brushing is under way.
    if (brushing.inEndingAnim) return "walking-back";
    if (brushing.finishedBrushing) return "celebrating";
    if (brushing.isCurrentlyBrushing) return brushing.isPaused ? "paused" : "brushing";
    return "idle";
}

std::string DescribeBrush() {
    PetBrushing* brushing = Find<PetBrushing>();
    if (!brushing) return "brush: not built";
    // A missing progress bar reads as 0.00 here and in the expectation.
    const float bar = brushing->currentProgress ? brushing->currentProgress->value() : 0.0f;
    return "brush: " + BrushState(*brushing) + ", bar " + TwoDecimals(bar) + ", hairbrush " +
           (BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked) ? "built" : "not built") +
           ", tutorial " + Done(SaveData::CompletedBrushTutorial());
}

Reply BrushCall(const Words& words) {
    PetBrushing* brushing = Find<PetBrushing>();
    PettingDetector* area = brushing ? brushing->brushingDetector.Get() : nullptr;
    if (!area || !brushing->petCamera) return Reply::Rejected("brush: not built");
    if (words.size() != 1) return Reply::Rejected("brush: one of tap, on-target, off-target, let-go");
    const std::string& what = words[0];
    if (!area->gameObject().activeInHierarchy()) return Reply::Rejected("brush: the brush area is hidden (" + DescribeBrush() + ")");
    // Aims at the hair where it is now, and at the fixed brushTarget when there is no hair.
    const Vector3 target = brushing->hair ? brushing->hair->transform().GetPosition() : brushing->brushTarget;
    // Shifts the target along world x before projecting it through the pet camera, so the offset
    // is in world units and its size in pixels follows the camera. The projected depth is dropped.
    const auto screenAt = [&](float sideways) {
        const Vector3 p = brushing->petCamera->WorldToScreenPoint(target + Vector3{sideways, 0, 0});
        return Vector2{p.x, p.y};
    };
    // Press and release arrive in the same call at the same point, with no drag between them.
    if (what == "tap") {
        area->OnPointerDown(FirstFinger(screenAt(0.0f)));
        area->OnPointerUp(FirstFinger(screenAt(0.0f)));
        return {"brush: tapped the brush"};
    }
    if (what == "on-target" || what == "off-target") {
        // 0.1 units beside the target counts as on it, 1.5 units as off it.
        const Vector2 at = screenAt(what == "on-target" ? 0.1f : 1.5f);
        // Presses only if the finger is up. While it is already down, a further call just drags it
        // to the new point, so successive calls can form one stroke that moves on and off the
        // target.
        if (area->playerLetGo) area->OnPointerDown(FirstFinger(at));
        area->OnDrag(FirstFinger(at));
        return {"brush: dragged " + what};
    }
    if (what == "let-go") {
        // Releases at the target's current screen point, wherever the last drag was.
        area->OnPointerUp(FirstFinger(screenAt(0.0f)));
        return {"brush: let go"};
    }
    return Reply::Rejected("brush: unknown call '" + what + "' (tap, on-target, off-target, let-go)");
}

std::optional<std::string> BrushExpect(const Words& args) {
    PetBrushing* brushing = Find<PetBrushing>();
    if (!brushing || args.size() != 2) return DescribeBrush() + " (expect brush state|bar|hairbrush|tutorial VALUE)";
    std::string seen;
    if (args[0] == "state") seen = BrushState(*brushing);
    else if (args[0] == "bar") seen = TwoDecimals(brushing->currentProgress ? brushing->currentProgress->value() : 0.0f);
    else if (args[0] == "hairbrush") seen = BuildableObjects::IsBuilt(BuildableObjectFlags::HairBrushUnlocked) ? "built" : "not-built";
    else if (args[0] == "tutorial") seen = Done(SaveData::CompletedBrushTutorial());
    else return "an unknown brush value '" + args[0] + "' (state, bar, hairbrush, tutorial)";
    if (seen == args[1]) return std::nullopt;
    return DescribeBrush();
}
}  // namespace

// Printers, calls and expectations are registered separately, so "bath" and "brush" each serve as
// a name in all three.
void BathroomScriptHooks::Register() {
    ScriptHooks::RegisterPrinter("bath", DescribeBath);
    ScriptHooks::RegisterPrinter("brush", DescribeBrush);
    // `call bath soap-on-pet|soap-off|shower-on|shower-off`: the first finger on the soap or the shower.
    ScriptHooks::RegisterCall("bath", BathCall);
    // `call brush tap|on-target|off-target|let-go`: the first finger on the brush area.
    ScriptHooks::RegisterCall("brush", BrushCall);
    // `expect bath phase idle|soap|shower`, `expect bath bubbles N`, `expect bath tutorial done|not-done`.
    ScriptHooks::RegisterExpectation("bath", BathExpect);
    // `expect brush state idle|paused|brushing|celebrating|walking-back`, `expect brush bar 0.50`,
    // `expect brush hairbrush built|not-built`, `expect brush tutorial done|not-done`.
    ScriptHooks::RegisterExpectation("brush", BrushExpect);
}
