/*
 * Runs the level editor's main loop and owns what is being edited. Each Update collects a finished
 * file job, runs the operations queued for it, applies a pending click to the selection, moves the
 * camera and refreshes the workspace; LateUpdate then draws the GUI. The master lists own the tile
 * and segment records, the workspace lists show some of them, and the selection holds raw
 * pointers, so an object must leave the selection before its record or instance is freed. Reading
 * and writing a level go through one job at a time: a worker fills an outcome, and an apply step
 * on the frame thread installs it, moves the session's baseline and file stamps, or opens a
 * dialog.
 */
#include "editor/REMain.h"

#include <algorithm>
#include <exception>
#include <thread>
#include <unordered_set>
#include <utility>

#include "core/GameConstants.h"
#include "core/GameLoadingScreen.h"
#include "core/TempData.h"
#include "editor/BaseWindow.h"
#include "editor/ImportDialog.h"
#include "editor/REDataStore.h"
#include "editor/REUtility.h"
#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/RayHit.h"
#include "engine/SceneManager.h"
#include "engine/TextResources.h"
#include "engine/Time.h"
#include "engine/WholeFile.h"
#include "engine/WorldLines.h"
#include "runner/HXSegmentManager.h"
#include "runner/KVLevelReader.h"
#include "runner/KVSegmentLoader.h"
#include "runner/KVTileLoader.h"

namespace fs = std::filesystem;
using JSONParsing = REUtility::JSONParsing;

namespace {

// Resource names of the fallback course. OpenLevel loads them only when neither file of the level
// pair exists; a pair with just one file present is refused, not replaced by the course.
const char* const BuiltInTiles = "JSON/LevelData/ServerData_tiles";
const char* const BuiltInSegments = "JSON/LevelData/ServerData_segments";

// Every level other than Error and Warning becomes a plain Log, so lines from the log hook never
// carry the Exception type, the one for which DebugLogCallback appends a stack trace.
RELog::LType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Error: return RELog::LType::Error;
        case LogLevel::Warning: return RELog::LType::Warning;
        default: return RELog::LType::Log;
    }
}

// Erases every element equal to the value and keeps the order of the rest: {a, b, a, c} without a
// becomes {b, c}. For shared pointers equality means the same object. The value must not be a
// reference into the list itself, because std::remove moves elements while it still compares
// against it.
template <typename T>
void EraseValue(std::vector<T>& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

// The record fields of a segment, leaving its workspace state (position, selection) alone.
void CopySegmentRecord(RESegmentInstance& to, const RESegmentInstance& from) {
    // An overwriting import copies through here, so a record field without a line of its own would
    // keep its old value after the import.
    to.Name = from.Name;
    to.ShouldTest = from.ShouldTest;
    to.isEditorDevVersion = from.isEditorDevVersion;
    to.shouldSpawnRandomTokens = from.shouldSpawnRandomTokens;
    to.MaxPolyCount = from.MaxPolyCount;
    to.segmentLocation = from.segmentLocation;
    // Copies the shared pointers only: both segments then name the same tile records.
    to.tiles = from.tiles;
    to.MinSpawn = from.MinSpawn;
    to.MaxSpawn = from.MaxSpawn;
}

const char* const ErrorButton = "OK";

// The first segment naming a tile the list lacks, for the refusal's text.
std::optional<std::string> MissingTileIn(const std::vector<std::shared_ptr<RETileData>>& tiles,
                                         const std::vector<std::shared_ptr<RESegmentInstance>>& segments) {
    // Tiles are matched by address, not by name. A segment that points at a record outside the
    // list is reported even if the list holds another tile of the same name. The set keeps the
    // check close to linear in the number of tile uses, which matters for large levels.
    const std::unordered_set<const RETileData*> known = [&] {
        std::unordered_set<const RETileData*> set;
        for (const auto& tile : tiles) set.insert(tile.get());
        return set;
    }();
    for (const auto& segment : segments)
        for (const auto& tile : segment->tiles)
            if (!known.count(tile.get()))
                return "segment \"" + segment->Name + "\" names the tile \"" + (tile ? tile->Name : "") +
                       "\", which is not in the tile list";
    return std::nullopt;
}

}  // namespace

// Replaces the whole session, so the baseline, file stamps, skipped elements, open failure and any
// test-play hand-over of the former level go with it. Nothing is read here; the next OpenLevel
// uses the new names. An empty folder stands for the default one that LevelFolder builds.
void REMain::SelectLevel(const std::string& folder, const std::string& baseName) {
    session = Session{};
    session.folder = folder;
    session.baseName = baseName;
}

fs::path REMain::LevelFolder() {
    return session.folder.empty() ? Device::PersistentDataPath() / "levels" : fs::path(session.folder);
}

void REMain::Awake() {
    TestingSpeed = GameConstants::GameplayConstants::MinSpeed();
    // The controller listens to the data-store notices while it lives; none of them needs an
    // answer from it yet.
    REDataStore& store = REDataStore::Instance();
    // The order counts: OnDestroy disconnects by index, 0 for tile load, 1 for segment load, 2 for
    // delete and 3 for rename. A listener added or moved here needs the same change there.
    dataStoreListeners = {store.OnTileLoad.Connect([](const std::string&, const std::string&) {}),
                          store.OnSegmentLoad.Connect([](const std::string&, const std::string&) {}),
                          store.OnDeleteResponse.Connect([](const std::string&, bool) {}),
                          store.OnRenameSuccess.Connect([](const std::string&, const std::string&, bool) {})};
}

void REMain::Start() {
    // Set before the hook is installed, because lines posted from other threads find their
    // controller through Instance.
    Instance = this;
    // A line written on another thread is captured on the main thread, in a later frame.
    const std::thread::id mainThread = std::this_thread::get_id();
    logHook = LogListener([this, mainThread](const LogEntry& entry) {
        if (std::this_thread::get_id() == mainThread) {
            DebugLogCallback(entry.message, "", TypeOf(entry.level));
        } else if (Engine* engine = Engine::Current()) {
            // The posted closure copies the entry and looks up Instance when it runs instead of
            // capturing this: by then the controller may be gone, and the line is dropped. With no
            // current engine there is no queue to post to, and a line from another thread is not
            // captured.
            engine->MainThread().Post([entry] {
                if (REMain* main = Instance.Get()) main->DebugLogCallback(entry.message, "", TypeOf(entry.level));
            });
        }
    });
    // In test play the controller goes on capturing log lines but opens no level and no windows;
    // Update and LateUpdate stop at the same flag.
    if (IsInTestingMode) return;
    // A hand-over left by test play wins over the files on disk, since it may hold edits that were
    // never saved. The safety copy is offered only after a successful open, because it is compared
    // with the baseline and stamps of the pair just opened.
    if (session.handOver) RestoreHandOver();
    else OpenLevel([this](bool opened) {
        if (opened) OfferSafetyCopy();
    });
    mainWindow.InitCameraSettings();
    mainWindow.ApplyCamera(REMainWindow::EditorCamera());
    RovOziv::BaseWindow::ReportRefreshRequired();
}

void REMain::OnDestroy() {
    // An open out is dropped; a save out is written whole before the editor goes.
    if (job && job->GetKind() == RELevelJob::Kind::Open) job->Cancel();
    // No Apply is called on this path, so a result still out neither replaces the lists nor opens
    // a dialog. The jobs go before the listeners and the rest of the controller.
    job.reset();
    dropped.clear();
    logHook.Release();
    REDataStore& store = REDataStore::Instance();
    store.OnTileLoad.Disconnect(dataStoreListeners[0]);
    store.OnSegmentLoad.Disconnect(dataStoreListeners[1]);
    store.OnDeleteResponse.Disconnect(dataStoreListeners[2]);
    store.OnRenameSuccess.Disconnect(dataStoreListeners[3]);
    // The editor's camera may outlive the editor's scene (it is made where the GUI first asks for it);
    // left alive it would stay the main camera of test play.
    if (Camera* camera = Camera::main(); camera && camera->gameObject().GetName() == REMainWindow::EditorCameraName)
        GameObject::Destroy(&camera->gameObject());
    // Cleared only while it still points here, so that a controller started in the meantime keeps
    // its registration.
    if (Instance.Get() == this) Instance.Reset();
}

void REMain::Update() {
    TempData::deltaTime = Time::deltaTime();
    if (IsInTestingMode) return;
    // Comes first so that a result that arrived since the last frame is installed before
    // operations, selection or drawing touch the lists.
    PollJob();
    // While a file job is out the input is held: queued operations wait for its result.
    if (job) {
        // Clearing the click state while a job is out keeps a click made before or during the job
        // from selecting something once it ends, when the lists may have been replaced.
        HasInteractedWithGUILastFrame = false;
        m_ScheduledSelectableObj.reset();
        return;
    }
    RunPendingOperations();
    // The click was scheduled near the end of the previous Update. The GUI pass in LateUpdate lies
    // between, so it can claim the click and keep it from also selecting an object behind a
    // control. The weak pointer skips an object that was freed in the meantime.
    if (std::shared_ptr<REBaseInstance> clicked = m_ScheduledSelectableObj.lock(); clicked && !HasInteractedWithGUILastFrame)
        SetSelectedHeirarchyObject(clicked.get());
    {
        float dt = Time::deltaTime();
        REEditorInput input = ReadEditorInput();
        // One selected object is the camera's target; several give their average position, so
        // objects at x 0 and x 10 put it at x 5. With nothing selected the last target stays.
        if (selectedHierarchyObjects.size() == 1) {
            mainWindow.SetCameraTarget(selectedHierarchyObjects[0]->GetWorldPosition());
        } else if (!selectedHierarchyObjects.empty()) {
            Vector3 sum;
            for (const REBaseInstance* o : selectedHierarchyObjects) sum = sum + o->GetWorldPosition();
            mainWindow.SetCameraTarget(sum * (1.0f / static_cast<float>(selectedHierarchyObjects.size())));
        }
        mainWindow.UpdateCamera(dt, input, HasInteractedWithGUILastFrame);
        mainWindow.UpdateCameraFromMouse(input);
        REMainWindow::UpdateGrid(dt, input);
        mainWindow.ApplyCamera(REMainWindow::EditorCamera());
        mainWindow.DrawGrid();
        // Counted after the grid is drawn, so objectLinesLastFrame holds just the lines added by
        // the selected objects.
        const std::size_t linesBefore = WorldLines::Segments().size();
        for (REBaseInstance* object : selectedHierarchyObjects) object->OnPostRender();
        objectLinesLastFrame = WorldLines::Segments().size() - linesBefore;
    }
    // Both are reset before PickUnderPointer, which may schedule a new click that has to last
    // until the next Update.
    HasInteractedWithGUILastFrame = false;
    m_ScheduledSelectableObj.reset();
    if (Input::GetMouseButtonDown(0)) PickUnderPointer();
    // Runs once, after the operations and the selection, so any number of refresh requests made so
    // far in the frame cost a single rebuild.
    if (requiresRefresh) RefreshWorkspace();
    // Loops over a copy, because an object's Update may change the selection and would invalidate
    // iterators into the real list. The copy holds raw pointers and keeps nothing alive, so the
    // objects must outlast the loop.
    for (REBaseInstance* object : std::vector<REBaseInstance*>(selectedHierarchyObjects)) object->Update(Time::deltaTime());
    // Escape in a text field belongs to the field.
    if (Input::GetKeyDown(KeyCode::Escape) && !Gui().WantsTextInput()) Escape();
}

