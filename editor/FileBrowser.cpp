/*
 * Lists one directory at a time as four sorted name lists and lets the user walk to another
 * directory or pick an entry. Moves put a normalised path into m_newDirectory and call
 * SwitchDirectoryNow, which reads the target and goes back to the previous directory if that
 * fails. A read replaces the lists and path parts only once the whole listing has succeeded. The
 * selections are indices into those lists, so a switch resets them. OnGUI draws first, noting what
 * was pressed, and then carries out at most one action.
 */
#include "editor/FileBrowser.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/GUILayoutx.h"
#include "engine/ImmediateGui.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {
// Absolute and without "." / ".." parts or a trailing separator (but the root stays "/").
std::string Normalised(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::absolute(fs::path(path), ec);
    if (ec) full = fs::path(path);
    // Works on the text alone, so ".." after a link leads back to the folder holding the link.
    // "/a/./b/../c/" becomes "/a/c/" here, and the loop below removes the last slash.
    full = full.lexically_normal();
    std::string text = full.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text.empty() ? std::string("/") : text;
}

std::string Combine(const std::string& directory, const std::string& name) { return (fs::path(directory) / name).string(); }
}  // namespace

FileBrowser::FileBrowser(Rect screenRect, std::string name, FinishedCallback callback)
    : m_name(std::move(name)), m_screenRect(screenRect), m_callback(std::move(callback)) {
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    Start(ec ? std::string("/") : here.string());
}

FileBrowser::FileBrowser(Rect screenRect, std::string name, const std::string& defaultPath, FinishedCallback callback)
    : m_name(std::move(name)), m_screenRect(screenRect), m_callback(std::move(callback)) {
    Start(defaultPath);
}

void FileBrowser::Start(const std::string& path) {
    // m_currentDirectory is still empty at this point, so the switch always reads. If that first
    // read fails there is nothing to go back to: the path is kept, with empty lists and the reason
    // in error.
    m_newDirectory = Normalised(path);
    SwitchDirectoryNow();
}

void FileBrowser::CurrentDirectory(const std::string& directory) {
    m_newDirectory = Normalised(directory);
    SwitchDirectoryNow();
}

void FileBrowser::SelectionPattern(std::optional<std::string> pattern) {
    m_filePattern = std::move(pattern);
    // Names are sorted into matching and non-matching while reading, so a new pattern shows only
    // after a fresh read.
    ReadDirectoryContents();
}

void FileBrowser::BrowserType(FileBrowserType type) {
    m_browserType = type;
    ReadDirectoryContents();
}

