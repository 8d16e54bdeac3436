/*
 * Turns the bytes of a MIDI file into a list of notes timed in seconds. A bounds-checked cursor
 * walks the header and then each track, collecting note and tempo events with their absolute
 * ticks. The events of all tracks are then sorted into one sequence, because a tempo in one track
 * changes the timing of the others. A single pass over that sequence converts ticks to seconds and
 * pairs note-ons with note-offs. Any refusal ends the parse with no partial result.
 */
#include "minigames/rhythm/MidiFile.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {
struct Cursor {
    std::string_view bytes;
    std::size_t at = 0;
    std::string problem;

    bool Fail(std::string why) {
        // The first reason is kept, so a precise one from Be or Var survives the broader one the
        // caller gives afterwards.
        if (problem.empty()) problem = std::move(why);
        return false;
    }
    // Compares against the bytes left rather than adding n to the position, so a huge n from the
    // file cannot wrap around.
    bool Has(std::size_t n) const { return at <= bytes.size() && bytes.size() - at >= n; }
    std::optional<std::uint32_t> Be(int n) {
        if (!Has(static_cast<std::size_t>(n))) {
            Fail("the file ends early");
            return std::nullopt;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at++]);
        return v;
    }
    // A variable-length quantity: 7 bits a byte, high bit set while more follow, at most 4 bytes.
    std::optional<std::uint32_t> Var(std::size_t end) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            if (at >= end) {
                Fail("a number runs past its track");
                return std::nullopt;
            }
            const auto b = static_cast<unsigned char>(bytes[at++]);
            // For example, 0x81 0x48 gives 1 * 128 + 72 = 200.
            v = (v << 7) | (b & 0x7Fu);
            if (!(b & 0x80u)) return v;
        }
        Fail("a number is longer than 4 bytes");
        return std::nullopt;
    }
};

struct RawEvent {
    std::uint64_t tick;
    int order;  // within a tick: tempo first, then note offs, then note ons
    int channel, key, velocity;  // key -1: tempo (velocity holds microseconds per quarter)
    std::uint32_t tempo;
};
}  // namespace