// Draws after Update has settled the frame's state. What the GUI queues here runs in the next
// Update.
void REMain::LateUpdate() {
    if (IsInTestingMode) return;
    OnGUI(Input::mousePosition());
}

REEditorInput REMain::ReadEditorInput() const {
    // Most keys are read as held, for movement that goes on from frame to frame; P and O are read
    // as presses, so holding one switches the projection just once.
    REEditorInput in;
    in.left = Input::GetKey(KeyCode::LeftArrow);
    in.right = Input::GetKey(KeyCode::RightArrow);
    in.up = Input::GetKey(KeyCode::UpArrow);
    in.down = Input::GetKey(KeyCode::DownArrow);
    in.control = REUtility::CommandControlHeld();
    in.minus = Input::GetKey(KeyCode::Minus);
    in.equals = Input::GetKey(KeyCode::Equals);
    in.backspace = Input::GetKey(KeyCode::Backspace);
    in.comma = Input::GetKey(KeyCode::Comma);
    in.period = Input::GetKey(KeyCode::Period);
    in.perspectivePressed = Input::GetKeyDown(KeyCode::P);
    in.orthographicPressed = Input::GetKeyDown(KeyCode::O);
    in.wheelNotches = Input::mouseWheel();
    in.rightMouseHeld = Input::GetMouseButton(1);
    in.mouse = Input::mousePosition();
    // Typing is reported beside the keys, which are not cleared, so the code receiving the input
    // decides which of them to ignore. The const_cast is needed because Gui() is not a const
    // method.
    in.typing = textFieldHasFocus || const_cast<REMain*>(this)->Gui().WantsTextInput();
    return in;
}

void REMain::OnGUI(Vector2 pointerPixels) {
    float width = static_cast<float>(Device::ScreenWidth());
    float height = static_cast<float>(Device::ScreenHeight());
    Vector3 scale = REMainWindow::CalculateGUIScale(width, height, mainWindow.guiSlide);
    // Turns pixels counted from the bottom into GUI units counted from the top. With a height of
    // 1080 and a scale of 2, the pixel (600, 1000) becomes (600 / 2, (1080 - 1000) / 2) = (300,
    // 40).
    Vector2 pointer{pointerPixels.x / scale.x, (height - pointerPixels.y) / scale.y};
    auto draw = [&](ImmediateGui& into) {
        // While a job is out the progress panel replaces the whole window. No control can then
        // change the records that a save reads on its worker.
        if (job) DrawJobPanel(into, width, height);
        else mainWindow.DrawGUI(into, *this, width, height, pointer);
    };
    if (gui) draw(*gui);
    // A script played in the window reads and drives the recorded pass as it does headless.
    if (!gui || recordAlongsideWindow) {
        recordingGui.BeginPass();
        draw(recordingGui);
        recordingGui.EndPass();
    }
}

void REMain::DrawJobPanel(ImmediateGui& into, float width, float height) {
    // GUI units of the reference screen, centred.
    const Vector3 scale = REMainWindow::CalculateGUIScale(width, height, mainWindow.guiSlide);
    // Dividing by the scale gives the screen in GUI units, the unit of the panel constants. On a
    // screen 1000 units wide, a panel 400 wide would start at (1000 - 400) / 2 = 300.
    const Vector2 screen{width / scale.x, height / scale.y};
    const Rect panel{(screen.x - JobPanelWidth) / 2, (screen.y - JobPanelHeight) / 2, JobPanelWidth, JobPanelHeight};
    const float fraction = std::clamp(job->Progress(), 0.0f, 1.0f);
    // The cast cuts the fraction off, so 0.999 shows as 99 % and 100 % appears only when the
    // progress reaches 1.
    const std::string percent = std::to_string(static_cast<int>(fraction * 100.0f)) + " %";
    // Each area goes under those drawn before it: the bar's fill first, the panel last. The fill
    // is a selected row, the GUI's highlight.
    const Rect bar{panel.x + JobPanelMargin, panel.y + JobPanelHeight - JobPanelMargin - JobBarHeight,
                   JobPanelWidth - 2 * JobPanelMargin, JobBarHeight};
    if (fraction > 0.0f) {
        // The fill is never narrower than the bar is high. With a bar 300 wide and 20 high, a
        // fraction of 0.02 would give 6 units and is raised to 20; at exactly 0 no fill is drawn.
        into.BeginArea("JobBarFill", Rect{bar.x, bar.y, std::max(bar.width * fraction, JobBarHeight), bar.height}, false);
        into.PushId("JobBarFill");
        into.SelectableRow("Fill", "", true);
        into.PopId();
        into.EndArea();
    }
    into.BeginArea("JobBar", bar);
    into.EndArea();
    into.BeginArea("Job", panel);
    into.PushId("Job");
    into.Label(job->Title());
    into.Space(8);
    into.Label(percent);
    into.PopId();
    into.EndArea();
}

// Casts a ray from the main camera through the mouse and takes the first hit. It gives up quietly
// without a camera, a hit, a selectable component or an object behind that component, so a click
// on empty space leaves the selection alone.
void REMain::PickUnderPointer() {
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector2 mouse = Input::mousePosition();
    const Ray ray = camera->ScreenPointToRay({mouse.x, mouse.y, 0.0f});
    // Comes before the ray, so that objects moved since the last physics step are hit where they
    // stand now.
    Physics::SyncTransforms();
    RayHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit) || !hit.collider) return;
    RESelectableObject* target = hit.collider->gameObject().GetComponent<RESelectableObject>();
    if (!target) return;
    std::shared_ptr<REBaseInstance> object = target->SelectedObject();
    if (!object) return;
    Log::Info("Selected " + object->GetHeirarchyName());
    ScheduleSelectHeirarchyObject(*target);
}

void REMain::RunPendingOperations() {
    // Operations queued while these run wait for the next frame.
    std::vector<std::function<void()>> operations;
    operations.swap(PendingGUIOperations);
    // Runs the newest operation first: A, B, C queued in that order run as C, B, A. Code that
    // queues several dependent operations in one frame has to allow for that.
    for (auto it = operations.rbegin(); it != operations.rend(); ++it) {
        // Each operation is caught on its own, so one that throws is logged and the others still
        // run.
        try {
            (*it)();
        } catch (const std::exception& e) {
            Log::Error(std::string("Editor operation failed: ") + e.what());
        } catch (...) {
            Log::Error("Editor operation failed");
        }
    }
}

void REMain::RefreshWorkspace() {
    for (const auto& segment : workspaceSegments) {
        // Rebuilds first and places afterwards. The position comes from the index in the workspace
        // lists, so this also closes the gap left by a removed object.
        segment->Refresh();
        segment->SetPosition(WorkspacePosition(segment.get()));
    }
    for (const auto& tile : workspaceTiles) {
        tile->Refresh();
        tile->SetPosition(WorkspacePosition(tile.get()));
    }
    // A separate pass, so that corners are worked out only once every segment and tile has been
    // rebuilt and placed.
    for (const auto& segment : workspaceSegments) segment->UpdateVisualsForCorners();
    // Cleared last: a request raised by the refresh itself does not cause another one in the next
    // frame.
    requiresRefresh = false;
}

// ---- level data ----

void REMain::LoadLevel() {
    // The asking form of OpenLevel. The job compares the lists with the baseline first and reads
    // nothing if they differ; the dialog then offers to save, discard or cancel.
    OpenLevel({}, true);
}