bool FileBrowser::Matches(const std::string& name, const std::string& pattern) {
    // Greedy with one back-track point: the last '*'.
    std::size_t n = 0, p = 0, star = std::string::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star takes no characters at first; resume remembers where in the name it began.
            star = p++;
            resume = n;
        } else if (star != std::string::npos) {
            // On a mismatch the last star takes one more character and the rest is tried again.
            // With "a.b.c" and "*.c", the first dot fits but b is not c, so resume moves on until
            // the second dot and the c fit.
            p = star + 1;
            n = ++resume;
        } else {
            // No star has been passed that could take up the difference.
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

void FileBrowser::SwitchDirectoryNow() {
    // Asking for the current directory keeps the selection and the scroll position.
    if (!m_newDirectory || *m_newDirectory == m_currentDirectory) {
        m_newDirectory.reset();
        return;
    }
    // Kept because the read takes its target from m_currentDirectory, which therefore has to
    // change before success is known.
    const std::string previous = m_currentDirectory;
    m_currentDirectory = *m_newDirectory;
    if (!ReadDirectoryContents() && !previous.empty()) {
        // Stay where the lists still describe.
        m_currentDirectory = previous;
        return;
    }
    // Done only after a good read, since the old indices still fit the old lists when the switch
    // fails.
    m_scrollPosition = {};
    m_selectedDirectory = m_selectedNonMatchingDirectory = m_selectedFile = -1;
}

bool FileBrowser::ReadDirectoryContents() {
    const std::string directory = m_currentDirectory;
    // The request counts as used even if the read fails, so it is not left pending.
    m_newDirectory.reset();
    std::error_code ec;
    fs::directory_iterator it(directory, ec);
    if (ec) {
        error = "Cannot open " + directory + ": " + ec.message();
        Log::Warning("file browser: " + error);
        return false;
    }
    // Filled apart from the members, so that a failure part way leaves the displayed lists whole.
    std::vector<std::string> directories, nonMatchingDirectories, files, nonMatchingFiles;
    const bool pattern = m_filePattern.has_value();
    // A failed step leaves its error in ec, which is checked after the loop; a listing that breaks
    // off is dropped entirely.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        // Separate from ec, so one entry whose status cannot be read does not end the listing; it
        // then counts as neither folder nor regular file.
        std::error_code statusError;
        // Links followed: a link to a folder is a folder, a link to a device is no file.
        const fs::file_status status = fs::status(entry.path(), statusError);
        if (!statusError && fs::is_directory(status)) {
            // The pattern sorts folders only when a directory is being chosen. When choosing a
            // file by "*.txt", a folder "docs" still lands among the ordinary directories.
            if (m_browserType == FileBrowserType::Directory && pattern && !Matches(name, *m_filePattern))
                nonMatchingDirectories.push_back(name);
            else
                directories.push_back(name);
            continue;
        }
        const bool regular = !statusError && fs::is_regular_file(status);
        if (m_browserType == FileBrowserType::File && pattern) {
            // With "*.png", a regular file "a.png" is selectable, while "b.txt" and a device named
            // "c.png" both go to the greyed list.
            if (regular && Matches(name, *m_filePattern)) files.push_back(name);
            else nonMatchingFiles.push_back(name);
        } else if (m_browserType == FileBrowserType::File && !regular) {
            nonMatchingFiles.push_back(name);
        } else {
            files.push_back(name);
        }
    }
    if (ec) {
        error = "Cannot list " + directory + ": " + ec.message();
        Log::Warning("file browser: " + error);
        return false;
    }
    for (auto* list : {&directories, &nonMatchingDirectories, &files, &nonMatchingFiles}) std::sort(list->begin(), list->end());
    m_directories = std::move(directories);
    m_nonMatchingDirectories = std::move(nonMatchingDirectories);
    m_files = std::move(files);
    m_nonMatchingFiles = std::move(nonMatchingFiles);

    // "/data/maps" splits into "", "data" and "maps", the empty part standing for the root. The
    // root alone is handled apart, because splitting "/" would give two empty parts.
    m_currentDirectoryParts.clear();
    if (directory == "/") {
        m_currentDirectoryParts.emplace_back();
    } else {
        std::size_t start = 0;
        while (true) {
            std::size_t at = directory.find('/', start);
            m_currentDirectoryParts.push_back(directory.substr(start, at == std::string::npos ? std::string::npos : at - start));
            if (at == std::string::npos) break;
            start = at + 1;
        }
    }
    // The root is its own parent and has no name to compare, so it does not count as a match.
    const fs::path self(directory);
    m_currentDirectoryMatches = pattern && self.has_parent_path() && self.parent_path() != self &&
                                Matches(self.filename().string(), *m_filePattern);
    error.clear();
    return true;
}

void FileBrowser::GoToPart(int i) {
    const int count = static_cast<int>(m_currentDirectoryParts.size());
    // The last part is the directory already shown, so pressing it leads nowhere.
    if (i < 0 || i >= count - 1) return;
    fs::path target(m_currentDirectory);
    // With the parts "", "data" and "maps", part 1 goes up 3 - 1 - 1 = 1 level to "/data", and
    // part 0 goes up two to "/".
    for (int up = 0; up < count - 1 - i; ++up) target = target.parent_path();
    m_newDirectory = Normalised(target.string());
    SwitchDirectoryNow();
}

void FileBrowser::DirectoryDoubleClickCallback(int i) {
    if (i < 0 || i >= static_cast<int>(m_directories.size())) return;
    m_newDirectory = Normalised(Combine(m_currentDirectory, m_directories[static_cast<std::size_t>(i)]));
    SwitchDirectoryNow();
}

void FileBrowser::NonMatchingDirectoryDoubleClickCallback(int i) {
    if (i < 0 || i >= static_cast<int>(m_nonMatchingDirectories.size())) return;
    m_newDirectory = Normalised(Combine(m_currentDirectory, m_nonMatchingDirectories[static_cast<std::size_t>(i)]));
    SwitchDirectoryNow();
}

void FileBrowser::FileDoubleClickCallback(int i) {
    // A double click on a file finishes the choice at once, without needing a selection.
    if (m_browserType != FileBrowserType::File || i < 0 || i >= static_cast<int>(m_files.size())) return;
    if (m_callback) m_callback(Combine(m_currentDirectory, m_files[static_cast<std::size_t>(i)]));
}

bool FileBrowser::SelectEnabled() const {
    if (m_browserType == FileBrowserType::File) return m_selectedFile >= 0;
    // With a pattern, the current directory can itself be the choice, if its name matches and
    // nothing is selected in the other lists.
    if (m_filePattern) {
        return m_selectedDirectory >= 0 ||
               (m_currentDirectoryMatches && m_selectedNonMatchingDirectory < 0 && m_selectedFile < 0);
    }
    return m_selectedDirectory >= 0;
}

