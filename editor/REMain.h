#pragma once
#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/REDialog.h"
#include "editor/REFileStamp.h"
#include "editor/RELevelFile.h"
#include "editor/RELevelJob.h"
#include "editor/RELog.h"
#include "editor/REMainWindow.h"
#include "editor/RESegmentInstance.h"
#include "editor/RESelectableObject.h"
#include "editor/RESettings.h"
#include "editor/RETileInstance.h"
#include "engine/Component.h"
#include "engine/RecordingGui.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Signal.h"
#include "engine/TestResets.h"
#include "core/records/enCellSubTheme.h"

// Where the editor's own pair lives and what it held when last read or written. Kept across
// test play, so that the editor comes back to the same pair with the same unsaved state.
struct REEditorSession {
    std::string folder;
    std::string baseName = "ServerData";
    // The records stamp of the lists last read from or written to the pair (the built-in course
    // when the pair was absent); "unsaved" means the lists' stamp now differs from it.
    std::optional<std::string> baseline;
    REFileStamp segmentsStamp;
    REFileStamp tilesStamp;
    // Set by StartTest: the lists and the workspace to restore when the editor comes back.
    std::optional<RELevelFile::Documents> handOver;
    std::vector<std::string> handOverWorkspaceSegments;
    std::vector<std::string> handOverWorkspaceTiles;
    // What the test screen tells about the hand-over (the marks that test the whole table), or empty.
    std::string handOverNote;
    // The elements the last open read past: still in the pair on disk, which a save would drop
    // them from, so Save asks first.
    std::vector<std::string> skipped;
    // Why the pair could not be opened when nothing of it was ever read; empty otherwise.
    std::string openFailure;
    // The safety copy was offered (once per level chosen).
    bool safetyCopyOffered = false;
};

// The level editor's controller, the one component of the scene "Editor": the master lists of
// segments and tiles, the workspace, the selection, the deferred GUI operations, the captured
// log, and the flows that open, save, export and import the level pair and hand over to test
// play. The windows it opens are REDialog requests until the editor window draws them. Main
// thread; the statics outlive the scene.
class REMain : public Component {
public:
    // Test-play settings, read by the runner while test play runs.
    static inline bool IsInTestingMode = false;
    // With IsInTestingMode set and this clear, the pet's base speed is TestingSpeed instead of the ramp.
    static inline bool IsIncrementingSpeed = false;
    static inline float TestingSpeed = 0.3f;
    static inline bool allowThemeSwitching = false;
    // The sub-theme in which test play starts.
    static inline enCellSubTheme startingTheme = enCellSubTheme::City1;

    static inline Ref<REMain> Instance;
    // Oldest first, at most MaxDebugLogs.
    static inline std::deque<RELog> DebugLogs;
    static constexpr std::size_t MaxDebugLogs = RESettings::MaxDebugLogs;
    static constexpr const char* TempFileName = "tempeditorfile";
    static constexpr const char* ExportFolderName = "EditorExportData";
    // Workspace spacing along x, in world units.
    static constexpr float WorkspaceStep = 79.98f;
    // Largest level file the editor reads.
    static constexpr std::size_t MaxFileBytes = 16u * 1024u * 1024u;

    using Session = REEditorSession;
    static inline Session session;
    // Makes the workspace object of a free tile; tests put their doubles here.
    static inline std::function<std::shared_ptr<RETileInstance>(std::shared_ptr<RETileData>)> MakeTileInstance;

    // Chooses the pair the next "Editor" scene opens (and forgets any hand-over).
    static void SelectLevel(const std::string& folder, const std::string& baseName);