// Works in three stages: copies what the worker needs here, reads and checks the pair in the job,
// and installs the outcome in apply on the frame thread. True means that the job is still out or
// that the level was opened at once, so only the callback tells the real result. When a question
// is shown instead, the callback gets false, and an open started from the answer does not call it
// again.
bool REMain::OpenLevel(std::function<void(bool opened)> then, bool askIfUnsaved) {
    // A save out finishes whole first; an open out is dropped for this one.
    if (job && job->GetKind() == RELevelJob::Kind::Save) FinishJob();
    if (job) {
        // A cancelled job may still be running, so it moves to the dropped list, where PollJob
        // frees it once it is done. Its result is never applied.
        job->Cancel();
        dropped.push_back(std::move(job));
    }
    // The folder, name and speed are copied here because the worker must not read the session or
    // the constants while the frame thread goes on.
    const fs::path folder = LevelFolder();
    const std::string baseName = session.baseName;
    const float minRunSpeed = GameConstants::GameplayConstants::MinSpeed();
    // The built-in course is small and read where the data folder is known: here.
    std::optional<std::string> builtInSegments;
    std::optional<std::string> builtInTiles;
    std::error_code ec;
    // Either file counts. If just one exists, the worker goes on to report an unreadable pair;
    // falling back to the built-in course would hide the file that is there.
    const bool pairThere = fs::exists(folder / (baseName + RELevelFile::SegmentsSuffix), ec) ||
                           fs::exists(folder / (baseName + RELevelFile::TilesSuffix), ec);
    if (!pairThere) {
        Log::Info("Loading From Resources");
        builtInSegments = TextResources::Load(BuiltInSegments);
        builtInTiles = TextResources::Load(BuiltInTiles);
    }
    // The lists as they stand, for the unsaved-changes check on the worker.
    std::optional<std::string> baseline = session.baseline;
    std::vector<std::shared_ptr<RETileData>> currentTiles;
    std::vector<std::shared_ptr<RESegmentInstance>> currentSegments;
    // Copies the pointers, not the records. The lists stay empty when no check is asked for, as
    // the work then never looks at them.
    if (askIfUnsaved) {
        currentTiles = masterTiles;
        currentSegments = masterSegments;
    }
    // Filled by the worker and read by apply after the work has ended. It starts as Failed with
    // general texts, so work that ends before setting a kind still comes out as a refusal. The
    // message goes to the dialog; the note becomes the session's openFailure and is quoted by
    // later refused saves.
    struct Outcome {
        enum class Kind { Failed, NotWhole, Read, Unsaved } kind = Kind::Failed;
        std::string message = "The level could not be read.";
        std::string note = "the level could not be read";
        std::string segmentsText, tilesText;
        std::optional<std::string> backupSegments, backupTiles;
        REFileStamp segmentsStamp, tilesStamp;
        std::string source;
        LevelRead read;
    };
    auto outcome = std::make_shared<Outcome>();
    auto work = [outcome, folder, baseName, minRunSpeed, builtInSegments, builtInTiles, askIfUnsaved, baseline,
                 currentTiles = std::move(currentTiles), currentSegments = std::move(currentSegments)](RELevelJob& self) {
        Outcome& out = *outcome;
        if (askIfUnsaved) {
            const std::optional<std::string> now = RELevelFile::RecordsStamp(currentTiles, currentSegments);
            // Lists that cannot be stamped, and a session without a baseline, count as unsaved: in
            // doubt the user is asked. HasUnsavedChanges follows the same rule.
            if (!now || !baseline || *now != *baseline) {
                out.kind = Outcome::Kind::Unsaved;
                return;
            }
        }
        const fs::path segmentsPath = folder / (baseName + RELevelFile::SegmentsSuffix);
        const fs::path tilesPath = folder / (baseName + RELevelFile::TilesSuffix);
        std::error_code dirError;
        // The folder need not exist before the first save creates it, so the clean-up is skipped
        // without it.
        if (fs::is_directory(folder, dirError)) RELevelFile::RemoveLeftoverTemps(folder.string(), baseName);
        // The stamps are taken before the texts are read. If another program writes a file in
        // between, the session keeps the older stamp, and the next save sees the difference and
        // refuses instead of overwriting that change.
        out.segmentsStamp = REFileStamp::Of(segmentsPath, MaxFileBytes);
        out.tilesStamp = REFileStamp::Of(tilesPath, MaxFileBytes);
        std::optional<std::string> segmentsText;
        std::optional<std::string> tilesText;
        if (out.segmentsStamp.exists || out.tilesStamp.exists) {
            segmentsText = WholeFile::Read(segmentsPath, MaxFileBytes);
            tilesText = WholeFile::Read(tilesPath, MaxFileBytes);
            out.source = (folder / baseName).string();
            // Also catches a pair with one file absent, because the absent one gives no text.
            if (!segmentsText || !tilesText) {
                out.note = "a file of the level pair " + out.source + "_*.json is missing, not a regular file or over 16 MiB";
                out.message = "Cannot read the level pair: " + out.note + ".";
                return;
            }
            // A save puts the same stamp into both files, so different stamps mean that tiles and
            // segments come from different saves. Both texts and whatever .bak files can be read
            // travel on in the outcome, and OfferBackupPair lets the user choose.
            if (RELevelFile::StampOfText(*segmentsText) != RELevelFile::StampOfText(*tilesText)) {
                const std::string base = (folder / baseName).string();
                out.backupSegments = WholeFile::Read(base + RELevelFile::SegmentsSuffix + RELevelFile::BackupSuffix, MaxFileBytes);
                out.backupTiles = WholeFile::Read(base + RELevelFile::TilesSuffix + RELevelFile::BackupSuffix, MaxFileBytes);
                out.segmentsText = std::move(*segmentsText);
                out.tilesText = std::move(*tilesText);
                out.kind = Outcome::Kind::NotWhole;
                return;
            }
        } else {
            // No pair yet: start from the built-in course; the first save creates the pair.
            segmentsText = builtInSegments;
            tilesText = builtInTiles;
            out.source = "the built-in course";
            if (!segmentsText || !tilesText) {
                out.message = "The built-in course is missing from the data folder.";
                out.note = "the built-in course is missing from the data folder";
                return;
            }
        }
        self.SetProgress(0.1f);
        out.read = ReadLevel(*segmentsText, *tilesText, out.source, baseName, minRunSpeed, &self);
        out.kind = Outcome::Kind::Read;
    };
    // Shared with apply, which runs inside StartJob when jobs are not in the background; the
    // return value below needs its result then.
    auto opened = std::make_shared<bool>(false);
    auto apply = [this, outcome, then = std::move(then), opened] {
        Outcome& out = *outcome;
        bool ok = false;
        // Nothing was read in this case. Both answers that go on call OpenLevel without the check,
        // so the question is not asked twice, and a save that was refused or failed leaves the
        // lists as they are.
        if (out.kind == Outcome::Kind::Unsaved) {
            OpenDialog("Load", "There are unsaved changes. Save them before loading the level again?",
                       {"Save", "Discard", "Cancel"}, [this](const std::string& button) {
                           if (button == "Discard") OpenLevel();
                           else if (button == "Save") Save(false, [this](bool written) {
                               if (written) OpenLevel();
                           });
                       });
        } else if (out.kind == Outcome::Kind::Failed) {
            OpenDialog("Open failed", out.message, {ErrorButton});
            NoteFailedOpen(out.note);
        } else if (out.kind == Outcome::Kind::NotWhole) {
            OfferBackupPair(std::move(out.segmentsText), std::move(out.tilesText), std::move(out.backupSegments),
                            std::move(out.backupTiles), out.segmentsStamp, out.tilesStamp);
        } else {
            // Copied before the read is moved into InstallLevel, which leaves the original empty.
            std::optional<std::string> stamp = out.read.stamp;
            if (!InstallLevel(std::move(out.read), out.source)) {
                NoteFailedOpen(out.source + " does not read");
            } else {
                // The session moves only after the lists were replaced, so a failed reload leaves
                // the old lists with their old baseline and stamps. The stamp covers just the
                // elements that were kept, so a level with skipped elements does not count as
                // edited right after opening.
                session.baseline = stamp;
                session.segmentsStamp = out.segmentsStamp;
                session.tilesStamp = out.tilesStamp;
                // An empty openFailure is what lets SaveWith write to this name again.
                session.openFailure.clear();
                ok = true;
            }
        }
        *opened = ok;
        if (then) then(ok);
    };
    StartJob(RELevelJob::Kind::Open, std::move(work), std::move(apply));
    return job != nullptr || *opened;
}

// Called after every failed open. A failed reload of a level that was read before changes nothing,
// so it can still be saved. After a failed first open the reason is set and SaveWith refuses from
// then on; a further failure replaces the reason.
void REMain::NoteFailedOpen(const std::string& reason) {
    // Lists read before stay, with what they were read from; an editor that never read its pair
    // holds nothing unsaved and has nothing to save over.
    if (session.baseline && session.openFailure.empty()) return;
    session.openFailure = reason;
    // The present lists become the baseline, so quitting right away asks nothing, while anything
    // created afterwards counts as unsaved.
    session.baseline = RecordsStamp();
}

void REMain::OfferBackupPair(std::string segmentsText, std::string tilesText, std::optional<std::string> backupSegments,
                             std::optional<std::string> backupTiles, const REFileStamp& segmentsStamp,
                             const REFileStamp& tilesStamp) {
    const fs::path base = LevelFolder() / session.baseName;
    const std::string source = base.string();
    // The backup is offered only if both .bak files were read and carry the same stamp; a mixed
    // backup would be no better than the pair it replaces.
    const bool backupWhole = backupSegments && backupTiles &&
                             RELevelFile::StampOfText(*backupSegments) == RELevelFile::StampOfText(*backupTiles);
    Log::Warning("The level pair " + source + "_*.json was not written by one save");
    // Noted before the question is asked, so that Cancel leaves an editor that never read this
    // level unable to save over it.
    NoteFailedOpen("the files of the level pair " + source + "_*.json were not written by one save");
    // The closures hold their own copies of the texts and stamps, because the answer may come many
    // frames after this method has returned.
    auto asItStands = [this, segmentsText, tilesText, segmentsStamp, tilesStamp, source] {
        LoadDocumentsLater(segmentsText, tilesText, source, [this, segmentsStamp, tilesStamp](bool read) {
            if (!read) return;
            // Stamps the lists as they were just read. What did not match is left out of that
            // stamp too, so the level counts as unchanged until it is edited.
            session.baseline = RecordsStamp();
            session.segmentsStamp = segmentsStamp;
            session.tilesStamp = tilesStamp;
            session.openFailure.clear();
        });
    };
    auto backup = [this, backupSegments, backupTiles, segmentsStamp, tilesStamp, source] {
        if (!backupSegments || !backupTiles) return;
        LoadDocumentsLater(*backupSegments, *backupTiles, source + " (backup)", [this, segmentsStamp, tilesStamp](bool read) {
            if (!read) return;
            // The files on disk are still the mixed pair: the backup's lists stand unsaved until saved over it.
            session.baseline.reset();
            // These are the stamps of the mixed files on disk. WriteOpenedPair compares against
            // them, so a save may replace exactly the pair the user was told about, but not one
            // changed since.
            session.segmentsStamp = segmentsStamp;
            session.tilesStamp = tilesStamp;
            session.openFailure.clear();
        });
    };
    const std::string message =
        "The files " + source + "_segments.json and _tiles.json were not written by one save (a save was stopped "
        "between its two renames): opened together, tiles or segments would be missing. " +
        (backupWhole ? std::string("Open the backup pair (.bak), the last whole save? A save then replaces the mixed pair.")
                     : std::string("There is no whole backup pair. Open the pair as it stands? What does not match is listed."));
    std::vector<std::string> buttons = backupWhole ? std::vector<std::string>{"Open backup", "Open as it stands", "Cancel"}
                                                   : std::vector<std::string>{"Open as it stands", "Cancel"};
    OpenDialog("Level pair not whole", message, std::move(buttons), [asItStands, backup](const std::string& button) {
        if (button == "Open backup") backup();
        else if (button == "Open as it stands") asItStands();
    });
}

