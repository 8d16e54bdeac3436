#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Vector2.h"

class ImmediateGui;

enum class FileBrowserType { File = 0, Directory = 1 };

// A chooser of a file or a directory drawn in a fixed screen area: a path bar of the current
// directory's parts, the selectable directories and files with the ones that do not match the
// pattern greyed, and "Cancel" / "Select". Every choice is the current directory plus a listed
// name: there is no typed path. Files are selectable only when they are regular files (links
// followed) that match the pattern. Listings are sorted by bytes, the same on every machine. A
// directory that cannot be listed leaves the browser where it was, with the reason shown.
class FileBrowser {
public:
    // The chosen full path, or nullopt for "Cancel".
    using FinishedCallback = std::function<void(const std::optional<std::string>&)>;

    FileBrowser(Rect screenRect, std::string name, FinishedCallback callback);
    FileBrowser(Rect screenRect, std::string name, const std::string& defaultPath, FinishedCallback callback);

    const std::string& CurrentDirectory() const { return m_currentDirectory; }
    void CurrentDirectory(const std::string& directory);
    const std::optional<std::string>& SelectionPattern() const { return m_filePattern; }
    void SelectionPattern(std::optional<std::string> pattern);
    FileBrowserType BrowserType() const { return m_browserType; }
    void BrowserType(FileBrowserType type);

    void SwitchDirectoryNow();
    // False (the lists as they were, the reason in error) when the directory cannot be listed.
    bool ReadDirectoryContents();
    void OnGUI(ImmediateGui& gui);

    void FileDoubleClickCallback(int i);
    void DirectoryDoubleClickCallback(int i);
    void NonMatchingDirectoryDoubleClickCallback(int i);
    // Presses of the path bar's part i: up to that part's directory.
    void GoToPart(int i);
    bool SelectEnabled() const;
    // What "Select" hands back now.
    std::string SelectedPath() const;

    // * any run of characters, ? one; the whole name must match.
    static bool Matches(const std::string& name, const std::string& pattern);

    std::string m_name;
    Rect m_screenRect;
    FinishedCallback m_callback;
    FileBrowserType m_browserType = FileBrowserType::File;
    std::optional<std::string> m_filePattern;
    std::string m_currentDirectory;
    std::optional<std::string> m_newDirectory;
    std::vector<std::string> m_currentDirectoryParts;
    bool m_currentDirectoryMatches = false;
    std::vector<std::string> m_directories;
    std::vector<std::string> m_nonMatchingDirectories;
    std::vector<std::string> m_files;
    std::vector<std::string> m_nonMatchingFiles;
    int m_selectedDirectory = -1;
    int m_selectedNonMatchingDirectory = -1;
    int m_selectedFile = -1;
    Vector2 m_scrollPosition;
    // Why the last switch failed; empty after a good read.
    std::string error;

private:
    void Start(const std::string& path);
};