    std::vector<std::shared_ptr<RESegmentInstance>> masterSegments;
    std::vector<std::shared_ptr<RETileData>> masterTiles;
    std::vector<std::shared_ptr<RESegmentInstance>> workspaceSegments;
    std::vector<std::shared_ptr<RETileInstance>> workspaceTiles;
    std::vector<REBaseInstance*> selectedHierarchyObjects;
    // Queued by GUI code; the frame loop runs them newest first at the start of its next frame.
    std::vector<std::function<void()>> PendingGUIOperations;
    bool requiresRefresh = false;
    bool HasInteractedWithGUILastFrame = false;
    // Line segments the selected objects drew after the last render (grids, node lines, boxes).
    std::size_t objectLinesLastFrame = 0;
    // Clicked in the 3D view since the last frame.
    // Held weakly: an object dropped before the next frame is not selected.
    std::weak_ptr<REBaseInstance> m_ScheduledSelectableObj;
    // Held Control or Command, as the selection rules read it (the GUI layer sets it).
    bool commandControlHeld = false;
    // A text field has the keyboard: Escape belongs to it.
    bool textFieldHasFocus = false;
    // The log window was asked for (an Error or Exception line).
    bool logWindowOpen = false;
    // The window on top, waiting for an answer; further requests wait behind it.
    std::deque<REDialog> dialogs;
    // The screen, camera, grid and speed keys.
    REMainWindow mainWindow;
    // The GUI the passes draw into: the desktop's while a window shows the editor, else the
    // recording one that scripts and tests read.
    static inline ImmediateGui* gui = nullptr;
    // With a window's GUI: draw the recorded pass as well (a script plays in the window).
    static inline bool recordAlongsideWindow = false;
    RecordingGui recordingGui;
    ImmediateGui& Gui() { return gui ? *gui : recordingGui; }
    // One GUI pass; the pointer in screen pixels, origin bottom left.
    void OnGUI(Vector2 pointerPixels);
    // The keys and mouse of this frame as the camera reads them.
    REEditorInput ReadEditorInput() const;

    // File jobs. The open and the save of the pair read, parse, build and write on a worker; the
    // frame thread hands the job over and takes its result whole in a later frame. While a job is
    // out the editor's input is held: queued GUI operations wait, dialog answers are refused and
    // the GUI shows only the progress panel.
    // Set by the window (and the benchmarks), or with the window's GUI, jobs run while frames go
    // on; headless, a job is finished within the call that starts it, so that scripts and tests
    // see the outcome at the same frame.
    static inline bool jobsInBackground = false;
    static bool JobsInBackground() { return jobsInBackground || gui != nullptr; }
    bool JobRunning() const { return job != nullptr; }
    const RELevelJob* Job() const { return job.get(); }
    // Waits for the job out and takes its result (and that of any job the result starts).
    void FinishJob();
    // The last save job wrote the pair (and the export, when asked).
    bool lastSaveWritten = false;
    // Workers still freeing dropped records or stopping dropped opens.
    std::size_t DroppedJobs() const { return dropped.size(); }
    static constexpr float JobPanelWidth = 420.0f;
    static constexpr float JobPanelHeight = 110.0f;
    static constexpr float JobPanelMargin = 16.0f;
    static constexpr float JobBarHeight = 22.0f;

    // Level data.
    // Reads the session's pair (or the built-in course when the pair is absent) into new lists
    // and swaps them in only when the documents parse; elements read past are named in one
    // dialog and kept in `session.skipped`. Removes temporary files a stopped save left. A pair
    // whose save stamps differ is not opened: a dialog offers the backup pair instead. False
    // when nothing was swapped in (or, in the background, the job was not started). `then` hears
    // whether the lists were swapped in. A save out is waited for first; an open out is dropped.
    bool OpenLevel(std::function<void(bool opened)> then = {}, bool askIfUnsaved = false);
    // The Load button: OpenLevel, with the unsaved-changes check made on the worker first; with
    // changes it asks Save / Discard / Cancel and reads nothing.
    void LoadLevel();
    // Replaces the lists from two document texts; the same rules as OpenLevel.
    bool LoadDocuments(const std::string& segmentsText, const std::string& tilesText, const std::string& source);
    // The safety copy, when it is newer than the opened pair and holds something else, is offered
    // for restore in a dialog. True when offered.
    bool OfferSafetyCopy();
    // The designer's save into the opened pair. Refused (an error dialog, every edit kept) when a
    // segment names a tile the list lacks, when the pair could not be opened, when the files
    // would be over the readers' 16 MiB, or when the pair changed on disk since it was read or
    // last written. While the opened pair holds elements the editor read past, it asks first.
    // True when written (in the background: when the job was started; `then` hears whether it wrote).
    bool Save(bool confirm = true, std::function<void(bool written)> then = {});
    // Saves into another base name of the level folder, which becomes the opened pair.
    bool SaveAs(const std::string& baseName);
    // Saves, then writes the same pair into <user>/EditorExportData.
    bool Export();
    // The automatic safety copy, <user>/editor/tempeditorfile_*; never touches the opened pair.
    std::optional<std::string> SaveTemp();
    // Reads the opened pair again, dropping unsaved edits (after a confirmation when there are any).
    void Reload();
    // The documents as they would be saved now; nullopt (with the reason) when they cannot be.
    std::optional<RELevelFile::Documents> BuildCurrentDocuments(std::string& error) const;
    // Hashes the records as they would be saved; no documents are built.
    bool HasUnsavedChanges() const;
    // RELevelFile::RecordsStamp of the master lists.
    std::optional<std::string> RecordsStamp() const;
    RESegmentInstance* GetSegmentByName(const std::string& name) const;
    std::shared_ptr<RETileData> GetTileByName(const std::string& name) const;

