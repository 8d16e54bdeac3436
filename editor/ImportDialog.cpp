/*
 * Lists the segments or tiles of a level text and builds a new level text from the chosen ones.
 * Open parses the text into jsonData, UpdateImportList narrows that to importDataList, and Import
 * passes the result to the stored action. Both lists share the same entries, so a tick survives a
 * change of search, but Import and ToggleAll act on the listed entries alone.
 */
#include "editor/ImportDialog.h"

#include "editor/ExplorerSearch.h"
#include "editor/REMain.h"
#include "editor/RESettings.h"
#include "editor/REUtility.h"
#include "engine/ImmediateGui.h"
#include "runner/KVLevelReader.h"

namespace RovOziv {

namespace {
// Folds only ASCII letters; the bytes of other characters stay as they are, so those match in
// their exact form.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}
}  // namespace

ImportDialog::ImportDialog() {
    windowName = "Import";
    windowRect = Rect((screenSize.x - RESettings::ExplorerWidth) / 2, (screenSize.y - RESettings::ExplorerHeight) / 2,
                      RESettings::ExplorerWidth, RESettings::ExplorerHeight);
    dragAreaRect = Rect(0, 0, windowRect.width - 25, 28);
    UpdateCloseButtonRect();
}

bool ImportDialog::Open(const std::string& title, const std::string& data, bool segments, FinishAction action,
                        std::string& error) {
    // Parsing and the object check come before any member is written, so a refused text leaves the
    // previous title, entries and action in place.
    KVLevelReader reader("import");
    nlohmann::json document;
    if (!reader.ParseDocument(data, document)) {
        error = reader.Error() ? reader.Error()->ToString() : std::string("not a level file");
        return false;
    }
    if (!document.is_object()) {
        error = "not a level file";
        return false;
    }
    windowName = title;
    importData = data;
    finishAction = std::move(action);
    isSegmentFile = segments;
    overwrite = false;
    searchTerm.clear();
    // This flag is what the next ToggleAll press will set. After opening, the first press clears
    // the listed ticks and the second sets them.
    enabled = false;
    jsonData.clear();
    auto list = document.find(segments ? "Segments" : "Tiles");
    if (list != document.end() && list->is_array()) {
        for (const nlohmann::json& node : *list) {
            auto entry = std::make_shared<Data>();
            entry->node = node;
            // An entry that is not an object, or has no readable name, still gets a row but with
            // an empty name, which bars it from import.
            auto name = node.is_object() ? node.find("Name") : node.end();
            entry->name = name != node.end() ? KVLevelReader::ScalarText(*name).value_or(std::string()) : std::string();
            jsonData.push_back(std::move(entry));
        }
    }
    UpdateImportList();
    BaseWindow::Open();
    return true;
}

void ImportDialog::UpdateImportList() {
    if (searchTerm.empty()) {
        importDataList = jsonData;
        return;
    }
    importDataList.clear();
    const std::string term = Lower(searchTerm);
    for (const auto& entry : jsonData) {
        if (Lower(entry->name).find(term) != std::string::npos) importDataList.push_back(entry);
    }
}

void ImportDialog::ToggleAll() {
    for (const auto& entry : importDataList) entry->shouldImport = enabled && !entry->name.empty();
    enabled = !enabled;
}

void ImportDialog::Import() {
    std::string text = isSegmentFile ? "{\"Segments\": [" : "{\"Tiles\": [";
    bool any = false;
    // A ticked entry that the search hides is left out. With nothing chosen the action still runs,
    // on an empty list.
    for (const auto& entry : importDataList) {
        if (!entry->shouldImport || entry->name.empty()) continue;
        text += entry->node.dump();
        text += ',';
        any = true;
    }
    // Removes the comma after the last entry. Without the check, an empty choice would lose its
    // opening bracket instead.
    if (any) text.pop_back();
    text += "]}";
    segmentsToImport = text;
    // Closing first means a window that the action opens is not followed by this Close.
    Close();
    if (finishAction) finishAction(segmentsToImport, overwrite);
}

void ImportDialog::OnDrawWindow(ImmediateGui& gui, int index) {
    BaseWindow::OnDrawWindow(gui, index);
    ExplorerSearch::DrawSearchRow(gui, searchTerm, std::weak_ptr<ImportDialog>(BaseWindow::GetWindow<ImportDialog>()), [](ImportDialog& window, const std::string& typed) {
        window.searchTerm = typed;
        window.UpdateImportList();
    });
    gui.PushId("list");
    for (std::size_t i = 0; i < importDataList.size(); ++i) {
        Data& entry = *importDataList[i];
        // Entries are named by their place in the file: names may repeat or be missing.
        gui.PushId(std::to_string(i));
        gui.BeginHorizontal();
        if (entry.name.empty()) {
            gui.SetEnabled(false);
            entry.shouldImport = gui.Toggle("Import", "Import", false);
            gui.SetEnabled(true);
            gui.SetColor(Color::red());
            gui.Label("(no name: refused)");
            gui.SetColor(Color::white());
        } else {
            entry.shouldImport = gui.Toggle("Import", "Import", entry.shouldImport);
            gui.Label(entry.name);
        }
        gui.EndHorizontal();
        gui.PopId();
    }
    gui.PopId();
    if (gui.Button("ToggleAll", ToggleLabel())) ToggleAll();
    gui.Space(10);
    overwrite = gui.Toggle("Overwrite", "Force Overwrite", overwrite);
    gui.Space(10);
    if (gui.Button("Import", "Import")) Import();
}

}  // namespace RovOziv
