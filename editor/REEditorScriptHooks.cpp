/*
 * Lets scripts drive and check the level editor by text, through a call handler, three printers
 * and an expectation handler that Register hooks up. Call reads a verb and its arguments, acts on
 * REMain and answers with a line or a rejection. Expect returns nullopt when the wanted value is
 * met and otherwise a text telling what was seen. Both let an outstanding file job finish before
 * they work on the open editor, so a script step sees the results of the one before. Many checks
 * compare text exactly, so the helpers that format a value also fix how a script must write it.
 */
#include "editor/REEditorScriptHooks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/GameLoadingScreen.h"
#include "editor/RECoinCurveInstance.h"
#include "editor/RECoinInstance.h"
#include "editor/RECoinSetInstance.h"
#include "editor/REMain.h"
#include "editor/REObstacleInstance.h"
#include "editor/REPowerupInstance.h"
#include "editor/REUtility.h"
#include "editor/RESettings.h"
#include "editor/testplay/REcsDashmere.h"
#include "editor/BaseWindow.h"
#include "editor/RenameDialog.h"
#include "engine/Clipboard.h"
#include "engine/Device.h"
#include "engine/ScriptHooks.h"
#include "engine/TextResources.h"
#include "engine/WholeFile.h"
#include "engine/WorldLines.h"
#include "runner/KVSegmentLoader.h"
#include "runner/HXObstacleDefinition.h"
#include "runner/KVPowerupDefinition.h"
#include "runner/KVTile.h"
#include "runner/KVTileLoader.h"
#include "core/records/LevelEnum.h"

namespace fs = std::filesystem;
using Reply = ScriptHooks::CallReply;