bool REMain::OfferSafetyCopy() {
    // Asked at most once per session, and only against a baseline to compare with. The flag is set
    // before the other checks, so a copy turned down here is not looked at again until SelectLevel
    // starts a new session.
    if (session.safetyCopyOffered || !session.baseline) return false;
    session.safetyCopyOffered = true;
    const fs::path safety = Device::PersistentDataPath() / "editor" / TempFileName;
    std::error_code ec;
    if (!fs::is_regular_file(safety.string() + RELevelFile::SegmentsSuffix, ec) ||
        !fs::is_regular_file(safety.string() + RELevelFile::TilesSuffix, ec))
        return false;
    std::optional<std::string> segmentsText = WholeFile::Read(safety.string() + RELevelFile::SegmentsSuffix, MaxFileBytes);
    std::optional<std::string> tilesText = WholeFile::Read(safety.string() + RELevelFile::TilesSuffix, MaxFileBytes);
    // The copy is a pair as well and has to come from a single write, by the same rule as the
    // level's own files.
    if (!segmentsText || !tilesText || RELevelFile::StampOfText(*segmentsText) != RELevelFile::StampOfText(*tilesText))
        return false;
    // The safety copy's stamp hashes the records it holds, as the baseline hashes the opened lists.
    if (RELevelFile::StampOfText(*segmentsText) == *session.baseline) return false;
    // Newer than both files of the opened pair (the built-in course counts as older).
    const fs::file_time_type copied =
        std::min(fs::last_write_time(safety.string() + RELevelFile::SegmentsSuffix, ec),
                 fs::last_write_time(safety.string() + RELevelFile::TilesSuffix, ec));
    if (ec) return false;
    // The older of the copy's two times has to be later than both files of the level; an equal
    // time does not count as newer. A level file that does not exist is passed over, so after the
    // built-in course was opened any differing copy is offered.
    for (const REFileStamp* stamp : {&session.segmentsStamp, &session.tilesStamp})
        if (stamp->exists && stamp->changed >= copied) return false;
    OpenDialog("Restore safety copy",
               "The editor's safety copy of unsaved work is newer than the level " + session.baseName +
                   " and holds other data. Restore it? It stands unsaved until you save; Ignore keeps the level as saved.",
               {"Restore", "Ignore"}, [this, segments = std::move(*segmentsText), tiles = std::move(*tilesText)](const std::string& button) {
                   if (button != "Restore") return;
                   // The baseline and stamps stay the opened pair's: the restored lists are unsaved edits of it.
                   LoadDocumentsLater(segments, tiles, "the safety copy", [this, skipped = session.skipped](bool read) {
                       // InstallLevel has just replaced the skipped list with that of the copy.
                       // The opened pair's list goes back in, so that SaveWith still warns before
                       // dropping those elements from disk.
                       if (read) session.skipped = skipped;
                   });
               });
    return true;
}

// Uses only its arguments, which is why it can run on a worker as well as directly. The job may be
// null; it only serves progress and cancelling.
REMain::LevelRead REMain::ReadLevel(const std::string& segmentsText, const std::string& tilesText, const std::string& source,
                                    const std::string& baseName, float minRunSpeed, RELevelJob* job) {
    LevelRead read;
    // Tiles come first because the segments are resolved against them.
    RELevelFile::TilesRead tiles = RELevelFile::ReadTiles(tilesText, minRunSpeed, baseName + RELevelFile::TilesSuffix);
    // Only a document that cannot be read as a whole ends here. Single tiles that fail are
    // collected in skipped, and the read goes on.
    if (tiles.documentFailed) {
        read.error = "Cannot read " + source + ": " + tiles.error->ToString();
        return read;
    }
    if (job) {
        // Returns with no error and empty lists. That never reaches InstallLevel: the callers that
        // cancel a job also move it to the dropped list or destroy it, so it is not applied.
        if (job->Cancelled()) return read;
        job->SetProgress(0.5f);
    }
    RELevelFile::SegmentsRead segments = RELevelFile::ReadSegments(segmentsText, tiles.tiles, baseName + RELevelFile::SegmentsSuffix);
    if (segments.error) {
        read.error = "Cannot read " + source + ": " + segments.error->ToString();
        return read;
    }
    if (job) {
        if (job->Cancelled()) return read;
        job->SetProgress(0.8f);
    }
    read.tiles = std::move(tiles.tiles);
    read.segments.reserve(segments.segments.size());
    for (RESegmentInstance& s : segments.segments) read.segments.push_back(std::make_shared<RESegmentInstance>(std::move(s)));
    read.skipped = std::move(tiles.skipped);
    // Skipped tiles are listed before skipped segments, so the first entry quoted by SaveWith is a
    // tile if any tile failed.
    read.skipped.insert(read.skipped.end(), segments.skipped.begin(), segments.skipped.end());
    read.stamp = RELevelFile::RecordsStamp(read.tiles, read.segments);
    return read;
}

bool REMain::InstallLevel(LevelRead read, const std::string& source) {
    // On an error the lists, workspace, selection and session are all left as they were.
    if (read.error) {
        OpenDialog("Open failed", *read.error, {ErrorButton});
        return false;
    }
    // Both documents read: only now do they replace the lists. The old records are freed a slice
    // a frame (a 10 MB level holds tens of thousands).
    // The workspace's scene objects go here, on the frame thread; the records alone are left.
    for (const auto& segment : workspaceSegments) segment->tileObjects.clear();
    // The workspace and selection are emptied before the lists are exchanged, because the
    // selection points straight at the old records and would dangle once they are freed.
    ClearWorkspace();
    UnselectAllObjects();
    std::vector<std::shared_ptr<RETileData>> oldTiles = std::exchange(masterTiles, std::move(read.tiles));
    std::vector<std::shared_ptr<RESegmentInstance>> oldSegments = std::exchange(masterSegments, std::move(read.segments));
    session.skipped = std::move(read.skipped);
    // Without background jobs the old records are simply freed when this method returns.
    if (JobsInBackground()) {
        // The old records are freed on a worker (a 10 MB level holds tens of thousands, each
        // leaving the coin-settings notice). Whatever else still holds one keeps it alive here.
        dropped.push_back(std::make_unique<RELevelJob>(
            RELevelJob::Kind::Open,
            [tiles = std::move(oldTiles), segments = std::move(oldSegments)](RELevelJob&) mutable {
                // Segments go first, since they hold references to the tiles; clearing the tiles
                // then releases the list's own hold on each.
                segments.clear();
                tiles.clear();
            },
            nullptr));
    }
    // Every skipped element is logged, but the dialog lists only the first 12: with 15 skipped it
    // shows 12 lines and "... and 3 more".
    if (!session.skipped.empty()) {
        constexpr std::size_t Shown = 12;
        std::string list;
        for (std::size_t i = 0; i < session.skipped.size(); ++i) {
            Log::Warning("Left out of " + source + ": " + session.skipped[i]);
            if (i < Shown) list += "\n- " + session.skipped[i];
        }
        if (session.skipped.size() > Shown)
            list += "\n... and " + std::to_string(session.skipped.size() - Shown) + " more (all in the log)";
        OpenDialog("Elements skipped",
                   std::to_string(session.skipped.size()) + " elements of " + source +
                       " could not be read and were left out; they stay in the file until a save you confirm:" + list,
                   {ErrorButton});
    }
    return true;
}

// Reads and installs at once on the calling thread. The baseline and file stamps stay, so the new
// lists are compared with whatever was opened before.
bool REMain::LoadDocuments(const std::string& segmentsText, const std::string& tilesText, const std::string& source) {
    return InstallLevel(ReadLevel(segmentsText, tilesText, source, session.baseName, GameConstants::GameplayConstants::MinSpeed(), nullptr),
                        source);
}

// The job form of LoadDocuments, for texts already in memory. A save still out is finished and an
// open is dropped, as in OpenLevel. The session's baseline and stamps are left to the callback,
// because callers differ on whether the new lists count as saved.
void REMain::LoadDocumentsLater(std::string segmentsText, std::string tilesText, std::string source,
                                std::function<void(bool)> then) {
    if (job && job->GetKind() == RELevelJob::Kind::Save) FinishJob();
    if (job) {
        job->Cancel();
        dropped.push_back(std::move(job));
    }
    auto read = std::make_shared<LevelRead>();
    const std::string baseName = session.baseName;
    const float minRunSpeed = GameConstants::GameplayConstants::MinSpeed();
    auto work = [read, segmentsText = std::move(segmentsText), tilesText = std::move(tilesText), source, baseName,
                 minRunSpeed](RELevelJob& self) {
        *read = ReadLevel(segmentsText, tilesText, source, baseName, minRunSpeed, &self);
    };
    StartJob(RELevelJob::Kind::Open, std::move(work), [this, read, source, then = std::move(then)] {
        const bool installed = InstallLevel(std::move(*read), source);
        if (then) then(installed);
    });
}

