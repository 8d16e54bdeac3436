#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "editor/BaseWindow.h"

namespace RovOziv {

// The segments or tiles of a level file chosen for import, each with a tick, a search (the name
// contains the text, any case), a tick-all toggle and "Force Overwrite"; Import hands the ticked,
// listed entries back as a level text. Entries without a name are shown as refused and cannot be ticked.
class ImportDialog : public BaseWindow {
public:
    struct Data {
        nlohmann::json node;
        bool shouldImport = false;
        std::string name;
    };
    using FinishAction = std::function<void(const std::string& text, bool overwrite)>;

    ImportDialog();
    // Parses `data` (already read and checked as a level document by the caller) and lists its
    // "Segments" or "Tiles". False, with the reason, when the text is not such a document: the
    // dialog then stays closed.
    bool Open(const std::string& windowName, const std::string& data, bool isSegmentFile, FinishAction finishAction,
              std::string& error);
    void CloseDialog() { Close(); }
    void OnDrawWindow(ImmediateGui& gui, int index) override;
    void UpdateImportList();
    // Builds the import text from the ticked, listed entries, closes, and hands it on.
    void Import();
    // "Toggle All On" or "Toggle All Off", as the button reads now.
    std::string ToggleLabel() const { return std::string("Toggle All ") + (enabled ? "On" : "Off"); }
    void ToggleAll();

    std::string searchTerm;
    std::string importData;
    bool isSegmentFile = false;
    bool overwrite = false;
    bool enabled = false;
    std::vector<std::shared_ptr<Data>> jsonData;
    std::vector<std::shared_ptr<Data>> importDataList;
    FinishAction finishAction;
    std::string segmentsToImport;
};

}  // namespace RovOziv
