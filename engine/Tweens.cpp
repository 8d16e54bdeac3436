/*
 * Keeps one process-wide list of tweens and advances it from the current engine's AfterUpdate
 * phase. A request takes a state from Make, fills in its own fields and hands it to Add, which
 * hooks Tick into the engine when needed and appends the state. Tick then calls Step on each
 * entry; Step counts down the delay, calls Begin once to read start values, and lets Apply write
 * the eased result. Stopping or finishing just marks a state dead, and the sweep at the end of
 * Tick removes it, so callbacks can stop tweens while the list is being walked.
 */
#include "engine/Tweens.h"

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace {
constexpr std::size_t MaxSpareTweens = 64;
constexpr std::size_t SpareTweensMadeAhead = 16;

enum class Kind { Value, Move, Scale, Rotate, RotateBy, Path };

// One tween's whole state. States wait in the spare list with these default values, so a new field
// needs a default that suits a fresh tween.
struct TweenState {
    TweenId id = 0;
    Kind kind = Kind::Value;
    // Tells a tween started without an owner, which runs freely, from one whose owner has been
    // destroyed; the reference gives null in both cases.
    bool hasOwner = false;
    Ref<GameObject> owner;
    TweenArgs args;
    std::function<void(float)> onUpdate;
    float from = 0.0f, to = 0.0f;  // value tweens
    // For RotateBy, target holds turns until Begin replaces it with the end angles.
    Vector3 start, target;         // moves, scales, rotations
    std::vector<Vector3> path;     // path tweens: start first
    float delayLeft = 0.0f;
    // Time within the current pass; the loop types wrap it when a pass ends.
    float elapsed = 0.0f;
    float duration = 0.0f;
    bool begun = false;
    bool reversed = false;  // second half of a ping-pong
    bool paused = false;
    // Out of reach of StopAll and not counted by RegisteredCount, but otherwise stepped like the
    // rest.
    bool forgotten = false;
    bool dead = false;
    // Step skips the tween while the frame count still equals this.
    int startFrame = 0;
};

struct State {
    // In start order. Dead entries stay here until the next sweep, so lookups must check the dead
    // flag.
    std::vector<std::unique_ptr<TweenState>> tweens;
    // Ended tweens' storage, cleared, for the next tweens to start.
    std::vector<std::unique_ptr<TweenState>> spare;
    // Incremented before use, so the first id is 1 and 0 can mean "not started". It isn't reset
    // for a new engine, so an old id can't match a later tween.
    TweenId nextId = 0;
    std::weak_ptr<int> hook;  // expires with the engine whose frame drives the tweens
};
State& S() {
    static State state;
    return state;
}

void Tick();

// Connects Tick to the current engine unless that is already done; false when there is no engine.
bool EnsureHooked() {
    State& s = S();
    if (!s.hook.expired()) return true;
    Engine* engine = Engine::Current();
    if (!engine) return false;
    s.tweens.clear();  // left over from an engine that is gone
    // Storage for the tweens a frame starts, made with the engine rather than in a frame.
    s.tweens.reserve(MaxSpareTweens);
    s.spare.reserve(MaxSpareTweens);
    while (s.spare.size() < SpareTweensMadeAhead) s.spare.push_back(std::make_unique<TweenState>());
    // The connected callback holds the one lasting reference to the token. When the engine lets go
    // of the callback, the weak hook expires, which is how the rest of the code notices that its
    // engine is gone.
    auto token = std::make_shared<int>(0);
    s.hook = token;
    engine->Phase(FramePhase::AfterUpdate).Connect([token] { Tick(); });
    return true;
}

float PathLength(const std::vector<Vector3>& path) {
    float length = 0.0f;
    for (std::size_t i = 1; i < path.size(); ++i) length += Vector3::Distance(path[i - 1], path[i]);
    return length;
}

// The point at fraction f of the path's length. With points at 0, 3 and 10 on one axis and f =
// 0.5, along is 5; the first segment uses up 3, and the remaining 2 of 7 gives 5. An f outside
// 0..1 extends the first or last segment.
Vector3 PointOnPath(const std::vector<Vector3>& path, float f) {
    if (path.empty()) return {};
    float total = PathLength(path);
    // With no length to divide up, the points coincide, so the last one will do.
    if (total <= 0.0f || path.size() == 1) return path.back();
    float along = f * total;
    for (std::size_t i = 1; i < path.size(); ++i) {
        float segment = Vector3::Distance(path[i - 1], path[i]);
        if (along <= segment || i + 1 == path.size()) {
            // A zero-length segment would divide by zero here.
            float t = segment > 0.0f ? along / segment : 1.0f;
            return Vector3::LerpUnclamped(path[i - 1], path[i], t);
        }
        along -= segment;
    }
    return path.back();
}

Vector3 ReadPosition(Transform& t, bool local) { return local ? t.localPosition : t.GetPosition(); }
void WritePosition(Transform& t, bool local, Vector3 v) {
    if (local) {
        t.localPosition = v;
    } else {
        t.SetPosition(v);
    }
}
Vector3 ReadEuler(Transform& t, bool local) { return local ? t.GetLocalEulerAngles() : t.GetEulerAngles(); }
void WriteEuler(Transform& t, bool local, Vector3 v) {
    if (local) {
        t.SetLocalEulerAngles(v);
    } else {
        t.SetEulerAngles(v);
    }
}

// Fixes the start value and the duration. It runs once per tween, after the delay, so loops reuse
// the first start value.
void Begin(TweenState& tw) {
    tw.begun = true;
    GameObject* go = tw.owner.Get();
    if (tw.kind != Kind::Value && go) {
        Transform& t = go->GetTransform();
        switch (tw.kind) {
            case Kind::Move: tw.start = ReadPosition(t, tw.args.isLocal); break;
            case Kind::Scale: tw.start = t.localScale; break;
            case Kind::Rotate: {
                // For a start of 350 and a target of 10 the difference is +20, so the target
                // becomes 370 and the plain interpolation in Apply doesn't turn back through 180.
                tw.start = ReadEuler(t, tw.args.isLocal);
                // Short way round on each axis.
                tw.target = {tw.start.x + Mathf::DeltaAngle(tw.start.x, tw.target.x),
                             tw.start.y + Mathf::DeltaAngle(tw.start.y, tw.target.y),
                             tw.start.z + Mathf::DeltaAngle(tw.start.z, tw.target.z)};
                break;
            }
            case Kind::RotateBy: {
                tw.start = ReadEuler(t, tw.args.isLocal);
                tw.target = tw.start + tw.target * 360.0f;
                break;
            }
            // The path needs the owner's position in front, so that even a single requested point
            // makes a segment. This must come before PathLength is taken below.
            case Kind::Path: tw.path.insert(tw.path.begin(), ReadPosition(t, tw.args.isLocal)); break;
            case Kind::Value: break;
        }
    }
    tw.duration = tw.args.time;
    // Has to follow the switch, because it measures from the start just read. A move of 10 units
    // at speed 5 lasts 2 seconds; a move of no distance gets duration 0 and completes in its first
    // step.
    if (tw.args.speed > 0.0f) {
        if (tw.kind == Kind::Move) tw.duration = Vector3::Distance(tw.start, tw.target) / tw.args.speed;
        if (tw.kind == Kind::Path) tw.duration = PathLength(tw.path) / tw.args.speed;
    }
}

// Writes the state for a progress of 0..1. Vectors are interpolated unclamped, so an ease that
// leaves 0..1 can overshoot the target.
void Apply(TweenState& tw, float progress) {
    float f = Easing::Evaluate(tw.args.easeType, progress);
    if (tw.kind == Kind::Value) {
        // The ends bypass the easing and the arithmetic, so rounding can't keep a value tween from
        // reaching its exact end value.
        float value = progress >= 1.0f ? tw.to : tw.from + (tw.to - tw.from) * f;
        if (progress <= 0.0f) value = tw.from;
        if (tw.onUpdate) tw.onUpdate(value);
        return;
    }
    GameObject* go = tw.owner.Get();
    if (!go) return;
    Transform& t = go->GetTransform();
    switch (tw.kind) {
        case Kind::Move: WritePosition(t, tw.args.isLocal, Vector3::LerpUnclamped(tw.start, tw.target, f)); break;
        case Kind::Scale: t.localScale = Vector3::LerpUnclamped(tw.start, tw.target, f); break;
        case Kind::Rotate:
        case Kind::RotateBy: WriteEuler(t, tw.args.isLocal, Vector3::LerpUnclamped(tw.start, tw.target, f)); break;
        case Kind::Path: WritePosition(t, tw.args.isLocal, PointOnPath(tw.path, f)); break;
        case Kind::Value: break;
    }
}

// Advances one tween by a frame. The early returns consume no time, so the delay also stands still
// while the tween is paused or its owner inactive.
void Step(TweenState& tw) {
    if (tw.dead || tw.paused || tw.startFrame == Time::frameCount()) return;
    if (tw.hasOwner) {
        GameObject* go = tw.owner.Get();
        if (!go) {
            tw.dead = true;
            return;
        }
        if (!go->activeInHierarchy()) return;
    }
    float dt = tw.args.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (tw.delayLeft > 0.0f) {
        tw.delayLeft -= dt;
        if (tw.delayLeft > 0.0f) return;
        // With 0.1 s of delay left and a frame of 0.25 s, delayLeft becomes -0.15 and the tween
        // starts with 0.15 s.
        dt = -tw.delayLeft;  // the rest of the frame counts towards the tween
        tw.delayLeft = 0.0f;
    }
    if (!tw.begun) Begin(tw);
    tw.elapsed += dt;
    if (tw.duration > 0.0f && tw.elapsed < tw.duration) {
        float progress = tw.elapsed / tw.duration;
        Apply(tw, tw.reversed ? 1.0f - progress : progress);
        return;
    }
    // A pass is complete.
    switch (tw.args.loopType) {
        case LoopType::None:
            Apply(tw, 1.0f);
            // Set before the callback, so IsRunning is already false for this tween inside it.
            tw.dead = true;
            if (tw.args.onComplete) {
                auto done = tw.args.onComplete;  // the state may go while it runs
                done();
            }
            return;
        case LoopType::Loop:
            Apply(tw, 1.0f);
            // Carries the surplus into the next pass: 1.25 s into a 1 s pass goes on at 0.25 s. A
            // zero duration must avoid fmod, which would give NaN.
            tw.elapsed = tw.duration > 0.0f ? std::fmod(tw.elapsed, tw.duration) : 0.0f;
            return;
        case LoopType::PingPong:
            // The forward half ends at progress 1 and the way back at 0.
            Apply(tw, tw.reversed ? 0.0f : 1.0f);
            tw.reversed = !tw.reversed;
            tw.elapsed = tw.duration > 0.0f ? std::fmod(tw.elapsed, tw.duration) : 0.0f;
            return;
    }
}

void Tick() {
    State& s = S();
    // Tweens started by callbacks join in the next frame (their start frame guard holds them too).
    std::size_t count = s.tweens.size();
    for (std::size_t i = 0; i < count && i < s.tweens.size(); ++i) {
        // This pointer survives a callback that starts tweens: the vector may reallocate, but the
        // states are held by unique_ptr and don't move.
        TweenState* tw = s.tweens[i].get();
        Step(*tw);
    }
    // Ended tweens leave in one sweep; their storage is cleared (callbacks released) and kept.
    std::size_t kept = 0;
    // Closes the gaps while keeping the order: with A dead, B and C move to slots 0 and 1. The
    // slots from kept on are then empty pointers, which the resize drops.
    for (std::size_t i = 0; i < s.tweens.size(); ++i) {
        if (!s.tweens[i]->dead) {
            if (kept != i) s.tweens[kept] = std::move(s.tweens[i]);
            ++kept;
            continue;
        }
        std::unique_ptr<TweenState> done = std::move(s.tweens[i]);
        *done = TweenState{};
        if (s.spare.size() < MaxSpareTweens) s.spare.push_back(std::move(done));
    }
    s.tweens.resize(kept);
}

// Gives the tween its id and puts it in the list. Returns 0, and the state is freed, when there is
// no engine.
TweenId Add(std::unique_ptr<TweenState> tw, GameObject* owner) {
    if (!EnsureHooked()) {
        Log::Warning("Tweens: no engine, tween not started");
        return 0;
    }
    State& s = S();
    tw->id = ++s.nextId;
    tw->hasOwner = owner != nullptr;
    // Only the reference is kept, so the tween doesn't rely on the raw pointer after this call.
    tw->owner = owner;
    tw->delayLeft = tw->args.delay;
    tw->startFrame = Time::frameCount();
    TweenId id = tw->id;
    s.tweens.push_back(std::move(tw));
    return id;
}

TweenState* Find(TweenId id) {
    for (auto& tw : S().tweens) {
        if (tw->id == id && !tw->dead) return tw.get();
    }
    return nullptr;
}

// Calls fn for each live tween of the owner. fn must not start tweens, since growing the list
// would break the loop.
template <typename Fn>
void ForOwner(const GameObject* owner, Fn fn) {
    // Without this, null would match tweens whose owner has been destroyed.
    if (!owner) return;
    for (auto& tw : S().tweens) {
        if (!tw->dead && tw->hasOwner && tw->owner.Get() == owner) fn(*tw);
    }
}

// Reuses a spare state if there is one. Tick resets states before storing them, so just the kind
// and arguments are set here.
std::unique_ptr<TweenState> Make(Kind kind, TweenArgs args) {
    State& s = S();
    std::unique_ptr<TweenState> tw;
    if (!s.spare.empty()) {
        tw = std::move(s.spare.back());
        s.spare.pop_back();
    } else {
        tw = std::make_unique<TweenState>();
    }
    tw->kind = kind;
    tw->args = std::move(args);
    return tw;
}
}  // namespace