std::string FileBrowser::SelectedPath() const {
    if (m_browserType == FileBrowserType::File) {
        return m_selectedFile >= 0 && m_selectedFile < static_cast<int>(m_files.size())
                   ? Combine(m_currentDirectory, m_files[static_cast<std::size_t>(m_selectedFile)])
                   : std::string();
    }
    if (m_selectedDirectory >= 0 && m_selectedDirectory < static_cast<int>(m_directories.size()))
        return Combine(m_currentDirectory, m_directories[static_cast<std::size_t>(m_selectedDirectory)]);
    // Stands for the directory being shown; SelectEnabled lets this through only when its name
    // matches the pattern.
    return m_currentDirectory;
}

void FileBrowser::OnGUI(ImmediateGui& gui) {
    gui.BeginArea(m_name, m_screenRect);
    gui.PushId(m_name);
    gui.Label(m_name);
    // The path buttons are identified by position, because a path such as "/a/b/a" repeats a name.
    // Their own scope keeps these numbers apart from the ids of the lists.
    gui.PushId("path");
    gui.BeginHorizontal();
    const int parts = static_cast<int>(m_currentDirectoryParts.size());
    int pressedPart = -1;
    for (int i = 0; i < parts; ++i) {
        const std::string& part = m_currentDirectoryParts[static_cast<std::size_t>(i)];
        if (i == parts - 1) {
            gui.Label(part.empty() ? "/" : part);
        } else if (gui.Button(std::to_string(i), part.empty() ? "/" : part)) {
            pressedPart = i;
        }
    }
    gui.EndHorizontal();
    gui.PopId();
    if (!error.empty()) {
        gui.SetColor(Color::red());
        gui.Label(error);
        gui.SetColor(Color::white());
    }
    // Callbacks may switch the directory: they run after the lists are drawn.
    int enterDirectory = -1, enterNonMatching = -1, pickFile = -1;
    int chosen = GUILayoutx::SelectionList(gui, "directories", m_selectedDirectory, m_directories,
                                           [&](int i) { enterDirectory = i; });
    // A new choice in one list clears the other two, so one entry at most is selected across them.
    if (chosen >= 0 && chosen != m_selectedDirectory) {
        m_selectedDirectory = chosen;
        m_selectedNonMatchingDirectory = m_selectedFile = -1;
    }
    chosen = GUILayoutx::SelectionList(gui, "other-directories", m_selectedDirectory >= 0 ? -1 : m_selectedNonMatchingDirectory,
                                       m_nonMatchingDirectories, [&](int i) { enterNonMatching = i; });
    if (chosen >= 0 && chosen != m_selectedNonMatchingDirectory) {
        m_selectedNonMatchingDirectory = chosen;
        m_selectedDirectory = m_selectedFile = -1;
    }
    // While a directory is being chosen, files are drawn disabled, for orientation only.
    gui.SetEnabled(m_browserType == FileBrowserType::File);
    chosen = GUILayoutx::SelectionList(gui, "files", m_selectedFile, m_files, [&](int i) { pickFile = i; });
    if (chosen >= 0 && chosen != m_selectedFile) {
        m_selectedFile = chosen;
        m_selectedDirectory = m_selectedNonMatchingDirectory = -1;
    }
    gui.SetEnabled(false);
    GUILayoutx::SelectionList(gui, "other-files", -1, m_nonMatchingFiles);
    gui.SetEnabled(true);
    gui.BeginHorizontal();
    const bool cancel = gui.Button("Cancel", "Cancel");
    // Asked after the lists have been drawn, so a click in this pass already counts.
    gui.SetEnabled(SelectEnabled());
    const bool select = gui.Button("Select", "Select");
    gui.SetEnabled(true);
    gui.EndHorizontal();
    gui.PopId();
    gui.EndArea();

    // The first press found wins: path bar, folders, files, then Cancel and Select.
    if (pressedPart >= 0) GoToPart(pressedPart);
    else if (enterDirectory >= 0) DirectoryDoubleClickCallback(enterDirectory);
    else if (enterNonMatching >= 0) NonMatchingDirectoryDoubleClickCallback(enterNonMatching);
    else if (pickFile >= 0) FileDoubleClickCallback(pickFile);
    else if (cancel && m_callback) m_callback(std::nullopt);
    else if (select && SelectEnabled() && m_callback) m_callback(SelectedPath());
}
