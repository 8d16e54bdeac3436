#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../../EmptyTestScene.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "minigames/rhythm/BeatscrollAsset.h"
#include "minigames/rhythm/Note.h"
#include "minigames/rhythm/RhythmClip.h"
#include "minigames/rhythm/RhythmDirector.h"
#include "minigames/rhythm/RhythmProcessor.h"
#include "minigames/rhythm/RhythmSceneBuilder.h"
#include "minigames/rhythm/RhythmSceneHost.h"
#include "minigames/rhythm/RhythmTrack.h"
#include "minigames/rhythm/TrackObject.h"

// The rhythm engine in an empty scene with a song built in code, timed by the real clock (no music
// source). Reports of the processor are collected in order.
struct RhythmRig {
    Engine engine;
    RhythmSceneBuilder::Engine built;
    std::map<std::string, Prefab, std::less<>> templates;
    BeatscrollAsset song;
    std::vector<NoteTriggerEventData> reports;
    float dt = 1.0f / 60.0f;

    explicit RhythmRig(std::size_t lanes = 4) {
        LoadEmptyTestScene(engine);
        built = RhythmSceneBuilder::Build(lanes);
        templates = RhythmSceneHost::MakeNoteTemplates();
        for (std::size_t i = 0; i < lanes; ++i) {
            auto track = std::make_unique<RhythmTrack>();
            track->m_ID = static_cast<int>(i);
            song.tracks.push_back(std::move(track));
        }
        built.processor->OnNoteTriggerEvent.Connect([this](NoteTriggerEventData& data) { reports.push_back(data); });
        engine.Step(dt);
    }

    RhythmDirector& Director() { return *built.director; }

    // A clip of that note kind on the lane; the definition is made once per kind and length rule.
    RhythmClip& AddClip(int lane, const std::string& kind, double start, double duration,
                        ClipDurationType type = ClipDurationType::Free, int count = 0) {
        const NoteDefinition* definition = nullptr;
        for (const auto& existing : song.noteDefinitions)
            if (existing->name == kind && existing->m_ClipDuration == type) definition = existing.get();
        if (!definition) {
            auto made = std::make_unique<NoteDefinition>();
            made->name = kind;
            made->m_NotePrefab = &templates.at(kind);
            made->m_ClipDuration = type;
            song.noteDefinitions.push_back(std::move(made));
            definition = song.noteDefinitions.back().get();
        }
        auto clip = std::make_shared<RhythmClip>();
        clip->m_NoteDefinition = definition;
        clip->m_ClipParameters.m_IntParameter = count;
        song.tracks[static_cast<std::size_t>(lane)]->clips.push_back(TimelineClip{start, duration, clip});
        return *clip;
    }

    void Play(double length = 0.0) {
        song.duration = length > 0.0 ? length : song.ContentEnd() + 5.0;
        Director().PlaySong(&song);
    }
    // Steps frames until the timeline reaches t.
    void RunTo(double t) {
        for (int i = 0; i < 100000 && Director().TimelineTime() < t; ++i) engine.Step(dt);
    }
    TrackObject& Lane(int lane) { return *built.lanes[static_cast<std::size_t>(lane)]; }
    Note* Current(int lane) { return Lane(lane).CurrentNote(); }

    // An input on the lane that happened at timeline time `at` (at or before the frame's time).
    void Send(int lane, int inputID, double at, Vector2 direction = Vector2::zero()) {
        InputEventData& input = records[lane];
        input.trackID = lane;
        input.inputID = inputID;
        input.direction = direction;
        input.timestamp = Time::realtimeSinceStartupAsDouble() - (Director().TimelineTime() - at);
        built.processor->TriggerInput(input);
    }

    std::map<int, InputEventData> records;
};