std::optional<MidiFile> MidiFile::Parse(std::string_view bytes, std::string* error) {
    Cursor c{bytes, 0, {}};
    auto refuse = [&](std::string why) -> std::optional<MidiFile> {
        c.Fail(std::move(why));
        if (error) *error = c.problem;
        return std::nullopt;
    };
    if (bytes.size() > MaxBytes) return refuse("the file is larger than 4 MiB");
    // 14 bytes cover the tag, the length and three 2-byte fields, so the four reads below all
    // yield a value and can be dereferenced.
    if (!c.Has(14) || bytes.substr(0, 4) != "MThd") return refuse("no MIDI header");
    c.at = 4;
    const auto headerLength = c.Be(4);
    const auto format = c.Be(2);
    const auto trackCount = c.Be(2);
    const auto division = c.Be(2);
    // The length counts the 6 bytes just read; anything beyond them is skipped before the first
    // track.
    if (!headerLength || *headerLength < 6 || !c.Has(*headerLength - 6)) return refuse("a bad header length");
    if (*format > 1) return refuse("only formats 0 and 1 are read");
    if (*division == 0 || (*division & 0x8000u)) return refuse("only ticks per quarter note are read");
    if (*trackCount == 0 || *trackCount > MaxTracks) return refuse("the track count is not 1 to 64");
    c.at += *headerLength - 6;

    std::vector<RawEvent> events;
    std::uint64_t lastTick = 0;
    for (std::uint32_t t = 0; t < *trackCount; ++t) {
        if (!c.Has(8) || bytes.substr(c.at, 4) != "MTrk") return refuse("track " + std::to_string(t) + " is missing");
        c.at += 4;
        const auto length = c.Be(4);
        if (!length || !c.Has(*length)) return refuse("track " + std::to_string(t) + " runs past the file");
        const std::size_t end = c.at + *length;
        std::uint64_t tick = 0;
        // Running status does not carry over from one track to the next.
        int status = 0;
        while (c.at < end) {
            const auto delta = c.Var(end);
            if (!delta) return refuse(c.problem);
            tick += *delta;
            if (c.at >= end) return refuse("an event runs past its track");
            int byte = static_cast<unsigned char>(bytes[c.at]);
            // Only a status byte is consumed here. Otherwise the byte is the first data byte of an
            // event that reuses the last status: after 90 3C 64, a delta followed by 3E 64 is
            // another note-on.
            if (byte & 0x80) {
                ++c.at;
                status = byte;
            } else if (status == 0) {
                return refuse("running status without a status");
            }
            if (status == 0xFF) {
                if (c.at >= end) return refuse("a meta event runs past its track");
                const int type = static_cast<unsigned char>(bytes[c.at++]);
                const auto size = c.Var(end);
                // Var never moves past end, so the subtraction cannot go below zero.
                if (!size || end - c.at < *size) return refuse("a meta event runs past its track");
                if (type == 0x51) {
                    if (*size != 3) return refuse("a tempo is not 3 bytes");
                    // Three bytes, high byte first: 07 A1 20 is 500000 microseconds per quarter,
                    // or 120 bpm.
                    const std::uint32_t micro = (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[c.at])) << 16) |
                                                (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[c.at + 1])) << 8) |
                                                static_cast<unsigned char>(bytes[c.at + 2]);
                    if (micro == 0) return refuse("a tempo of 0");
                    events.push_back(RawEvent{tick, 0, 0, -1, 0, micro});
                }
                c.at += *size;
                status = 0;  // meta and system events cancel running status
                // End of track. Its delta is already in tick, so silence after the last note
                // counts towards the length; bytes left in the track are skipped.
                if (type == 0x2F) break;
                continue;
            }
            if (status == 0xF0 || status == 0xF7) {
                const auto size = c.Var(end);
                if (!size || end - c.at < *size) return refuse("a system event runs past its track");
                c.at += *size;
                status = 0;
                continue;
            }
            const int kind = status & 0xF0;
            const int channel = status & 0x0F;
            // Program change and channel pressure carry one data byte.
            const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
            if (end - c.at < static_cast<std::size_t>(dataBytes)) return refuse("a channel event runs past its track");
            const int a = static_cast<unsigned char>(bytes[c.at]);
            const int b = dataBytes == 2 ? static_cast<unsigned char>(bytes[c.at + 1]) : 0;
            if ((a & 0x80) || (b & 0x80)) return refuse("a data byte above 127");
            c.at += static_cast<std::size_t>(dataBytes);
            // A note-on with velocity 0 is a note-off.
            if (kind == 0x90 && b > 0) events.push_back(RawEvent{tick, 2, channel, a, b, 0});
            else if (kind == 0x80 || kind == 0x90) events.push_back(RawEvent{tick, 1, channel, a, 0, 0});
            // A complete note takes two events, hence the doubling; tempo events count towards the
            // same limit.
            if (events.size() > MaxNotes * 2) return refuse("more than 200000 notes");
        }
        lastTick = std::max(lastTick, tick);
        c.at = end;
    }

    // Offs go before ons so that a key released and struck again on one tick closes the old note
    // and leaves the new one open; the other way round, the off would end the new note at zero
    // length. Stability keeps file order among equals, so the last of several tempos on a tick
    // stays in force.
    std::stable_sort(events.begin(), events.end(), [](const RawEvent& x, const RawEvent& y) {
        return std::tie(x.tick, x.order) < std::tie(y.tick, y.order);
    });
    MidiFile file;
    const double ticksPerQuarter = static_cast<double>(*division);
    double secondsPerTick = 0.5 / ticksPerQuarter;  // 120 bpm until a tempo says otherwise
    double now = 0.0;
    std::uint64_t at = 0;
    bool tempoSeen = false;
    std::map<std::pair<int, int>, std::size_t> sounding;  // (channel, key) -> index in notes
    for (const RawEvent& e : events) {
        // The span before an event runs at the tempo in force until then. With 480 ticks per
        // quarter, 480 ticks at 120 bpm bring now to 0.5; after a tempo of 1000000, the next 480
        // bring it to 1.5.
        now += static_cast<double>(e.tick - at) * secondsPerTick;
        at = e.tick;
        if (e.key < 0) {
            secondsPerTick = static_cast<double>(e.tempo) / 1e6 / ticksPerQuarter;
            if (!tempoSeen) file.firstTempoBpm = 60e6 / static_cast<double>(e.tempo);
            tempoSeen = true;
        } else if (e.order == 2) {
            const auto key = std::make_pair(e.channel, e.key);
            // A key struck again while it sounds ends its earlier note at this moment.
            if (auto open = sounding.find(key); open != sounding.end()) file.notes[open->second].end = now;
            sounding[key] = file.notes.size();
            file.notes.push_back(Note{e.channel, e.key, e.velocity, now, now});
        } else if (auto open = sounding.find({e.channel, e.key}); open != sounding.end()) {
            file.notes[open->second].end = now;
            sounding.erase(open);
        }
    }
    file.length = now + static_cast<double>(lastTick - at) * secondsPerTick;
    // Notes never released last until the end of the file. This has to come before the sort, which
    // would make the stored indices point at other notes.
    for (const auto& [key, index] : sounding) file.notes[index].end = file.length;
    std::stable_sort(file.notes.begin(), file.notes.end(), [](const Note& x, const Note& y) {
        return std::tie(x.start, x.channel, x.key) < std::tie(y.start, y.channel, y.key);
    });
    return file;
}