    // Lists and workspace.
    std::shared_ptr<RESegmentInstance> CreateNewSegment(const std::string& name);
    void CreateNewSegmentInWorkspace(const std::string& name);
    std::shared_ptr<RETileInstance> CreateNewTile(const std::string& name);
    void CreateNewTileInWorkspace(const std::string& name);
    void CreateNewTileInSegment(RESegmentInstance& segment, const std::string& name);
    void AddToWorkspace(const std::shared_ptr<RESegmentInstance>& segment);
    void AddToWorkspace(const std::shared_ptr<RETileInstance>& tile);
    void AddToWorkspace(const std::shared_ptr<RETileData>& tile);
    // With exactly one segment selected, appends the tile to it.
    void AddToSegment(const std::shared_ptr<RETileData>& tile);
    void RemoveFromWorkspace(REBaseInstance* object);
    void DeleteSegment(RESegmentInstance* segment);
    // Asks first when segments use the tile (naming them); then removes its instances from them,
    // its free instances and the record.
    void DeleteTile(const std::shared_ptr<RETileData>& tile);
    void ClearWorkspace();
    // Workspace geometry: segment i at (79.98 i, 0, 0), free tile j after the segments.
    Vector3 WorkspacePosition(const REBaseInstance* object) const;

    // Selection.
    void SetSelectedHeirarchyObject(REBaseInstance* object);
    // A click in the 3D view on a model's click target; the next frame selects its object unless
    // the GUI took the click. A target whose object is gone schedules nothing (logged).
    void ScheduleSelectHeirarchyObject(const RESelectableObject& clicked) { m_ScheduledSelectableObj = clicked.SelectedObject(); }
    bool IsObjectSelected(const REBaseInstance* object) const;
    void UnselectObjectIfSelected(REBaseInstance* object);
    void UnselectAllObjects();

    // Import of a level file: read, kind decided by parsing; opens the import dialog.
    void OnFileSelected(const std::string& path);
    // Merges the text; `overwrite` replaces entries of the same name.
    void ImportSegments(const std::string& text, bool overwrite);
    void ImportTiles(const std::string& text, bool overwrite);

    // Builds and checks the hand-over texts, writes the safety copy, then hands over to
    // "TestingEnvironment". On a failure the editor stays, with the reason in a dialog.
    bool StartTest();
    // Builds and checks the hand-over texts and keeps them, with the workspace, for the return;
    // `safetyCopy` also writes "tempeditorfile". On a failure the reason goes into a dialog.
    bool PrepareHandOver(bool safetyCopy);
    // Resets the runner's tables and the data store's notices, sets the testing flag, closes the
    // editor's windows and loads "TestingEnvironment" alone. The sub-theme is the caller's.
    void EnterTestPlay();
    // Escape: asks Save / Discard / Cancel with unsaved changes, else quits.
    void Escape();
    // The window's close: the same question as Escape, behind any open dialog.
    void CloseWindow();
    // Answers the dialog on top with one of its buttons; false when there is none or no such button.
    bool AnswerDialog(const std::string& button);
    void OpenDialog(std::string title, std::string message, std::vector<std::string> buttons,
                    std::function<void(const std::string&)> onAnswer = {});