namespace {

// Joins the words from `from` on with single blanks; a start past the end gives an empty string,
// so callers need no length check. The words add-tile, Park, 1 read from 1 give "Park 1", which is
// how names with blanks arrive whole.
std::string Rest(const std::vector<std::string>& words, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
    return out;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

// The word at `at`, or, when it opens with a double quote, the words up to the one that closes it
// (window titles hold blanks: "Segment Explorer/Delete"). `at` moves past what was taken.
std::string TakePath(const std::vector<std::string>& words, std::size_t& at) {
    if (at >= words.size()) return {};
    std::string path = words[at++];
    // A lone quote is first and last character at once, so the loop below wants at least two
    // characters before it takes a quote as the closing one. The words `"Segment` and
    // `Explorer/Delete"` join to Segment Explorer/Delete, and `at` ends two further on.
    if (path.empty() || path.front() != '"') return path;
    while ((path.size() < 2 || path.back() != '"') && at < words.size()) path += " " + words[at++];
    if (path.size() >= 2 && path.back() == '"') return path.substr(1, path.size() - 2);
    // No closing quote was found: the path has taken all the remaining words and just its opening
    // quote is dropped.
    return path.substr(1);
}

// The walk over the windows is not cut short, so the `!found` test is what makes the first window
// of that title win. Null means no such window, which ExpectView reports as closed.
const RovOziv::BaseWindow* WindowTitled(const std::string& title) {
    const RovOziv::BaseWindow* found = nullptr;
    RovOziv::BaseWindow::ForEachWindow([&](const RovOziv::BaseWindow& window) {
        if (!found && window.windowName == title) found = &window;
    });
    return found;
}

// Counts line breaks, not lines: "a\nb" gives 1, and text without a break gives 0.
int LineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

// The session's folder, or "levels" under the persistent data path when none is set. An empty
// suffix gives the common stem of the level's files, which Describe prints.
fs::path PairFile(const std::string& suffix) {
    fs::path folder = REMain::session.folder.empty() ? Device::PersistentDataPath() / "levels" : fs::path(REMain::session.folder);
    return folder / (REMain::session.baseName + suffix);
}

// Segments come first under their Name, then free tiles under their row label, in workspace order.
// Scripts compare this whole string, so order and separators matter, and an empty workspace reads
// "none".
std::string WorkspaceText(const REMain& main) {
    std::string out;
    for (const auto& s : main.workspaceSegments) out += (out.empty() ? "" : ",") + s->Name;
    for (const auto& t : main.workspaceTiles) out += (out.empty() ? "" : ",") + t->GetHeirarchyName();
    return out.empty() ? "none" : out;
}

std::string SelectedText(const REMain& main) {
    std::string out;
    for (const REBaseInstance* o : main.selectedHierarchyObjects) out += (out.empty() ? "" : ",") + o->GetHeirarchyName();
    return out.empty() ? "none" : out;
}

// The workspace object at a hierarchy path ("Seg A/Tile 1/Obstacle: Park1LBench"): a workspace
// segment or free tile by its row label, then children by theirs; the first of a name wins.
REBaseInstance* ObjectAt(const REMain& main, const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Yields at least one part even for an empty path, so parts[0] below exists. "Seg A/Tile 1"
    // gives "Seg A" and "Tile 1". A slash always separates, so a label that contains one cannot be
    // reached.
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    // Segments are tried before free tiles, so a segment hides a tile with the same label. A
    // segment also answers to its plain Name.
    REBaseInstance* at = nullptr;
    for (const auto& s : main.workspaceSegments)
        if (!at && (s->GetHeirarchyName() == parts[0] || s->Name == parts[0])) at = s.get();
    for (const auto& t : main.workspaceTiles)
        if (!at && t->GetHeirarchyName() == parts[0]) at = t.get();
    // One level down per part. A part without a matching child sets `at` to null and ends the
    // loop, so a wrong path gives null and not the nearest ancestor.
    for (std::size_t i = 1; at && i < parts.size(); ++i) {
        REBaseInstance* next = nullptr;
        at->ForEachChild([&](REBaseInstance& child) {
            if (!next && child.GetHeirarchyName() == parts[i]) next = &child;
        });
        at = next;
    }
    return at;
}

void DescribeTree(std::ostringstream& out, REBaseInstance& object, int depth) {
    // The line break goes before the row, so the finished text has none at its end. The indent is
    // two blanks plus two per level: 2 at depth 0, 6 at depth 2.
    out << "\n" << std::string(static_cast<std::size_t>(depth) * 2 + 2, ' ') << object.GetHeirarchyName() << " ("
        << object.GetPolyCountIncludingChildren() << " polys)" << (object.expanded ? " expanded" : "")
        << (object.selected ? " selected" : "");
    object.ForEachChild([&](REBaseInstance& child) { DescribeTree(out, child, depth + 1); });
}

std::string DescribeHierarchy() {
    REMain* main = REMain::Instance.Get();
    if (!main) return "editor hierarchy: not open";
    std::ostringstream out;
    out << "editor hierarchy:";
    for (const auto& s : main->workspaceSegments) DescribeTree(out, *s, 0);
    for (const auto& t : main->workspaceTiles) DescribeTree(out, *t, 0);
    return out.str();
}

// Describes the front of the queue, so dialogs waiting behind it stay unseen. A dialog "Quit" with
// message "Save first?" and two buttons reads "Quit: Save first? [Yes|No]".
std::string DialogText(const REMain& main) {
    if (main.dialogs.empty()) return "none";
    const REDialog& d = main.dialogs.front();
    std::string buttons;
    for (const std::string& b : d.buttons) buttons += (buttons.empty() ? "" : "|") + b;
    return d.title + ": " + d.message + " [" + buttons + "]";
}

// Reads the static log, so Expect can answer log-errors even while no editor is open.
int LogErrors() {
    int n = 0;
    for (const RELog& line : REMain::DebugLogs) n += line.type == RELog::LType::Error ? 1 : 0;
    return n;
}

std::string Describe() {
    REMain* main = REMain::Instance.Get();
    // A missing REMain has two meanings, told apart by the static testing flag: the editor has
    // given way to test play, or it was not opened.
    if (!main) return REMain::IsInTestingMode ? "editor: test play" : "editor: not open";
    std::ostringstream out;
    out << "editor: level " << PairFile("").string() << "_*.json\n";
    out << "  segments " << main->masterSegments.size() << ", tiles " << main->masterTiles.size() << ", unsaved "
        << YesNo(main->HasUnsavedChanges()) << "\n";
    out << "  workspace " << WorkspaceText(*main) << "\n";
    out << "  selected " << SelectedText(*main) << "\n";
    out << "  dialog " << DialogText(*main) << "\n";
    out << "  log " << REMain::DebugLogs.size() << " lines, " << LogErrors() << " errors";
    return out.str();
}

void OpenEditor(const std::string& baseName) {
    // Level and mode are static state and are set before the scene load is asked for, so they are
    // in place whenever the editor comes up. An empty name means ServerData.
    REMain::SelectLevel((Device::PersistentDataPath() / "levels").string(), baseName.empty() ? "ServerData" : baseName);
    REMain::IsInTestingMode = false;
    GameLoadingScreen::LoadNewScene(SceneEnums::Editor);
}

// `set FIELD VALUE` on the one selected segment.
Reply SetOnSelected(REMain& main, const std::vector<std::string>& words) {
    if (words.size() < 3) return Reply::Rejected("set needs a field and a value");
    RESegmentInstance* segment = nullptr;
    // The match needs a selection of exactly one object that is also a workspace segment. A single
    // selected tile, or two segments, leaves `segment` null and the command is refused.
    for (const auto& s : main.workspaceSegments)
        if (main.selectedHierarchyObjects.size() == 1 && main.selectedHierarchyObjects.front() == s.get()) segment = s.get();
    if (!segment) return Reply::Rejected("set needs exactly one selected segment");
    const std::string& field = words[1];
    const std::string value = Rest(words, 2);
    if (field == "location") {
        std::optional<SegmentSpawnLoc> location = LevelEnumFromText<SegmentSpawnLoc>(value);
        if (!location) return Reply::Rejected("no location " + value);
        segment->SetSegmentLocation(*location);
    } else if (field == "should-test" || field == "dev" || field == "tokens") {
        if (value != "on" && value != "off") return Reply::Rejected(field + " takes on or off");
        // The conditional expression below yields the chosen member itself, not a copy of its
        // value, so the assignment writes into the segment. It works because the three flags share
        // one type.
        bool on = value == "on";
        (field == "should-test" ? segment->ShouldTest : field == "dev" ? segment->isEditorDevVersion : segment->shouldSpawnRandomTokens) = on;
    } else if (field == "name") {
        // Other verbs find segments through GetSegmentByName, so a second segment of the same name
        // would make those lookups ambiguous.
        if (value.empty() || main.GetSegmentByName(value)) return Reply::Rejected("the name " + value + " is taken");
        segment->Name = value;
    } else {
        return Reply::Rejected("set: unknown field " + field);
    }
    return Reply{"editor: " + segment->Name + " " + field + " " + value};
}

// `gui click|right-click|double-click|type|enter|blur PATH [TEXT]`: the user's input for the
// next GUI pass, on the controls as `print editor-gui` lists them.
Reply GuiCall(REMain& main, const std::vector<std::string>& words) {
    if (words.size() < 2) return Reply::Rejected("gui needs an action");
    const std::string& action = words[1];
    RecordingGui& gui = main.recordingGui;
    // Enter and blur take no path, so they are handled before the check that demands one.
    if (action == "enter") {
        gui.PressEnter();
        return Reply{"editor: gui enter"};
    }
    if (action == "blur") {
        gui.Blur();
        return Reply{"editor: gui blur"};
    }
    if (words.size() < 3) return Reply::Rejected("gui " + action + " needs a PATH");
    // TakePath moves `next` past the path however many words it spans. For `gui type "Save
    // As/Name" Level 2` it goes from 2 to 4, and the typed text is "Level 2".
    std::size_t next = 2;
    const std::string path = TakePath(words, next);
    // A right click is passed on as the same single click. The reply repeats the request and does
    // not tell whether a control was there to receive it.
    if (action == "click" || action == "right-click") gui.Click(path, 1);
    else if (action == "double-click") gui.Click(path, 2);
    else if (action == "type") gui.Type(path, Rest(words, next));
    else return Reply::Rejected("gui: unknown action " + action);
    return Reply{"editor: gui " + action + " " + path};
}

std::string DescribeGui() {
    REMain* main = REMain::Instance.Get();
    if (!main) return "editor gui: not open";
    std::ostringstream out;
    out << "editor gui:";
    for (const RecordingGui::Item& item : main->recordingGui.Items()) {
        std::string text = item.text;
        // Keeps each control on one printed line.
        for (char& c : text) if (c == '\n') c = ' ';
        out << "\n  " << item.path << " " << item.kind << " \"" << text << "\"" << (item.selected ? " selected" : "")
            << (item.enabled ? "" : " disabled");
    }
    return out.str();
}

bool Near(const std::string& expected, float seen) {
    char* end = nullptr;
    float wanted = std::strtof(expected.c_str(), &end);
    // strtof stops at the first character it cannot read, so `*end` must be the terminator: "1.5x"
    // fails. An empty string would parse as 0 and needs its own test. The tolerance is just over
    // half a hundredth, so a value written with two decimals matches what rounds to it: 1.25
    // accepts 1.2549 and refuses 1.256.
    return end && *end == '\0' && !expected.empty() && std::fabs(wanted - seen) <= 0.0051f;
}

std::string Fixed(float value) {
    // The largest floats have more digits than fit here; snprintf then cuts the text at 31
    // characters instead of writing past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

// `expect editor gui PATH shown|hidden|text VALUE`, `camera zoom|height|target|projection VALUE`,
// `grid|speed|theme|swap VALUE`.
std::optional<std::string> ExpectView(REMain& main, const std::vector<std::string>& args) {
    // Reading args[0] unchecked relies on Expect, which refuses an empty list before it calls
    // this.
    const std::string& field = args[0];
    if (field == "gui") {
        std::size_t next = 1;
        const std::string path = TakePath(args, next);
        // After TakePath `next` must still point at a word, the check to make; a path alone is
        // refused here, before args[next] is read.
        if (next >= args.size()) return std::string("gui needs a PATH and shown, hidden, enabled, disabled or text");
        const RecordingGui::Item* item = main.recordingGui.Find(path);
        const std::string& check = args[next];
        if (check == "shown") return item ? std::nullopt : std::optional<std::string>(path + " hidden");
        if (check == "hidden") return item ? std::optional<std::string>(path + " shown") : std::nullopt;
        if (check == "enabled" || check == "disabled") {
            // A control that was not drawn is neither enabled nor disabled: both checks fail with
            // "hidden".
            if (!item) return path + " hidden";
            return item->enabled == (check == "enabled") ? std::nullopt
                                                         : std::optional<std::string>(path + (item->enabled ? " enabled" : " disabled"));
        }
        if (check == "text") {
            if (!item) return path + " hidden";
            // Script words are single-spaced: compare the shown text with its spaces collapsed.
            std::string shown;
            // Line breaks become blanks, leading blanks are dropped and a run of blanks keeps its
            // first: "  Save \n level" becomes "Save level". A failure message still quotes the
            // text as it was drawn.
            for (char c : item->text) {
                if (c == '\n') c = ' ';
                if (c != ' ' || (!shown.empty() && shown.back() != ' ')) shown += c;
            }
            std::string wanted = Rest(args, next + 1);
            return shown == wanted ? std::nullopt : std::optional<std::string>("text \"" + item->text + "\"");
        }
        return "gui: unknown check " + check;
    }
    // A camera check has its own field name at index 1, so its value starts at 2; for `grid 0.5`
    // the value starts at 1.
    const std::string value = Rest(args, field == "camera" ? 2 : 1);
    if (field == "camera") {
        if (args.size() < 3) return std::string("camera needs zoom, height, target or projection and a value");
        const REMainWindow& view = main.mainWindow;
        const std::string& what = args[1];
        if (what == "zoom") return Near(value, view.cameraZoom) ? std::nullopt : std::optional<std::string>("zoom " + Fixed(view.cameraZoom));
        if (what == "height") return Near(value, view.cameraHeight) ? std::nullopt : std::optional<std::string>("height " + Fixed(view.cameraHeight));
        if (what == "projection") {
            std::string seen = view.projection == REProjection::Orthographic ? "orthographic" : "perspective";
            return seen == value ? std::nullopt : std::optional<std::string>("projection " + seen);
        }
        if (what == "target") {
            Vector3 t = view.cameraTargetTargetPosition;
            // Compared as text with three decimals, without the tolerance of Near: a script has to
            // write 1.000,2.000,3.000, and 1,2,3 does not match.
            std::string seen = Fixed(t.x) + "," + Fixed(t.y) + "," + Fixed(t.z);
            return seen == value ? std::nullopt : std::optional<std::string>("target " + seen);
        }
        return "camera: unknown field " + what;
    }
    if (field == "grid") return Near(value, RESettings::Gridstep) ? std::nullopt : std::optional<std::string>("grid " + Fixed(RESettings::Gridstep));
    if (field == "speed") return Near(value, REMain::TestingSpeed) ? std::nullopt : std::optional<std::string>("speed " + Fixed(REMain::TestingSpeed));
    if (field == "theme") {
        std::string seen(LevelEnumName(REMain::startingTheme));
        return seen == value ? std::nullopt : std::optional<std::string>("theme " + seen);
    }
    if (field == "swap") return YesNo(REMain::allowThemeSwitching) == value ? std::nullopt : std::optional<std::string>("swap " + YesNo(REMain::allowThemeSwitching));
    if (field == "window" || field == "list") {
        std::size_t next = 1;
        const std::string title = TakePath(args, next);
        if (next >= args.size()) return field + " needs a TITLE and " + (field == "window" ? "open or closed" : "a count");
        const std::string wanted = args[next];
        if (field == "window") {
            const RovOziv::BaseWindow* window = WindowTitled(title);
            // A title without a window reads as closed, so a misspelt title satisfies `closed`.
            std::string seen = window && window->isOpen ? "open" : "closed";
            // The file browser's state is taken from importBrowser, and this overrides whatever
            // the lookup by title gave.
            if (title == "Choose JSON File") seen = main.mainWindow.importBrowser ? "open" : "closed";
            return seen == wanted ? std::nullopt : std::optional<std::string>("window " + title + " " + seen);
        }
        // Rows drawn in the last pass directly under TITLE/list/ or TITLE/<list>/.
        int rows = 0;
        // The slash keeps a title from matching another that merely begins with it: "Tiles/" does
        // not fit "Tiles Old/list".
        const std::string prefix = title + "/";
        for (const RecordingGui::Item& item : main.recordingGui.Items()) {
            if (item.path.rfind(prefix, 0) != 0) continue;
            // Rows count by their kind. Entries drawn as toggles count when their text is
            // "Import", so other toggles in the same window stay out of the number.
            if (item.kind == "row" || (item.kind == "toggle" && item.text == "Import")) ++rows;
        }
        return std::to_string(rows) == wanted ? std::nullopt : std::optional<std::string>("list " + std::to_string(rows));
    }
    if (field == "clipboard-lines") {
        std::string seen = std::to_string(LineCount(Clipboard::GetText()));
        return seen == value ? std::nullopt : std::optional<std::string>("clipboard-lines " + seen);
    }
    if (field == "coins-per-set") {
        std::string seen = std::to_string(RESettings::CoinNumberPerSpawn);
        return seen == value ? std::nullopt : std::optional<std::string>("coins-per-set " + seen);
    }
    return std::nullopt;
}

// Must agree with the fields ExpectView handles. A field listed here but not handled there would
// reach its final nullopt and count as met; one handled there but missing here would be refused by
// Expect as unknown.
bool IsViewField(const std::string& field) {
    return field == "gui" || field == "camera" || field == "grid" || field == "speed" || field == "theme" || field == "swap" ||
           field == "window" || field == "list" || field == "clipboard-lines" || field == "coins-per-set";
}

Reply Call(const std::vector<std::string>& words) {
    if (words.empty()) return Reply::Rejected("editor needs a verb");
    const std::string& verb = words[0];
    // The whole remainder taken as one name, so names with blanks need no quotes. Verbs with more
    // than one argument split `words` again themselves.
    const std::string name = Rest(words, 1);
    if (verb == "open") {
        // The name becomes part of file names through PairFile, so it is checked before any state
        // changes. An empty name is let through because OpenEditor has a default for it.
        if (!name.empty() && !RELevelFile::IsValidBaseName(name)) return Reply::Rejected("not a level name: " + name);
        OpenEditor(name);
        return Reply{"editor: opening " + (name.empty() ? std::string("ServerData") : name)};
    }
    // Has to come before the lookup of REMain, which may find no editor during test play. With the
    // editor open and no test running, the same verb reaches REMain's own Escape further down.
    if (REMain::IsInTestingMode && verb == "escape") {
        REcsDashmere::GoBackToLevelEditor();
        return Reply{"editor: back from test play"};
    }
    REMain* main = REMain::Instance.Get();
    if (!main) return Reply::Rejected("the editor is not open");
    // A file job out (the window's editor runs them while frames go on) is taken first.
    main->FinishJob();
    // A save that was started has written once its job is taken.
    auto written = [main](bool started) {
        // The argument is evaluated first, so the save has already been started when this runs,
        // and finishing its job brings lastSaveWritten up to date. A refused start gives false,
        // whatever an earlier save left in that flag.
        main->FinishJob();
        return started && main->lastSaveWritten;
    };
    if (verb == "new-segment") {
        if (!main->CreateNewSegment(name)) return Reply::Rejected("cannot create the segment " + name);
        // Relies on CreateNewSegment putting the new segment at the end of masterSegments.
        main->AddToWorkspace(main->masterSegments.back());
        return Reply{"editor: new segment " + name};
    }
    if (verb == "new-tile") {
        if (!main->CreateNewTile(name)) return Reply::Rejected("cannot create the tile " + name);
        return Reply{"editor: new tile " + name};
    }
    if (verb == "add-tile") {
        std::shared_ptr<RETileData> tile = main->GetTileByName(name);
        if (!tile) return Reply::Rejected("no tile " + name);
        // Whether the tile went in is judged from the total number of tiles over the master
        // segments, before and after. A total going from 5 to 6 means it was added; 5 and 5 again
        // means the editor did not take it.
        std::size_t before = 0;
        for (const auto& s : main->masterSegments) before += s->tiles.size();
        main->AddToSegment(tile);
        std::size_t after = 0;
        for (const auto& s : main->masterSegments) after += s->tiles.size();
        if (after == before) return Reply::Rejected("add-tile needs exactly one selected segment");
        return Reply{"editor: added tile " + name};
    }
    if (verb == "tile-type") {
        // `tile-type TYPE TILE`: the tile record's type, as the tile inspector sets it.
        std::optional<EnCellType> type = words.size() > 1 ? LevelEnumFromText<EnCellType>(words[1]) : std::nullopt;
        if (!type) return Reply::Rejected("tile-type needs a cell type, then a tile");
        // The type comes first because it is a single word while a tile name may hold blanks:
        // everything from the third word on is the name.
        std::shared_ptr<RETileData> tile = main->GetTileByName(Rest(words, 2));
        if (!tile) return Reply::Rejected("no tile " + Rest(words, 2));
        tile->SetType(*type);
        return Reply{"editor: " + tile->Name + " is " + words[1]};
    }
    if (verb == "set") return SetOnSelected(*main, words);
    if (verb == "select") {
        // `select PATH`: what a row click does once its queued operation runs.
        REBaseInstance* object = ObjectAt(*main, name);
        if (!object) return Reply::Rejected("no workspace object " + name);
        // The widgets take the record's values before the object is selected, the same order as in
        // RECoinSetInstance::OnClickedInHeirarchy.
        object->UpdateGUIWidgets();
        main->SetSelectedHeirarchyObject(object);
        return Reply{"editor: selected " + name};
    }
    if (verb == "rename") {
        // The rename dialog as a name widget opens it: the record keeps its name until Rename succeeds.
        if (words.size() < 3 || (words[1] != "tile" && words[1] != "segment")) return Reply::Rejected("rename takes tile or segment and a name");
        const bool tile = words[1] == "tile";
        const std::string original = Rest(words, 2);
        // An unknown name is refused before the dialog is fetched, so a failed command leaves the
        // dialog's fields as they were.
        if (tile ? !main->GetTileByName(original) : !main->GetSegmentByName(original)) return Reply::Rejected("no " + words[1] + " " + original);
        auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::RenameDialog>();
        dialog->isTile = tile;
        dialog->originalName = original;
        // Captures the name and not the record, because the dialog may finish much later, when the
        // record has been deleted or the editor closed. The record is looked up again by its
        // original name, and nothing happens if it is gone. The parameter `name` is the new name
        // and hides the command's own.
        dialog->finishAction = [tile, original](const std::string& name) {
            REMain* m = REMain::Instance.Get();
            if (!m) return;
            if (tile) {
                if (auto record = m->GetTileByName(original)) record->Name = name;
            } else if (RESegmentInstance* segment = m->GetSegmentByName(original)) {
                segment->Name = name;
            }
        };
        dialog->Open();
        return Reply{"editor: rename " + words[1] + " " + original};
    }
    if (verb == "gui") return GuiCall(*main, words);
    if (verb == "delete-segment") {
        RESegmentInstance* segment = main->GetSegmentByName(name);
        if (!segment) return Reply::Rejected("no segment " + name);
        main->DeleteSegment(segment);
        return Reply{"editor: deleted segment " + name};
    }
    if (verb == "delete-tile") {
        std::shared_ptr<RETileData> tile = main->GetTileByName(name);
        if (!tile) return Reply::Rejected("no tile " + name);
        main->DeleteTile(tile);
        return Reply{"editor: delete tile " + name};
    }
    if (verb == "import") {
        if (name.empty()) return Reply::Rejected("import needs a file");
        fs::path path(name);
        // A relative path starts at the data directory and not at the process's current directory,
        // so a script gives the same result wherever it is started.
        if (path.is_relative()) path = TextResources::DataDirectory() / path;
        main->OnFileSelected(path.string());
        return Reply{"editor: import " + name};
    }
    if (verb == "save") return Reply{std::string("editor: save ") + (written(main->Save()) ? "written" : "refused")};
    if (verb == "save-as")
        return Reply{std::string("editor: save as ") + name + " " + (written(main->SaveAs(name)) ? "written" : "refused")};
    if (verb == "export") return Reply{std::string("editor: export ") + (written(main->Export()) ? "written" : "refused")};
    if (verb == "reload") {
        main->Reload();
        main->FinishJob();
        return Reply{"editor: reload"};
    }
    if (verb == "test") return Reply{std::string("editor: test ") + (main->StartTest() ? "started" : "refused")};
    if (verb == "escape") {
        main->Escape();
        return Reply{"editor: escape"};
    }
    if (verb == "answer") {
        if (!main->AnswerDialog(name)) return Reply::Rejected("no open dialog has the button " + name);
        // An answer can set off a file job, for instance a save. Finishing it here lets the next
        // script step see the outcome.
        main->FinishJob();
        return Reply{"editor: answered " + name};
    }
    if (verb == "disk-change") {
        if (name != "tiles" && name != "segments") return Reply::Rejected("disk-change takes tiles or segments");
        // Someone else's edit: a blank line appended (the file is made when absent).
        fs::path file = PairFile(name == "tiles" ? RELevelFile::TilesSuffix : RELevelFile::SegmentsSuffix);
        std::error_code ec;
        fs::create_directories(file.parent_path(), ec);
        // The stream is a temporary that closes at the end of this statement, so the change is
        // handed to the file before the reply is given. Append mode keeps the present contents,
        // and binary mode writes the line break as one byte.
        std::ofstream(file, std::ios::app | std::ios::binary) << "\n";
        return Reply{"editor: changed " + file.filename().string() + " on disk"};
    }
    return Reply::Rejected("editor: unknown verb " + verb);
}

// `expect editor saved SEGMENT TILE,...`: the pair on disk, read through the runner's loaders.
std::optional<std::string> ExpectSaved(const std::vector<std::string>& args) {
    if (args.size() < 3) return "saved needs a segment and its tiles";
    // The last word is the tile list and what lies between is the segment's name. `saved Seg A
    // T1,T2` gives "Seg A" and "T1,T2", so the name may hold blanks and the tile list may not.
    const std::string segmentName = Rest(std::vector<std::string>(args.begin(), args.end() - 1), 1);
    const std::string wanted = args.back();
    std::optional<std::string> tilesText = WholeFile::Read(PairFile(RELevelFile::TilesSuffix), REMain::MaxFileBytes, true);
    std::optional<std::string> segmentsText = WholeFile::Read(PairFile(RELevelFile::SegmentsSuffix), REMain::MaxFileBytes, true);
    if (!tilesText || !segmentsText) return std::string("the saved pair is missing");
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(*tilesText);
    if (tiles.error) return "the runner refuses the tiles: " + tiles.error->ToString();
    // The segment loader is given the parsed tiles, so the tiles are parsed and checked first; an
    // error in them is reported as such and not as a segment error.
    KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(*segmentsText, tiles.tiles, false);
    if (segments.error) return "the runner refuses the segments: " + segments.error->ToString();
    for (const auto& [location, list] : segments.segments)
        for (const auto& segment : list) {
            // Segments are grouped by location; the first one with the name decides, and later
            // ones are not looked at. Its tiles must match in number and order.
            if (segment->name != segmentName) continue;
            std::string seen;
            for (const auto& tile : segment->definitions) seen += (seen.empty() ? "" : ",") + (tile ? tile->name : "");
            if (seen == wanted) return std::nullopt;
            return "segment " + segmentName + " has tiles " + (seen.empty() ? "none" : seen);
        }
    return "the runner has no segment " + segmentName;
}

// `expect editor saved-tile TILE obstacle-type|obstacle-nodes|obstacle-coins|powerup-type|
// powerup-chance|powerup-position|coins VALUE`: the tile as the runner's loader reads the saved
// pair: its first obstacle's type, position nodes (x,y,z;x,y,z) and coin count, its first
// power-up's type, chance and place, and its count of loose coin locations.
std::optional<std::string> ExpectSavedTile(const std::vector<std::string>& args) {
    if (args.size() < 4) return std::string("saved-tile needs a tile, a field and a value");
    // A single word here, unlike in the commands of Call: a tile name with blanks would push the
    // field and value out of place.
    const std::string& tileName = args[1];
    const std::string& field = args[2];
    const std::string value = Rest(args, 3);
    std::optional<std::string> tilesText = WholeFile::Read(PairFile(RELevelFile::TilesSuffix), REMain::MaxFileBytes, true);
    if (!tilesText) return std::string("the saved pair is missing");
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(*tilesText);
    if (tiles.error) return "the runner refuses the tiles: " + tiles.error->ToString();
    auto found = tiles.tiles.find(tileName);
    // An entry with a null tile is treated like a missing one, so the dereference below has an
    // object.
    if (found == tiles.tiles.end() || !found->second) return "the runner has no tile " + tileName;
    const KVTile& tile = *found->second;
    auto vector = [](Vector3 p) {
        using J = REUtility::JSONParsing;
        return J::TwoDecimals(p.x) + "," + J::TwoDecimals(p.y) + "," + J::TwoDecimals(p.z);
    };
    std::string seen;
    if (field == "coins") {
        seen = std::to_string(tile.coinLocations.size());
    } else if (field.rfind("obstacle-", 0) == 0) {
        // Checked before the field name, so a tile without obstacles gets this answer for any
        // field starting with "obstacle-". The power-up branch works the same way.
        if (tile.obstacles.empty()) return tileName + " has no obstacle";
        const HXObstacleDefinition& o = tile.obstacles.front();
        if (field == "obstacle-type") seen = std::string(LevelEnumName(o.Type));
        else if (field == "obstacle-coins") seen = std::to_string(o.CoinLocations.size());
        else if (field == "obstacle-nodes")
            for (Vector3 node : o.PositionNodes) seen += (seen.empty() ? "" : ";") + vector(node);
        else return "saved-tile: unknown field " + field;
    } else if (field.rfind("powerup-", 0) == 0) {
        if (tile.powerups.empty()) return tileName + " has no power-up";
        const KVPowerupDefinition& p = tile.powerups.front();
        if (field == "powerup-type") seen = std::string(LevelEnumName(p.Type));
        else if (field == "powerup-chance") seen = REUtility::JSONParsing::GeneralText(p.Chance);
        else if (field == "powerup-position") seen = vector(p.Position);
        else return "saved-tile: unknown field " + field;
    } else {
        return "saved-tile: unknown field " + field;
    }
    return seen == value ? std::nullopt : std::optional<std::string>(tileName + " " + field + " " + seen);
}

// ---- Objects on tiles ----
// PATH names hierarchy rows: SEGMENT/TILE/ROW, or TILE/ROW for a free-standing tile, ROW being an
// object's row label ("Obstacle: Park1LBench", "Powerup: Magnet", "Coin Set (0.0, 0.5, 0.0)");
// the first tile and the first row of that name count. A coin set on an obstacle is
// .../Obstacle: TYPE/Coin Set (...).
REBaseInstance* FindTileObject(const REMain& main, const std::string& path) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        std::size_t slash = path.find('/', from);
        parts.push_back(path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    RETileInstance* tile = nullptr;
    std::size_t next = 0;
    // Three parts may mean SEGMENT/TILE/ROW, so that reading is tried first. `next` is the index
    // of the part that names the row.
    if (parts.size() >= 3) {
        for (const auto& segment : main.workspaceSegments) {
            if (segment->Name != parts[0]) continue;
            for (const auto& t : segment->tileObjects)
                if (!tile && t && t->GetHeirarchyName() == parts[1]) tile = t.get();
        }
        next = 2;
    }
    // Also reached with three parts when no segment fitted. "Tile 1/Obstacle: Park1LBench/Coin Set
    // (...)" first looks for a segment "Tile 1", then finds the free tile and takes the row from
    // index 1.
    if (!tile) {
        for (const auto& t : main.workspaceTiles)
            if (!tile && t->GetHeirarchyName() == parts[0]) tile = t.get();
        next = 1;
    }
    // A path that ends at the tile itself names no object on it. The null makes ExpectObject go on
    // to its checks for tiles and segments.
    if (!tile || next >= parts.size()) return nullptr;
    // Generic because the tile's lists have different element types; they share an `object`
    // pointer, which may be null and is then passed over.
    auto find = [&](const auto& list) -> REBaseInstance* {
        for (const auto& c : list)
            if (c.object && c.object->GetHeirarchyName() == parts[next]) return c.object.get();
        return nullptr;
    };
    // The order decides between equal labels: power-ups, obstacles, coins, coin sets, then coin
    // curves.
    REBaseInstance* found = find(tile->editorPowerups);
    if (!found) found = find(tile->editorObstacles);
    if (!found) found = find(tile->editorCoins);
    if (!found) found = find(tile->editorCoinSets);
    if (!found) found = find(tile->editorCoinCurves);
    if (found && next + 1 < parts.size()) {
        auto* obstacle = dynamic_cast<REObstacleInstance*>(found);
        // A further part makes sense below an obstacle alone. Clearing the result first means that
        // a path going on below another object, or naming no such coin set, ends as null and not
        // as the parent.
        found = nullptr;
        if (obstacle)
            for (const auto& set : obstacle->ditorCoinSets)
                if (!found && set->GetHeirarchyName() == parts[next + 1]) found = set.get();
    }
    return found;
}

std::string VectorWords(Vector3 p) {
    using J = REUtility::JSONParsing;
    return J::TwoDecimals(p.x) + "," + J::TwoDecimals(p.y) + "," + J::TwoDecimals(p.z);
}


// `expect editor object PATH position|end|rotation|polys|children VALUE` for an object on a
// tile: its record's position (an obstacle's start node), the obstacle's end node, its start
// rotation, its triangles, its coin sets. nullopt when PATH names no such object (the caller
// then tries the tile forms).
std::optional<std::optional<std::string>> ExpectTileObject(const REMain& main, const std::string& path,
                                                           const std::string& field, const std::string& value) {
    REBaseInstance* object = FindTileObject(main, path);
    // The two levels of optional differ: an empty outer one means the path is not for this
    // function, an empty inner one means the expectation is met.
    if (!object) return std::nullopt;
    auto* obstacle = dynamic_cast<REObstacleInstance*>(object);
    std::string seen;
    if (field == "position" || field == "end" || field == "rotation") {
        std::optional<Vector3> at;
        // An obstacle has all three values. Other objects have just a position, so `end` or
        // `rotation` asked of a coin leaves `at` empty and is answered with "has no end" or "has
        // no rotation".
        if (obstacle) at = field == "end" ? obstacle->data->EndPosition()
                          : field == "rotation" ? obstacle->data->StartRotation() : obstacle->data->StartPosition();
        else if (field == "position") {
            if (auto* p = dynamic_cast<REPowerupInstance*>(object)) at = p->Data->Position();
            else if (auto* c = dynamic_cast<RECoinSetInstance*>(object)) at = c->Data->Position();
            else if (auto* k = dynamic_cast<RECoinCurveInstance*>(object)) at = k->data->Position();
            else if (auto* o = dynamic_cast<RECoinInstance*>(object)) at = o->Data->Position();
        }
        if (!at) return std::optional<std::string>(path + " has no " + field);
        seen = VectorWords(*at);
    } else if (field == "polys") {
        // The object's own triangles; the `polys` of ExpectObject includes the children, so an
        // obstacle's coin sets are left out here.
        seen = std::to_string(object->polyCount);
    } else if (field == "children") {
        seen = std::to_string(obstacle ? obstacle->ditorCoinSets.size() : 0u);
    } else {
        return std::optional<std::string>("object: unknown field " + field);
    }
    return seen == value ? std::optional<std::string>() : std::optional<std::string>(path + " " + field + " " + seen);
}

// The gizmo lines the selected objects draw in one pass (node lines, bounds boxes, the tile's
// ground grid), counted apart from the frame's other lines, which are put back.
int SelectedGizmoLines(const REMain& main) {
    // A copy, since the store is cleared on the next line. Counting from an empty store leaves
    // exactly the lines that the OnPostRender calls add.
    std::vector<WorldLines::Segment> frame = WorldLines::Segments();
    WorldLines::Clear();
    for (REBaseInstance* object : main.selectedHierarchyObjects) object->OnPostRender();
    int count = static_cast<int>(WorldLines::Segments().size());
    WorldLines::Clear();
    // The frame's lines go back in their old order with their colours, so the check does not
    // change what is drawn.
    for (const WorldLines::Segment& s : frame) WorldLines::Add(s.from, s.to, s.color);
    return count;
}

// `expect editor object PATH position|end|rotation|heading|polys|children VALUE`. Objects on a
// tile answer as ExpectTileObject says. A tile in a segment
// is placed in the segment's space (its corner layout: position as x,y,z with two decimals,
// rotation about the vertical axis in degrees, heading); every other object by its world
// position and its current transform's turn. Polys count the object with its children.
std::optional<std::string> ExpectObject(const REMain& main, const std::vector<std::string>& args) {
    if (args.size() < 4) return std::string("object needs a path, a field and a value");
    // Field and value are taken from the end because the path may hold blanks. `object Seg A/Tile
    // 1 position 0,0,0` gives the value 0,0,0, the field position and the path "Seg A/Tile 1". The
    // value must therefore be a single word.
    const std::string& field = args[args.size() - 2];
    const std::string& value = args.back();
    const std::string path = Rest(std::vector<std::string>(args.begin(), args.end() - 2), 1);
    // Objects on tiles are tried first. A result that holds a value is final, whether it reports a
    // match or a failure.
    if (auto onTile = ExpectTileObject(main, path, field, value)) return *onTile;
    REBaseInstance* object = ObjectAt(main, path);
    if (!object) return "no workspace object " + path;
    auto* tile = dynamic_cast<RETileInstance*>(object);
    std::optional<RESegmentInstance::TilePlacement> placed;
    if (tile && tile->currentParent) {
        RESegmentInstance& segment = *tile->currentParent;
        std::vector<RESegmentInstance::TilePlacement> layout = segment.CornerLayout();
        // The layout is matched to the tiles by index, so both lengths bound the loop. A tile
        // outside a segment leaves `placed` empty and is answered in world space below.
        for (std::size_t i = 0; i < segment.tileObjects.size() && i < layout.size(); ++i)
            if (segment.tileObjects[i].get() == tile) placed = layout[i];
    }
    std::string seen;
    if (field == "position") {
        // With a model, its actual local position is reported, so the check covers what stands in
        // the scene. Without one the computed layout has to do.
        if (placed && tile->HasMesh()) seen = VectorWords(tile->Mesh()->GetTransform().localPosition);
        else if (placed) seen = VectorWords(placed->position);
        else seen = VectorWords(object->GetWorldPosition());
    } else if (field == "rotation") {
        float y = 0.0f;
        if (placed && tile->HasMesh()) y = tile->Mesh()->GetTransform().GetLocalEulerAngles().y;
        else if (placed) y = placed->yRotation;
        else if (Transform* t = object->GetCurrentTransform()) y = t->GetEulerAngles().y;
        // fmod keeps the sign of its first argument, so 360 is added and the remainder taken
        // again: -90 becomes 270, and 720 becomes 0.
        y = std::fmod(std::fmod(y, 360.0f) + 360.0f, 360.0f);
        // An angle just under a full turn would round to 360.00 at two decimals; it is reported as
        // 0, the same direction.
        if (y > 359.995f) y = 0.0f;
        seen = REUtility::JSONParsing::TwoDecimals(y);
    } else if (field == "heading") {
        // Without a placement there is no heading to read, so this test also guards the
        // dereference below.
        if (!placed) return path + " is no tile in a segment";
        seen = std::string(LevelEnumName(placed->heading));
    } else if (field == "polys") {
        seen = std::to_string(object->GetPolyCountIncludingChildren());
    } else if (field == "children") {
        int n = 0;
        // Counts direct children; grandchildren are not included.
        object->ForEachChild([&n](REBaseInstance&) { ++n; });
        seen = std::to_string(n);
    } else {
        return "object: unknown field " + field;
    }
    return seen == value ? std::nullopt : std::optional<std::string>(path + " " + field + " " + seen);
}

std::optional<std::string> Expect(const std::vector<std::string>& args) {
    // Finishes a running load or save first, so the checks below do not see a half-done state.
    // With no editor open there is no job to wait for.
    if (REMain* main = REMain::Instance.Get()) main->FinishJob();
    if (args.empty()) return std::string("editor needs a field");
    const std::string& field = args[0];
    // The saved pair, the backups, the quit request and the log are read from disk or static
    // state. They are answered before the test for an open editor, so they also work after it has
    // closed.
    if (field == "saved") return ExpectSaved(args);
    if (field == "saved-tile") return ExpectSavedTile(args);
    const std::string value = Rest(args, 1);
    if (field == "backup") {
        std::error_code ec;
        // Both files need their backup for a "yes"; one alone gives "no". With the error code, a
        // path that cannot be examined counts as absent instead of throwing.
        bool present = fs::exists(fs::path(PairFile(RELevelFile::SegmentsSuffix)).concat(RELevelFile::BackupSuffix), ec) &&
                       fs::exists(fs::path(PairFile(RELevelFile::TilesSuffix)).concat(RELevelFile::BackupSuffix), ec);
        return YesNo(present) == value ? std::nullopt : std::optional<std::string>("backup " + YesNo(present));
    }
    if (field == "quit") {
        std::string seen = YesNo(Device::QuitRequested());
        return seen == value ? std::nullopt : std::optional<std::string>("quit " + seen);
    }
    if (field == "log-errors") {
        std::string seen = std::to_string(LogErrors());
        return seen == value ? std::nullopt : std::optional<std::string>("log-errors " + seen);
    }
    REMain* main = REMain::Instance.Get();
    // The fields from here on read the live editor, so its absence is reported as a failure, with
    // test play told apart.
    if (!main) return std::string(REMain::IsInTestingMode ? "the editor is in test play" : "the editor is not open");
    if (IsViewField(field)) return ExpectView(*main, args);
    if (field == "object") return ExpectObject(*main, args);
    if (field == "lines") {
        std::string lines = std::to_string(SelectedGizmoLines(*main));
        return lines == value ? std::nullopt : std::optional<std::string>("lines " + lines);
    }
    std::string seen;
    if (field == "segments") seen = std::to_string(main->masterSegments.size());
    else if (field == "tiles") seen = std::to_string(main->masterTiles.size());
    else if (field == "workspace") seen = WorkspaceText(*main);
    else if (field == "selected") seen = SelectedText(*main);
    else if (field == "unsaved") seen = YesNo(main->HasUnsavedChanges());
    else if (field == "dialog") {
        // A looser check than the others: part of the text is enough, and the text includes the
        // button list. "none" is matched whole, so a dialog whose message happens to contain that
        // word does not pass as no dialog.
        seen = DialogText(*main);
        // The title alone, or any part of "title: message".
        if (value == "none" ? seen == "none" : (!main->dialogs.empty() && (main->dialogs.front().title == value ||
                                                                           seen.find(value) != std::string::npos)))
            return std::nullopt;
        return "dialog " + seen;
    } else return "editor: unknown field " + field;
    // The fields that fill `seen` above meet here, so the wanted value has to equal the printed
    // form exactly, "yes" or "no" for unsaved included.
    return seen == value ? std::nullopt : std::optional<std::string>(field + " " + seen);
}

}  // namespace

// The functions above are private to this source and scripts reach them through these
// registrations, so this has to run before a script uses them. The name "editor" serves the call,
// a printer and the expectation alike.
void REEditorScriptHooks::Register() {
    ScriptHooks::RegisterCall("editor", Call);
    ScriptHooks::RegisterPrinter("editor", Describe);
    ScriptHooks::RegisterPrinter("editor-gui", DescribeGui);
    ScriptHooks::RegisterPrinter("editor-hierarchy", DescribeHierarchy);
    ScriptHooks::RegisterExpectation("editor", Expect);
}