// Callers must have finished or dropped the previous job, since the assignment replaces it.
// Without background jobs the result is applied before this returns and the job is empty again,
// which is why OpenLevel and WriteOpenedPair also look at a shared flag for their return value.
void REMain::StartJob(RELevelJob::Kind kind, std::function<void(RELevelJob&)> work, std::function<void()> apply) {
    job = std::make_unique<RELevelJob>(kind, std::move(work), std::move(apply));
    if (!JobsInBackground()) FinishJob();
}

void REMain::FinishJob() {
    while (job) {
        // Taken out of the member before Apply, so that the apply step can store a new job there.
        // The loop then finishes that one as well: a save whose callback opens the level runs
        // through in one call. Some callers come here before the job is done and rely on Apply to
        // wait for the work.
        std::unique_ptr<RELevelJob> finished = std::move(job);
        // The result may start the next job.
        finished->Apply();
    }
    // The flag is cleared first, so CloseWindow runs once per request. No job is left at this
    // point, so it goes straight on to the unsaved-changes check.
    if (closeAfterJob) {
        closeAfterJob = false;
        CloseWindow();
    }
}

void REMain::PollJob() {
    if (job && job->Done()) FinishJob();
    // A dropped job is kept until its work is done, so that none is destroyed here while still
    // running.
    dropped.erase(std::remove_if(dropped.begin(), dropped.end(), [](const auto& d) { return d->Done(); }), dropped.end());
}

std::optional<RELevelFile::Documents> REMain::BuildCurrentDocuments(std::string& error) const {
    return RELevelFile::BuildListDocuments(masterTiles, masterSegments, error);
}

std::optional<std::string> REMain::RecordsStamp() const { return RELevelFile::RecordsStamp(masterTiles, masterSegments); }

// Compares content, not a dirty flag, so an edit changed back by hand counts as no change. Every
// call stamps all records again, which is the reason OpenLevel does the same check on its worker.
bool REMain::HasUnsavedChanges() const {
    std::optional<std::string> now = RecordsStamp();
    return !now || !session.baseline || *now != *session.baseline;
}

std::optional<std::string> REMain::SegmentWithMissingTile() const { return MissingTileIn(masterTiles, masterSegments); }

// Builds the documents for test play and reports a failure itself. The reason is put between the
// refusal and a full stop, as in: Cannot test: segment "A" names the tile "B", which is not in the
// tile list.
std::optional<RELevelFile::Documents> REMain::CheckedDocuments(const std::string& title, const std::string& refusal) {
    if (std::optional<std::string> missing = SegmentWithMissingTile()) {
        OpenDialog(title, refusal + *missing + ".", {ErrorButton});
        return std::nullopt;
    }
    std::string error;
    std::optional<RELevelFile::Documents> documents = BuildCurrentDocuments(error);
    if (!documents) OpenDialog(title, refusal + error + ".", {ErrorButton});
    return documents;
}

bool REMain::Save(bool confirm, std::function<void(bool written)> then) { return SaveWith(confirm, std::nullopt, std::move(then)); }

bool REMain::SaveWith(bool confirm, std::optional<fs::path> exportFolder, std::function<void(bool)> then) {
    // A level that failed to open is never saved under its own name, because the lists hold none
    // of its content. SaveAs takes another path and stays possible.
    if (!session.openFailure.empty()) {
        OpenDialog("Save failed",
                   "Not saved: the level " + session.baseName + " could not be opened (" + session.openFailure +
                       "), so the editor holds none of it to save over it. Save As another name, or Reload once the files are fixed.",
                   {ErrorButton});
        if (then) then(false);
        return false;
    }
    // Nothing is written until the question is answered, so this returns false even though the
    // answer may still lead to a save. The callback waits too and gets false if the user cancels.
    if (!session.skipped.empty()) {
        OpenDialog("Save drops elements",
                   "The level " + session.baseName + " on disk holds " + std::to_string(session.skipped.size()) +
                       " elements the editor could not read (first: " + session.skipped.front() +
                       "). Saving writes the level without them; the pair on disk is kept as .bak. Save anyway?",
                   {"Save anyway", "Cancel"}, [this, confirm, then](const std::string& button) {
                       if (button != "Save anyway") {
                           if (then) then(false);
                           return;
                       }
                       // The list is emptied before the write and put back if the write fails, so
                       // the warning comes again on the next try. It sits behind a shared pointer
                       // because the callback has to be copyable and still move the list out.
                       auto skipped = std::make_shared<std::vector<std::string>>(std::move(session.skipped));
                       session.skipped.clear();
                       WriteOpenedPair(confirm, std::nullopt, [this, skipped, then](bool written) {
                           if (!written) session.skipped = std::move(*skipped);
                           if (then) then(written);
                       });
                   });
        return false;
    }
    return WriteOpenedPair(confirm, std::move(exportFolder), std::move(then));
}

bool REMain::WriteOpenedPair(bool confirm, std::optional<fs::path> exportFolder, std::function<void(bool)> then,
                             bool replaceTarget) {
    // A job still out is applied here, even an open, so what gets saved is the lists as they stand
    // after it.
    if (job) FinishJob();
    const fs::path folder = LevelFolder();
    const std::string baseName = session.baseName;
    // Starts as Refused with a general reason, so work that ends early is reported as not saved.
    struct Outcome {
        enum class Kind { Refused, ChangedOnDisk, WriteFailed, Written } kind = Kind::Refused;
        std::string error = "the save stopped";
        std::optional<std::string> exportError;
        std::string stamp;
        std::optional<REFileStamp> segmentsStamp, tilesStamp;
    };
    auto outcome = std::make_shared<Outcome>();
    // The worker reads the records in place: while the job is out the frame thread changes none of them.
    auto work = [outcome, folder, baseName, exportFolder, replaceTarget, tiles = masterTiles, segments = masterSegments,
                 segmentsStamp = session.segmentsStamp, tilesStamp = session.tilesStamp](RELevelJob& self) {
        Outcome& out = *outcome;
        if (std::optional<std::string> missing = MissingTileIn(tiles, segments)) {
            out.error = *missing;
            return;
        }
        std::optional<RELevelFile::Documents> documents = RELevelFile::BuildListDocuments(tiles, segments, out.error);
        if (!documents) return;
        self.SetProgress(0.5f);
        const fs::path segmentsPath = folder / (baseName + RELevelFile::SegmentsSuffix);
        const fs::path tilesPath = folder / (baseName + RELevelFile::TilesSuffix);
        // A pair replaced by name is taken as it stands now; another's change on disk to the opened
        // pair is never overwritten: compared just before writing.
        const REFileStamp segmentsBefore = replaceTarget ? REFileStamp::Of(segmentsPath, MaxFileBytes) : segmentsStamp;
        // For a pair replaced by name the stamps are taken just before the write. They serve only
        // to recognise the old files again if the write fails.
        const REFileStamp tilesBefore = replaceTarget ? REFileStamp::Of(tilesPath, MaxFileBytes) : tilesStamp;
        // Catches a file that another program changed since it was read or last saved, and one
        // that appeared where there was none at opening. Nothing has been written at this point.
        if (!replaceTarget &&
            (!(REFileStamp::Of(segmentsPath, MaxFileBytes) == segmentsBefore) || !(REFileStamp::Of(tilesPath, MaxFileBytes) == tilesBefore))) {
            out.kind = Outcome::Kind::ChangedOnDisk;
            return;
        }
        // The result is not checked here: a folder that could not be made shows up as a failed
        // WritePair.
        std::error_code ec;
        fs::create_directories(folder, ec);
        if (std::optional<std::string> failed = RELevelFile::WritePair(folder.string(), baseName, *documents)) {
            out.kind = Outcome::Kind::WriteFailed;
            out.error = *failed;
            // A pair put back by the failed write has its old bytes and a new time: still ours.
            auto restamp = [](const REFileStamp& before, const fs::path& path) -> std::optional<REFileStamp> {
                REFileStamp now = REFileStamp::Of(path, MaxFileBytes);
                if (now.exists == before.exists && now.size == before.size && now.hash == before.hash) return now;
                return std::nullopt;
            };
            out.segmentsStamp = restamp(segmentsBefore, segmentsPath);
            out.tilesStamp = restamp(tilesBefore, tilesPath);
            return;
        }
        out.kind = Outcome::Kind::Written;
        out.stamp = RELevelFile::StampOfText(documents->segments);
        // Read back after the write, so that the next save does not take the editor's own write
        // for somebody else's change.
        out.segmentsStamp = REFileStamp::Of(segmentsPath, MaxFileBytes);
        out.tilesStamp = REFileStamp::Of(tilesPath, MaxFileBytes);
        self.SetProgress(0.8f);
        // Written from the same documents and only after the level itself was saved. A failed
        // export is reported but does not undo the save.
        if (exportFolder) {
            fs::create_directories(*exportFolder, ec);
            out.exportError = RELevelFile::WritePair(exportFolder->string(), baseName, *documents);
        }
    };
    auto written = std::make_shared<bool>(false);
    auto apply = [this, outcome, folder, confirm, exportFolder, then = std::move(then), written] {
        Outcome& out = *outcome;
        const std::string pair = (folder / session.baseName).string() + "_*.json";
        switch (out.kind) {
        case Outcome::Kind::Refused: OpenDialog("Save failed", "Not saved: " + out.error + ".", {ErrorButton}); break;
        case Outcome::Kind::ChangedOnDisk:
            Log::Warning("Editor save refused: " + pair + " changed on disk");
            OpenDialog("Level changed on disk",
                       "Not saved: " + pair +
                           " changed on disk since the editor read or wrote it. Your edits are kept: Save As "
                           "another name, or Reload to take the files on disk.",
                       {"Reload", "Cancel"}, [this](const std::string& button) {
                           if (button != "Reload") return;
                           // Asks a second time, because reading the files drops every edit made
                           // since the last save.
                           OpenDialog("Reload", "Drop your edits and read the files on disk?", {"Reload", "Cancel"},
                                      [this](const std::string& answer) {
                                          if (answer == "Reload") OpenLevel();
                                      });
                       });
            break;
        case Outcome::Kind::WriteFailed:
            Log::Warning("Editor save failed: " + out.error);
            // A stamp is taken over only where the file still holds its old bytes; otherwise the
            // former one stays and the next save refuses.
            if (out.segmentsStamp) session.segmentsStamp = *out.segmentsStamp;
            if (out.tilesStamp) session.tilesStamp = *out.tilesStamp;
            OpenDialog("Save failed", "Not saved: " + out.error + ".", {ErrorButton});
            break;
        case Outcome::Kind::Written:
            // The worker sets the stamp and both file stamps before it ends as Written, so the
            // optionals hold values here.
            session.baseline = out.stamp;
            session.segmentsStamp = *out.segmentsStamp;
            session.tilesStamp = *out.tilesStamp;
            *written = true;
            if (exportFolder) {
                if (out.exportError) {
                    // The level is saved and the baseline has moved, yet the caller is told false,
                    // since the export it asked for did not happen.
                    OpenDialog("Export failed", "Saved, but not exported: " + *out.exportError + ".", {ErrorButton});
                    *written = false;
                } else {
                    Log::Info("Export path = " + (*exportFolder / (session.baseName + RELevelFile::TilesSuffix)).string());
                    OpenDialog("Exported", "Tile and Segment data exported successfully!\nFolder: " + exportFolder->string(),
                               {"Cheers pal :)"});
                }
            } else if (confirm) {
                OpenDialog("Saved", "Tile and Segment data saved successfully!", {"Thanks mate :)"});
            }
            break;
        }
        // Set before the callback runs, which may look at it or start the next job.
        lastSaveWritten = *written;
        if (then) then(*written);
    };
    // Reset before the job starts, not after: without background jobs, apply has already set the
    // new value when StartJob returns.
    lastSaveWritten = false;
    StartJob(RELevelJob::Kind::Save, std::move(work), std::move(apply));
    return job != nullptr || *written;
}

