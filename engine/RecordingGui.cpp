/*
 * Stands in for a drawn interface: each control call appends an Item under its path and answers
 * from queued input. The order is to queue input, call BeginPass, run the drawing code, then call
 * EndPass; the items stay readable until the next BeginPass. Controls match input by comparing
 * full paths, so the scope stack must be the same as when the path was chosen. Input aimed at a
 * path that is not drawn has no effect on the controls.
 */
#include "engine/RecordingGui.h"

// Leaves the queued input alone, since it was set before the pass and the controls have yet to
// read it.
void RecordingGui::BeginPass() {
    items.clear();
    scopes.clear();
    color = Color::white();
    enabled = true;
    labelCounts.clear();
}

// Focus, pending typed text, hover and mouse position are kept; a click goes even if no control
// took it.
void RecordingGui::EndPass() {
    clickPath.reset();
    clickCount = 0;
    enter = false;
    release = false;
    down[0] = down[1] = down[2] = false;
}

const RecordingGui::Item* RecordingGui::Find(std::string_view path) const {
    for (const Item& item : items) {
        if (item.path == path) {
            return &item;
        }
    }
    return nullptr;
}

void RecordingGui::Click(std::string path, int count) {
    // A press elsewhere than the focused box takes the focus from it, as a click does.
    if (focus && *focus != path) {
        focus.reset();
    }
    // Only one click is held, so a second call before the pass replaces the first.
    clickPath = std::move(path);
    clickCount = count;
    release = true;
}

void RecordingGui::Type(std::string path, std::string text) {
    // Copied before path is moved from on the next line.
    focus = path;
    typedPath = std::move(path);
    typedText = std::move(text);
}

void RecordingGui::PushId(std::string_view scope) { scopes.emplace_back(scope); }

void RecordingGui::PopId() {
    if (!scopes.empty()) {
        scopes.pop_back();
    }
}

// Scopes "a" and "b" with id "c" give "a/b/c". An empty id leaves the trailing slash, "a/b/",
// which the label methods use as a prefix.
std::string RecordingGui::PathOf(std::string_view id) const {
    std::string path;
    for (const std::string& scope : scopes) {
        path += scope;
        path += '/';
    }
    path += id;
    return path;
}

// A disabled control reads no press, though it is still recorded.
int RecordingGui::PressOn(const std::string& path) const {
    return enabled && clickPath && *clickPath == path ? clickCount : 0;
}

void RecordingGui::Label(std::string_view text) {
    // Labels have no id of their own: "labelN" in drawing order within their scope.
    std::string scope = PathOf("");
    items.push_back({scope + "label" + std::to_string(labelCounts[scope]++), "label", std::string(text), color, false, enabled});
}

// Shares the counter with Label, so in scope "a" a Label followed by a LabelAt become "a/label0"
// and "a/label1".
void RecordingGui::LabelAt(Rect, std::string_view text, Color at) {
    std::string scope = PathOf("");
    items.push_back({scope + "label" + std::to_string(labelCounts[scope]++), "label-at", std::string(text), at});
}

// Looks at the last recorded item only, so it must be called right after the control it asks
// about.
bool RecordingGui::LastItemHovered() const {
    return hoverPath && !items.empty() && items.back().path == *hoverPath;
}

bool RecordingGui::Button(std::string_view id, std::string_view label) {
    std::string path = PathOf(id);
    // Read before path is moved into the item.
    bool pressed = PressOn(path) > 0;
    items.push_back({std::move(path), "button", std::string(label), color, false, enabled});
    return pressed;
}

bool RecordingGui::Toggle(std::string_view id, std::string_view label, bool value) {
    std::string path = PathOf(id);
    if (PressOn(path) > 0) value = !value;
    items.push_back({std::move(path), "toggle", std::string(label), color, value, enabled});
    return value;
}

std::string RecordingGui::TextArea(std::string_view id, const std::string& text, float) {
    std::string path = PathOf(id);
    std::string shown = text;
    if (typedPath && *typedPath == path) {
        shown = typedText;
        // Typed text is handed over once; later passes show what the caller passes in.
        typedPath.reset();
    }
    items.push_back({std::move(path), "text", shown, color, false, enabled});
    return shown;
}

bool RecordingGui::HasFocus(std::string_view id) const { return focus && *focus == PathOf(id); }

int RecordingGui::SelectionGrid(std::string_view id, int selected, const std::vector<std::string>& entries,
                                bool& picked) {
    picked = false;
    std::string path = PathOf(id);
    int chosen = selected;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An entry is clicked by the grid's path plus its text, such as "grid/Red". With duplicate
        // texts the last index wins.
        if (PressOn(path + "/" + entries[i]) > 0) {
            chosen = static_cast<int>(i);
            picked = true;
        }
    }
    Item item{path, "grid", "", color};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        item.text += (i ? "|" : "") + entries[i];
    }
    items.push_back(std::move(item));
    return chosen;
}

// Returns the click count rather than a flag, so the caller can tell a double click from a single
// one.
int RecordingGui::SelectableRow(std::string_view id, std::string_view text, bool selected) {
    std::string path = PathOf(id);
    int clicks = PressOn(path);
    items.push_back({std::move(path), "row", std::string(text), color, selected, enabled});
    return clicks;
}

Rect RecordingGui::Window(int, Rect rect, std::string_view title, const std::function<void()>& content) {
    items.push_back({PathOf(title), "window", std::string(title), color});
    const bool outerEnabled = enabled;
    // The content starts enabled whatever the caller's state, which is put back afterwards. The
    // title is its scope, so a button "ok" in window "Shop" has the path "Shop/ok".
    enabled = true;
    PushId(title);
    if (content) {
        content();
    }
    PopId();
    enabled = outerEnabled;
    return rect;
}