    // The log hook: every line written while the scene lives.
    void DebugLogCallback(const std::string& message, const std::string& stackTrace, RELog::LType type);
    static void ResetForTests();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RunPendingOperations();
    // What a read of the two documents gave: the new lists, or the error dialog's text.
    struct LevelRead {
        std::vector<std::shared_ptr<RETileData>> tiles;
        std::vector<std::shared_ptr<RESegmentInstance>> segments;
        std::vector<std::string> skipped;
        std::optional<std::string> error;
        // RELevelFile::RecordsStamp of the new lists.
        std::optional<std::string> stamp;
    };
    // Thread-free: reads only its arguments.
    static LevelRead ReadLevel(const std::string& segmentsText, const std::string& tilesText, const std::string& source,
                               const std::string& baseName, float minRunSpeed, RELevelJob* job);
    // The error dialog, or the swap of the lists and the dialog naming what was skipped.
    bool InstallLevel(LevelRead read, const std::string& source);
    void StartJob(RELevelJob::Kind kind, std::function<void(RELevelJob&)> work, std::function<void()> apply);
    // Takes a finished job's result; frees a slice of dropped records.
    void PollJob();
    // LoadDocuments through a job; `then` hears whether the lists were swapped in.
    void LoadDocumentsLater(std::string segmentsText, std::string tilesText, std::string source,
                            std::function<void(bool)> then);
    bool SaveWith(bool confirm, std::optional<std::filesystem::path> exportFolder, std::function<void(bool)> then);
    void DrawJobPanel(ImmediateGui& gui, float width, float height);
    // A left press in the 3D view: the click target of the first collider under the pointer
    // is scheduled for selection.
    void PickUnderPointer();
    void RefreshWorkspace();
    void RestoreHandOver();
    void AfterImport(const std::string& what);
    // The opened pair's folder: the session's, else <user>/levels.
    static std::filesystem::path LevelFolder();
    std::shared_ptr<RETileInstance> NewTileInstance(std::shared_ptr<RETileData> tile) const;
    // Refuses a save while a segment names a tile the list lacks; the segment's name, or nullopt.
    std::optional<std::string> SegmentWithMissingTile() const;
    // The documents to write or hand over, or nullopt after a dialog titled `title` saying why.
    std::optional<RELevelFile::Documents> CheckedDocuments(const std::string& title, const std::string& refusal);
    // Writes the opened pair (and the export pair), past the question about skipped elements;
    // `replaceTarget` writes over whatever stands at the name without comparing it to the stamps.
    bool WriteOpenedPair(bool confirm, std::optional<std::filesystem::path> exportFolder, std::function<void(bool)> then,
                         bool replaceTarget = false);
    void AskBeforeQuit();
    // Notes an open that read nothing; an editor that never read its pair starts as saved.
    void NoteFailedOpen(const std::string& reason);
    // The pair's save stamps differ: offers the backup pair, or the pair as it stands.
    void OfferBackupPair(std::string segmentsText, std::string tilesText, std::optional<std::string> backupSegments,
                         std::optional<std::string> backupTiles, const REFileStamp& segmentsStamp, const REFileStamp& tilesStamp);

    LogListener logHook;
    // OnTileLoad, OnSegmentLoad, OnDeleteResponse, OnRenameSuccess of REDataStore.
    std::array<SignalConnection, 4> dataStoreListeners{};
    // The automatic save is requested by a list change and written once at the end of the frame loop.
    bool tempSaveRequested = false;
    std::unique_ptr<RELevelJob> job;
    // Dropped opens and record frees whose work has not ended yet.
    std::vector<std::unique_ptr<RELevelJob>> dropped;
    // The window was closed while a save was out: asked again once it is written.
    bool closeAfterJob = false;
};
HOPLARK_TEST_RESET(Game, REMain, &REMain::ResetForTests);