bool REMain::SaveAs(const std::string& baseName) {
    if (!RELevelFile::IsValidBaseName(baseName)) {
        OpenDialog("Save failed", "Not saved: a level name may hold only letters, digits, '_' and '-' (1 to 64).", {ErrorButton});
        return false;
    }
    // Finished before the session is copied, so the copy used for undoing includes that job's
    // result and the job still applies under the old name.
    if (job) FinishJob();
    auto previous = std::make_shared<Session>(session);
    session.baseName = baseName;
    // What the old pair held beyond the lists stays in the old pair.
    session.skipped.clear();
    // The failure belonged to the old name. SaveAs calls WriteOpenedPair directly, past the checks
    // in SaveWith; clearing it also lets later plain saves to the new name through.
    session.openFailure.clear();
    // The designer chose this name: whatever stands there now is replaced (and kept as .bak).
    return WriteOpenedPair(
        true, std::nullopt,
        [this, previous](bool written) {
            // On success the new name stays, and later saves go to it. A failed write never
            // touches the baseline, so only the name, stamps, skipped list and failure go back;
            // the stamps are among them because the failed write may have set them to the files of
            // the new name.
            if (written) return;
            session.baseName = previous->baseName;
            session.segmentsStamp = previous->segmentsStamp;
            session.tilesStamp = previous->tilesStamp;
            session.skipped = previous->skipped;
            session.openFailure = previous->openFailure;
        },
        true);
}

// Saves the level first and then writes the same documents to the export folder, so it is refused
// wherever a save is.
bool REMain::Export() { return SaveWith(false, Device::PersistentDataPath() / ExportFolderName, {}); }

// Writes the lists as a pair of their own on the calling thread, under one fixed name whatever
// level is open. It returns the error text, or nothing on success. The session is left alone, so
// the level still counts as unsaved; OfferSafetyCopy compares this copy with the next opened
// level.
std::optional<std::string> REMain::SaveTemp() {
    std::string error;
    std::optional<RELevelFile::Documents> documents = BuildCurrentDocuments(error);
    if (!documents) return error;
    const fs::path folder = Device::PersistentDataPath() / "editor";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::optional<std::string> failed = RELevelFile::WritePair(folder.string(), TempFileName, *documents);
    if (failed) Log::Warning("Editor safety copy failed: " + *failed);
    return failed;
}

void REMain::Reload() {
    // Checks on the calling thread and offers only to drop the edits, unlike LoadLevel, which
    // checks in the job and also offers to save.
    if (!HasUnsavedChanges()) {
        OpenLevel();
        return;
    }
    OpenDialog("Reload", "Drop the unsaved edits and read the level again?", {"Reload", "Cancel"},
               [this](const std::string& button) {
                   if (button == "Reload") OpenLevel();
               });
}

// Returns the first exact match. The pointer belongs to the master list and is valid only until
// the segment is deleted or another level is installed.
RESegmentInstance* REMain::GetSegmentByName(const std::string& name) const {
    for (const auto& s : masterSegments)
        if (s->Name == name) return s.get();
    return nullptr;
}

std::shared_ptr<RETileData> REMain::GetTileByName(const std::string& name) const {
    for (const auto& t : masterTiles)
        if (t->Name == name) return t;
    return nullptr;
}

// ---- lists and workspace ----

std::shared_ptr<RESegmentInstance> REMain::CreateNewSegment(const std::string& name) {
    // The null result tells the callers that nothing was added, so they add nothing to the
    // workspace either.
    if (name.empty() || GetSegmentByName(name)) {
        Log::Warning("A segment needs a name of its own: \"" + KVLevelReader::Excerpt(name) + "\"");
        return nullptr;
    }
    auto segment = std::make_shared<RESegmentInstance>();
    segment->Name = name;
    masterSegments.push_back(segment);
    // A failed copy is logged by SaveTemp and does not undo the creation.
    SaveTemp();
    return segment;
}

void REMain::CreateNewSegmentInWorkspace(const std::string& name) {
    if (auto segment = CreateNewSegment(name)) AddToWorkspace(segment);
}

// When MakeTileInstance is set it supplies the instance, otherwise a plain one is made. Tiles
// created here and tile records added to the workspace both pass through this.
std::shared_ptr<RETileInstance> REMain::NewTileInstance(std::shared_ptr<RETileData> tile) const {
    return MakeTileInstance ? MakeTileInstance(std::move(tile)) : std::make_shared<RETileInstance>(std::move(tile));
}

std::shared_ptr<RETileInstance> REMain::CreateNewTile(const std::string& name) {
    if (name.empty() || GetTileByName(name)) {
        Log::Warning("A tile needs a name of its own: \"" + KVLevelReader::Excerpt(name) + "\"");
        return nullptr;
    }
    auto tile = std::make_shared<RETileData>();
    tile->Name = name;
    masterTiles.push_back(tile);
    SaveTemp();
    // The record is in the master list by now, but the instance is in no list: the caller adds it
    // to the workspace or lets it go.
    return NewTileInstance(tile);
}

void REMain::CreateNewTileInWorkspace(const std::string& name) {
    if (auto tile = CreateNewTile(name)) AddToWorkspace(tile);
}

void REMain::CreateNewTileInSegment(RESegmentInstance& segment, const std::string& name) {
    if (auto tile = CreateNewTile(name)) {
        // Only the record is used. The instance made for it ends with this block, while the record
        // lives on in the master list and in the segment.
        segment.tiles.push_back(tile->data);
        segment.expanded = true;
        requiresRefresh = true;
    }
}

void REMain::AddToWorkspace(const std::shared_ptr<RESegmentInstance>& segment) {
    // Set even when nothing is added. A new segment also moves every workspace tile one step
    // along, because tiles are placed after the segments.
    requiresRefresh = true;
    if (!segment) return;
    if (std::find(workspaceSegments.begin(), workspaceSegments.end(), segment) != workspaceSegments.end()) {
        Log::Info("Workspace already contains this segment: " + segment->Name);
        return;
    }
    // Has to come before WorkspacePosition, which finds the object by its index; asked earlier it
    // would return the origin. A third segment gets index 2 and stands at two steps.
    workspaceSegments.push_back(segment);
    segment->AddToScene(nullptr, WorkspacePosition(segment.get()));
    SetSelectedHeirarchyObject(segment.get());
}

void REMain::AddToWorkspace(const std::shared_ptr<RETileInstance>& tile) {
    requiresRefresh = true;
    if (!tile) return;
    // No check for duplicates: each instance is an object of its own, so the same tile record may
    // stand in the workspace several times. A segment is shown through its record and can stand
    // there only once.
    workspaceTiles.push_back(tile);
    tile->AddToScene(nullptr, WorkspacePosition(tile.get()));
    SetSelectedHeirarchyObject(tile.get());
}

void REMain::AddToWorkspace(const std::shared_ptr<RETileData>& tile) {
    if (tile) AddToWorkspace(NewTileInstance(tile));
}

void REMain::AddToSegment(const std::shared_ptr<RETileData>& tile) {
    // Needs exactly one selected object, and it must be a workspace segment; otherwise nothing
    // happens. The same tile may be added to a segment repeatedly.
    if (!tile || selectedHierarchyObjects.size() != 1) return;
    for (const auto& segment : workspaceSegments) {
        if (segment.get() != selectedHierarchyObjects.front()) continue;
        segment->tiles.push_back(tile);
        requiresRefresh = true;
        return;
    }
}

void REMain::RemoveFromWorkspace(REBaseInstance* object) {
    for (auto it = workspaceSegments.begin(); it != workspaceSegments.end(); ++it) {
        if (it->get() != object) continue;
        // Scene and selection are dealt with before the erase, since the workspace list may hold
        // the last reference to a tile instance and the object would be gone afterwards.
        object->RemoveFromScene();
        UnselectObjectIfSelected(object);
        workspaceSegments.erase(it);
        requiresRefresh = true;
        return;
    }
    for (auto it = workspaceTiles.begin(); it != workspaceTiles.end(); ++it) {
        if (it->get() != object) continue;
        object->RemoveFromScene();
        UnselectObjectIfSelected(object);
        workspaceTiles.erase(it);
        requiresRefresh = true;
        return;
    }
    // Reached for an object that is not in the workspace, such as a segment deleted from the list
    // without ever being shown; it may still be selected.
    UnselectObjectIfSelected(object);
    requiresRefresh = true;
}