TweenId Tweens::Value(GameObject* owner, float from, float to, TweenArgs args, std::function<void(float)> onUpdate) {
    auto tw = Make(Kind::Value, std::move(args));
    tw->from = from;
    tw->to = to;
    tw->onUpdate = std::move(onUpdate);
    return Add(std::move(tw), owner);
}

namespace {
// Move, scale and rotate tweens differ only in their kind and the vector they head for.
TweenId ToTarget(Kind kind, GameObject* owner, Vector3 target, TweenArgs args) {
    if (!owner) return 0;
    auto tw = Make(kind, std::move(args));
    tw->target = target;
    return Add(std::move(tw), owner);
}
}  // namespace

TweenId Tweens::MoveTo(GameObject* owner, Vector3 position, TweenArgs args) {
    return ToTarget(Kind::Move, owner, position, std::move(args));
}

TweenId Tweens::ScaleTo(GameObject* owner, Vector3 localScale, TweenArgs args) {
    return ToTarget(Kind::Scale, owner, localScale, std::move(args));
}

TweenId Tweens::RotateTo(GameObject* owner, Vector3 eulerDegrees, TweenArgs args) {
    return ToTarget(Kind::Rotate, owner, eulerDegrees, std::move(args));
}

TweenId Tweens::RotateBy(GameObject* owner, Vector3 turns, TweenArgs args) {
    return ToTarget(Kind::RotateBy, owner, turns, std::move(args));
}