void REMain::DeleteSegment(RESegmentInstance* segment) {
    if (!segment) return;
    // Takes the segment out of the workspace and the selection first, because the erase below may
    // free it. The caller's pointer must not be used after this method.
    RemoveFromWorkspace(segment);
    masterSegments.erase(std::remove_if(masterSegments.begin(), masterSegments.end(),
                                        [&](const auto& s) { return s.get() == segment; }),
                         masterSegments.end());
}

void REMain::DeleteTile(const std::shared_ptr<RETileData>& tile) {
    if (!tile) return;
    std::string users;
    for (const auto& segment : masterSegments)
        if (std::find(segment->tiles.begin(), segment->tiles.end(), tile) != segment->tiles.end())
            users += (users.empty() ? "" : ", ") + segment->Name;
    // Holds its own reference to the tile, so the record lives until the dialog is answered.
    // Searching the lists again when it runs means that changes made while the question was open
    // are covered.
    auto remove = [this, tile] {
        for (const auto& segment : masterSegments) EraseValue(segment->tiles, tile);
        // Walks backwards because RemoveFromWorkspace erases from this same list: removing index 3
        // of 0 to 4 shifts only index 4, which has already been checked.
        for (std::size_t i = workspaceTiles.size(); i-- > 0;)
            if (workspaceTiles[i]->data == tile) RemoveFromWorkspace(workspaceTiles[i].get());
        EraseValue(masterTiles, tile);
        requiresRefresh = true;
    };
    if (users.empty()) {
        remove();
        return;
    }
    OpenDialog("Delete tile", "The tile \"" + tile->Name + "\" is used by the segments " + users +
                                  ". Delete it and take it out of them?",
               {"Delete", "Cancel"}, [remove](const std::string& button) {
                   if (button == "Delete") remove();
               });
}

// Every object leaves the scene and the selection before the lists are cleared, because clearing
// may free the tile instances. Segment records stay in the master list.
void REMain::ClearWorkspace() {
    for (const auto& segment : workspaceSegments) {
        segment->RemoveFromScene();
        UnselectObjectIfSelected(segment.get());
    }
    for (const auto& tile : workspaceTiles) {
        tile->RemoveFromScene();
        UnselectObjectIfSelected(tile.get());
    }
    workspaceSegments.clear();
    workspaceTiles.clear();
    requiresRefresh = true;
}

// Objects stand in one row along x, segments first and tiles after them: with two segments the
// first tile stands at two steps and the second at three. An object in neither list gets the
// origin.
Vector3 REMain::WorkspacePosition(const REBaseInstance* object) const {
    for (std::size_t i = 0; i < workspaceSegments.size(); ++i)
        if (workspaceSegments[i].get() == object) return {WorkspaceStep * static_cast<float>(i), 0.0f, 0.0f};
    for (std::size_t j = 0; j < workspaceTiles.size(); ++j)
        if (workspaceTiles[j].get() == object)
            return {WorkspaceStep * static_cast<float>(workspaceSegments.size() + j), 0.0f, 0.0f};
    return Vector3{};
}

// ---- selection ----

void REMain::SetSelectedHeirarchyObject(REBaseInstance* object) {
    if (!object) return;
    bool control = commandControlHeld || REUtility::CommandControlHeld();
    // With the control key held a click adds the object or takes it out, and the others stay
    // selected. Without it the object becomes the whole selection.
    if (control) {
        if (IsObjectSelected(object)) {
            UnselectObjectIfSelected(object);
            return;
        }
    } else {
        // Clicking the only selected object again does nothing, so its focus notices are not sent
        // a second time. If it was one of several, all lose focus and it gains it anew.
        if (IsObjectSelected(object) && selectedHierarchyObjects.size() == 1) return;
        UnselectAllObjects();
    }
    selectedHierarchyObjects.push_back(object);
    // The list and the flag are both set before the notice, so the object already counts as
    // selected while it handles it.
    object->selected = true;
    object->OnGainedFocusInHeirarchy();
}

bool REMain::IsObjectSelected(const REBaseInstance* object) const {
    return std::find(selectedHierarchyObjects.begin(), selectedHierarchyObjects.end(), object) != selectedHierarchyObjects.end();
}

void REMain::UnselectObjectIfSelected(REBaseInstance* object) {
    auto it = std::find(selectedHierarchyObjects.begin(), selectedHierarchyObjects.end(), object);
    if (it == selectedHierarchyObjects.end()) return;
    // Removed and unflagged before the notice, so code that runs in it no longer sees the object
    // as selected.
    selectedHierarchyObjects.erase(it);
    object->selected = false;
    object->OnLostFocusInHeirarchy();
}

void REMain::UnselectAllObjects() {
    std::vector<REBaseInstance*> selection;
    // The list is swapped out first: a notice that reads or changes the selection works on the
    // emptied list and not on the one being walked.
    selection.swap(selectedHierarchyObjects);
    for (REBaseInstance* object : selection) {
        object->selected = false;
        object->OnLostFocusInHeirarchy();
    }
}

// ---- import ----

void REMain::OnFileSelected(const std::string& path) {
    if (path.empty()) return;
    Log::Info("JSON file importing");
    const std::string file = fs::path(path).filename().string();
    std::optional<std::string> text = WholeFile::Read(path, MaxFileBytes);
    if (!text) {
        OpenDialog("Import failed", "Cannot read " + file + ": it is missing, not a regular file or over 16 MiB.", {ErrorButton});
        return;
    }
    KVLevelReader reader(file);
    KVLevelDocument document;
    if (!reader.ParseDocument(*text, document)) {
        OpenDialog("Import failed", "Cannot import " + file + ": " + reader.Error()->ToString(), {ErrorButton});
        return;
    }
    // The file must name its kind and hold the matching array. One kind cannot equal both names,
    // so at most one of the two flags is true and "segments" alone can choose the merge below.
    const std::string kind = JSONParsing::MemberText(document.Root(), "FileName");
    auto isArray = [&](const char* member) { return document.Root().Find(member).IsArray(); };
    bool segments = kind == "SegmentDataFile" && isArray("Segments");
    bool tiles = kind == "TileDataFile" && isArray("Tiles");
    if (!segments && !tiles) {
        OpenDialog("Import failed", "Cannot import data file! File must contain data type! (" + file + ")", {ErrorButton});
        return;
    }
    // The dialog lists the entries with their ticks; its Import hands back the ticked ones.
    std::string why;
    auto dialog = RovOziv::BaseWindow::GetWindow<RovOziv::ImportDialog>();
    auto merge = [segments](const std::string& body, bool overwrite) {
        // Looks up the controller when the answer comes and does not capture this, so an answer
        // given after the controller is gone does nothing.
        REMain* main = Instance.Get();
        if (!main) return;
        if (segments) main->ImportSegments(body, overwrite);
        else main->ImportTiles(body, overwrite);
    };
    if (!dialog->Open(segments ? "Import Segments" : "Import Tiles", *text, segments, merge, why)) {
        OpenDialog("Import failed", "Cannot import " + file + ": " + why, {ErrorButton});
    }
}

void REMain::ImportSegments(const std::string& text, bool overwrite) {
    KVLevelReader reader("import");
    KVLevelDocument document;
    if (!reader.ParseDocument(text, document)) return;
    const KVLevelNode list = document.Root().Find("Segments");
    if (!list.IsArray()) return;
    // Each refused element counts once in failed and once under its reason, so failed is the sum
    // of nameless, tileFailures and overwriteFailures.
    int failed = 0, tileFailures = 0, overwriteFailures = 0, nameless = 0, merged = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const KVLevelNode node = list[i];
        const std::string name = JSONParsing::MemberText(node, "Name");
        if (name.empty()) {
            ++failed;
            ++nameless;
            continue;
        }
        // A single unknown tile refuses the whole segment, so tiles have to be imported before the
        // segments that use them. An element without a Tiles array passes.
        bool tilesKnown = true;
        const KVLevelNode names = node.Find("Tiles");
        for (std::size_t k = 0; names.IsArray() && k < names.Size(); ++k)
            tilesKnown = tilesKnown && GetTileByName(KVLevelReader::ScalarText(names[k]).value_or("")) != nullptr;
        if (!tilesKnown) {
            ++failed;
            ++tileFailures;
            continue;
        }
        // Looked up anew for each element, so a name that comes twice in one import meets the
        // element merged before it: the second replaces the first with overwrite on and is refused
        // without it.
        RESegmentInstance* existing = GetSegmentByName(name);
        if (existing && !overwrite) {
            ++failed;
            ++overwriteFailures;
            continue;
        }
        RESegmentInstance read = RELevelFile::ParseSegment("", node, masterTiles);
        // Replaced in place, with every member the element gives, so workspace views stay valid.
        if (existing) CopySegmentRecord(*existing, read);
        else masterSegments.push_back(std::make_shared<RESegmentInstance>(std::move(read)));
        ++merged;
    }
    // One safety copy for the whole import, and none if nothing was merged.
    if (merged > 0) SaveTemp();
    requiresRefresh = true;
    if (failed == 0) return;
    Log::Warning("Import failed on " + std::to_string(failed) + " segments.\n" + std::to_string(tileFailures) +
                 " segments failed due to not finding tiles in current tile list.\n" + std::to_string(overwriteFailures) +
                 " segments failed because overwrite was not enabled in import window\n" + std::to_string(nameless) +
                 " segments failed because they have no name");
    OpenDialog("Import Segments", "Could not import " + std::to_string(failed) + " segments. Check \"LOGS\" for more details.",
               {"OK"});
}