TweenId Tweens::MoveAlongPath(GameObject* owner, std::vector<Vector3> points, TweenArgs args) {
    // Returns 0 for a null owner or an empty list of points.
    if (!owner || points.empty()) return 0;
    auto tw = Make(Kind::Path, std::move(args));
    tw->path = std::move(points);
    return Add(std::move(tw), owner);
}

void Tweens::Stop(TweenId id) {
    if (TweenState* tw = Find(id)) tw->dead = true;
}

void Tweens::Stop(GameObject* owner) {
    ForOwner(owner, [](TweenState& tw) { tw.dead = true; });
}

void Tweens::StopAll() {
    for (auto& tw : S().tweens) {
        if (!tw->forgotten) tw->dead = true;
    }
}

void Tweens::ForgetAll() {
    for (auto& tw : S().tweens) tw->forgotten = true;
}

// Affects the tweens the owner has now; one started later runs regardless.
void Tweens::Pause(GameObject* owner) {
    ForOwner(owner, [](TweenState& tw) { tw.paused = true; });
}

void Tweens::Resume(GameObject* owner) {
    ForOwner(owner, [](TweenState& tw) { tw.paused = false; });
}

// The hook is checked too, because tweens of a vanished engine stay in the list until the next
// tween is started.
bool Tweens::IsRunning(TweenId id) { return !S().hook.expired() && Find(id) != nullptr; }

int Tweens::Count(const GameObject* owner) {
    if (S().hook.expired()) return 0;
    int n = 0;
    ForOwner(owner, [&](TweenState&) { ++n; });
    return n;
}

int Tweens::RegisteredCount() {
    if (S().hook.expired()) return 0;
    int n = 0;
    for (auto& tw : S().tweens) n += (!tw->dead && !tw->forgotten) ? 1 : 0;
    return n;
}