void REMain::ImportTiles(const std::string& text, bool overwrite) {
    KVLevelReader reader("import");
    KVLevelDocument document;
    if (!reader.ParseDocument(text, document)) return;
    const KVLevelNode list = document.Root().Find("Tiles");
    if (!list.IsArray()) return;
    // Unlike the segment import, refusals for want of overwrite have no counter. With 5 failed, 1
    // nameless and 1 unreadable, the other 3 were names already taken.
    int failed = 0, nameless = 0, unreadable = 0, merged = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const KVLevelNode node = list[i];
        const std::string name = JSONParsing::MemberText(node, "Name");
        if (name.empty()) {
            ++failed;
            ++nameless;
            continue;
        }
        std::shared_ptr<RETileData> existing = GetTileByName(name);
        if (existing && !overwrite) {
            ++failed;
            continue;
        }
        std::string error;
        RETileData read = RETileData::CreateFromJSONNode(node, GameConstants::GameplayConstants::MinSpeed(), error);
        // A non-empty error text is the sign of failure; the returned record is then thrown away
        // and an existing tile keeps its values.
        if (!error.empty()) {
            ++failed;
            ++unreadable;
            continue;
        }
        // Into the existing record, so that every segment using it sees the new values.
        if (existing) existing->ReplaceValues(std::move(read));
        else masterTiles.push_back(std::make_shared<RETileData>(std::move(read)));
        ++merged;
    }
    if (merged > 0) SaveTemp();
    requiresRefresh = true;
    if (failed == 0) return;
    if (nameless > 0 || unreadable > 0)
        Log::Warning("Import: " + std::to_string(nameless) + " tiles without a name and " + std::to_string(unreadable) +
                     " unreadable tiles were refused");
    OpenDialog("Import Tiles", "Could not import " + std::to_string(failed) + " tiles. Try enabling overwrite and try again.",
               {"OK"});
}

// ---- test play and quitting ----

bool REMain::PrepareHandOver(bool safetyCopy) {
    // Either everything succeeds or no new hand-over is stored: the documents go into the session
    // only after the runner's loaders have accepted them and the safety copy, if asked for, has
    // been written.
    std::optional<RELevelFile::Documents> documents = CheckedDocuments("Test failed", "Cannot test: ");
    if (!documents) return false;
    // Test play reads the texts through the runner's loaders: they must load there first.
    KVTileParseResult tiles = KVTileLoader::LoadNonStatic(documents->tiles);
    std::optional<LevelReadError> loadError = tiles.error;
    session.handOverNote.clear();
    if (!loadError) {
        // Segments are loaded against the tiles the runner has just read and with the tiles' save
        // stamp, so the two texts are checked as a pair.
        KVSegmentParseResult segments = KVSegmentLoader::LoadNonStatic(documents->segments, tiles.tiles, true,
                                                                       KVSegmentLoader::SegmentsFileName, tiles.saveStamp);
        loadError = segments.error;
        // Not a refusal: the test still runs, and the note records that it covers more than the
        // marked segments.
        if (!loadError && segments.wholeTableTested) {
            session.handOverNote =
                "Only Tutorial, From* or PortalEnd segments are marked for test: the whole table is tested";
            Log::Warning("Test play: " + session.handOverNote);
        }
    }
    if (loadError) {
        OpenDialog("Test failed", "Cannot test: the runner refuses the level: " + loadError->ToString(), {ErrorButton});
        return false;
    }
    // A copy that could not be written stops the test, because unsaved edits would otherwise exist
    // only in memory while the test scene runs.
    if (std::optional<std::string> failed = safetyCopy ? SaveTemp() : std::nullopt) {
        OpenDialog("Test failed", "Cannot test: the safety copy was not written: " + *failed + ".", {ErrorButton});
        return false;
    }
    session.handOver = std::move(*documents);
    session.handOverWorkspaceSegments.clear();
    session.handOverWorkspaceTiles.clear();
    // Names are kept instead of pointers: RestoreHandOver builds new records from the texts, and
    // the workspace has to find those.
    for (const auto& s : workspaceSegments) session.handOverWorkspaceSegments.push_back(s->Name);
    for (const auto& t : workspaceTiles) session.handOverWorkspaceTiles.push_back(t->data ? t->data->Name : "");
    return true;
}

void REMain::EnterTestPlay() {
    HXSegmentManager::EditorReset();
    REDataStore::Instance().ClearAll();
    // Set before the scene change, so that Start, Update and LateUpdate stop at it. The dialogs
    // and windows go as well, since their callbacks reach back into this controller.
    IsInTestingMode = true;
    dialogs.clear();
    RovOziv::BaseWindow::DestroyAllWindows();
    Instance.Reset();
    GameLoadingScreen::LoadNewScene(SceneEnums::TestingEnvironment);
}

bool REMain::StartTest() {
    // Everything that can refuse comes first, so a refused test leaves the editor, its windows and
    // its workspace as they were.
    if (!PrepareHandOver(true)) return false;
    TempData::currentSubTheme = startingTheme;
    EnterTestPlay();
    return true;
}

void REMain::RestoreHandOver() {
    // Taken out of the session and reset at once, so a later Start opens the level from disk and
    // does not restore the same texts again.
    RELevelFile::Documents texts = std::move(*session.handOver);
    session.handOver.reset();
    // What the opened pair holds beyond the lists is still there.
    LoadDocumentsLater(std::move(texts.segments), std::move(texts.tiles), "the test-play hand-over",
                       [this, skipped = session.skipped](bool read) {
                           // If the texts do not read, the level is opened from disk in their
                           // place.
                           if (!read) {
                               OpenLevel();
                               return;
                           }
                           // InstallLevel replaced the list with that of the hand-over. Baseline
                           // and file stamps are not touched either, so edits that were unsaved
                           // before the test are still unsaved after it.
                           session.skipped = skipped;
                           // Rebuilds the workspace in its old order, segments before tiles. The
                           // first record of a name is taken, and a name no longer found is passed
                           // over.
                           for (const std::string& name : session.handOverWorkspaceSegments)
                               for (const auto& s : masterSegments)
                                   if (s->Name == name) {
                                       AddToWorkspace(s);
                                       break;
                                   }
                           for (const std::string& name : session.handOverWorkspaceTiles) AddToWorkspace(GetTileByName(name));
                           // Every AddToWorkspace selects what it adds, so the selection is
                           // dropped at the end.
                           UnselectAllObjects();
                       });
}

void REMain::Escape() {
    if (textFieldHasFocus) return;
    if (!dialogs.empty()) {
        // Escape answers only the front dialog, and only if that offers Cancel; a plain notice
        // stays until its button is pressed. With no dialog open, Escape asks to quit.
        if (dialogs.front().HasButton("Cancel")) AnswerDialog("Cancel");
        return;
    }
    AskBeforeQuit();
}

void REMain::CloseWindow() {
    // A save out is written whole first, then asked about; an open out is dropped.
    if (job && job->GetKind() == RELevelJob::Kind::Save) {
        // FinishJob sees the flag after the save was applied and calls this method again, so the
        // unsaved-changes check compares with the new baseline.
        closeAfterJob = true;
        return;
    }
    if (job) {
        job->Cancel();
        dropped.push_back(std::move(job));
    }
    // Asked once: a second close while the question shows waits for its answer.
    for (const REDialog& dialog : dialogs)
        if (dialog.title == "Unsaved changes") return;
    AskBeforeQuit();
}

void REMain::AskBeforeQuit() {
    if (!HasUnsavedChanges()) {
        Device::Quit();
        return;
    }
    // CloseWindow recognises this question by its title, so the two strings have to stay equal.
    OpenDialog("Unsaved changes", "The level has unsaved changes. Save them before quitting?", {"Save", "Discard", "Cancel"},
               [this](const std::string& button) {
                   if (button == "Discard") Device::Quit();
                   else if (button == "Save") Save(false, [](bool written) {
                       // Quits only once the save is known to be written. A refused or failed save
                       // leaves the editor open with its own dialog.
                       if (written) Device::Quit();
                   });
               });
}

void REMain::OpenDialog(std::string title, std::string message, std::vector<std::string> buttons,
                        std::function<void(const std::string&)> onAnswer) {
    // Logged before the strings are moved into the dialog.
    Log::Info("Editor dialog \"" + title + "\": " + message);
    // Dialogs queue up and only the front one can be answered, so one opened from a callback waits
    // behind those already there.
    dialogs.push_back(REDialog{std::move(title), std::move(message), std::move(buttons), std::move(onAnswer)});
}

bool REMain::AnswerDialog(const std::string& button) {
    // Refused while a job is out, because an answer could change the lists the worker is reading.
    // A button the front dialog does not have is refused too.
    if (job || dialogs.empty() || !dialogs.front().HasButton(button)) return false;
    // Moved out and removed before the callback, which may open further dialogs or clear the
    // queue, as EnterTestPlay does.
    REDialog dialog = std::move(dialogs.front());
    dialogs.pop_front();
    if (dialog.onAnswer) dialog.onAnswer(button);
    return true;
}

// ---- log ----

void REMain::DebugLogCallback(const std::string& message, const std::string& stackTrace, RELog::LType type) {
    DebugLogs.push_back(RELog{type, type == RELog::LType::Exception ? message + "\n" + stackTrace : message});
    // An error or exception brings up the log window when a controller is registered. The loop
    // below then drops the oldest lines until the limit holds.
    if ((type == RELog::LType::Exception || type == RELog::LType::Error) && Instance.Get()) Instance->logWindowOpen = true;
    while (DebugLogs.size() > MaxDebugLogs) DebugLogs.pop_front();
}

// Puts the shared state back to its starting values, so that nothing set by one test, such as a
// session, a log line or a tile factory, reaches the next.
void REMain::ResetForTests() {
    IsInTestingMode = false;
    jobsInBackground = false;
    gui = nullptr;
    recordAlongsideWindow = false;
    IsIncrementingSpeed = false;
    // Holds only until the next Awake, which sets the speed from the gameplay constants.
    TestingSpeed = 0.3f;
    allowThemeSwitching = false;
    startingTheme = enCellSubTheme::City1;
    Instance.Reset();
    DebugLogs.clear();
    session = Session{};
    MakeTileInstance = nullptr;
    RELevelFile::failWriteStep.reset();
    RELevelJob::HoldForTests(false);
    RESettings::ResetForTests();
    RovOziv::BaseWindow::DestroyAllWindows();
}
