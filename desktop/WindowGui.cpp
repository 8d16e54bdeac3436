/*
 * Turns immediate-mode GUI calls into Dear ImGui calls, laid out in the GUI's own units instead of
 * window points. A frame runs from BeginFrame, which rescales the display and mouse and clears the
 * layout state, to Render, which hands the draw data to OpenGL; controls belong between the two.
 * Controls that can share a row go through NextInRow first, where the row counters decide between
 * the same line and the next. Panels from BeginArea are pinned, while Window lets the user move a
 * window and returns where it ended up. Edited values go back to the caller and are not kept here.
 */
#include "desktop/WindowGui.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <filesystem>
#include <system_error>

namespace {
ImVec4 ToImGui(Color c) { return {c.r, c.g, c.b, c.a}; }

// "label###id": the id alone names the control, so a label that changes keeps its focus.
std::string Named(std::string_view label, std::string_view id) {
    std::string name(label);
    name += "###";
    name += id;
    return name;
}
}  // namespace

// A failed Init has already destroyed its context and left ready false. The backends shut down
// first because they still need the context.
WindowGui::~WindowGui() {
    if (!ready) return;
    if (!headless) {
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplSDL2_Shutdown();
    }
    ImGui::DestroyContext();
}

bool WindowGui::InitHeadless() {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    // Called for its side effect: it builds the font atlas, which NewFrame requires and which a
    // renderer backend would otherwise build. The pixels themselves are not used.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    ImGui::StyleColorsDark();
    ready = headless = true;
    return true;
}

bool WindowGui::Init(SDL_Window* window, void* glContext, const std::string& fontPath) {
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the GUI's layout is kept between runs.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4.0f;
    style.FrameRounding = 3.0f;
    // Opaque: a window over another must not show the other's text through it.
    style.Colors[ImGuiCol_WindowBg].w = 1.0f;
    std::error_code ec;
    // ImGui asserts on a font file it cannot open, so the path is checked first, with an error
    // code in place of an exception. With no font added, ImGui falls back to its built-in one.
    if (!fontPath.empty() && std::filesystem::is_regular_file(fontPath, ec)) {
        io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 14.0f);
    }
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        ImGui::DestroyContext();
        return false;
    }
    // Until this is set, ProcessEvent, BeginFrame and Render do nothing.
    ready = true;
    return true;
}

void WindowGui::ProcessEvent(const SDL_Event& event) {
    if (ready) ImGui_ImplSDL2_ProcessEvent(&event);
}

void WindowGui::BeginFrame(float unitsWide, float unitsHigh) {
    // A second BeginFrame before Render is ignored, so the open frame keeps its controls.
    if (!ready || inFrame) return;
    ImGuiIO& io = ImGui::GetIO();
    if (headless) {
        io.DisplaySize = {unitsWide, unitsHigh};
        // ImGui needs a positive time step, and there is no backend here to measure one.
        io.DeltaTime = 1.0f / 60.0f;
    } else {
        ImGui_ImplOpenGL3_NewFrame();
        ImGui_ImplSDL2_NewFrame();
    }
    // The backend fills in window points; the GUI works in its own units.
    const ImVec2 points = io.DisplaySize;
    const ImVec2 pixelsPerPoint = io.DisplayFramebufferScale;
    // For a window of 1280 points at 2 pixels a point showing 640 units, there are 2 points a unit
    // and the framebuffer scale becomes 4, so 640 units still cover 2560 pixels. A mouse at point
    // 300 lands on unit 150. This has to precede NewFrame, which works from these values.
    if (!headless && unitsWide > 0.0f && unitsHigh > 0.0f && points.x > 0.0f && points.y > 0.0f) {
        const float pointsPerUnitX = points.x / unitsWide, pointsPerUnitY = points.y / unitsHigh;
        io.DisplaySize = {unitsWide, unitsHigh};
        io.DisplayFramebufferScale = {pointsPerUnitX * pixelsPerPoint.x, pointsPerUnitY * pixelsPerPoint.y};
        // ImGui marks an absent mouse with -FLT_MAX; that marker is not a position and is left
        // unscaled.
        if (io.MousePos.x > -FLT_MAX / 2 && io.MousePos.y > -FLT_MAX / 2) {
            io.MousePos = {io.MousePos.x / pointsPerUnitX, io.MousePos.y / pointsPerUnitY};
        }
    }
    ImGui::NewFrame();
    inFrame = true;
    // A row or disabled state left open last frame must not leak into this one.
    disabled = false;
    areaDepth = 0;
    rowDepth = 0;
    rowItems = 0;
    color = Color::white();
}

void WindowGui::Render() {
    if (!ready || !inFrame) return;
    ImGui::Render();
    if (!headless) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame = false;
}

// GetIO needs a live context, hence the test of ready first.
bool WindowGui::WantsMouse() const { return ready && ImGui::GetIO().WantCaptureMouse; }

bool WindowGui::WantsKeyboard() const { return ready && ImGui::GetIO().WantCaptureKeyboard; }

void WindowGui::PushId(std::string_view scope) { ImGui::PushID(scope.data(), scope.data() + scope.size()); }

void WindowGui::PopId() { ImGui::PopID(); }

void WindowGui::BeginArea(std::string_view id, Rect rect, bool framed) {
    ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Always);
    ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    // A panel whose controls do not fit scrolls, across as well as down.
    if (framed) flags |= ImGuiWindowFlags_HorizontalScrollbar;
    // A strip one line high (a panel's title bar) never scrolls.
    if (rect.height < 2.0f * ImGui::GetFrameHeightWithSpacing()) flags |= ImGuiWindowFlags_NoScrollbar;
    // NoInputs lets the mouse through to whatever lies behind, so controls in an unframed area
    // cannot be clicked.
    if (!framed) flags |= ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoInputs;
    scratch.assign(id);
    ImGui::Begin(scratch.c_str(), nullptr, flags);
    // Fixed panels stay under the floating windows (dialogs, the file browser), even one that
    // first shows after them.
    ImGui::BringWindowToDisplayBack(ImGui::GetCurrentWindow());
    ++areaDepth;
}

void WindowGui::EndArea() {
    if (areaDepth > 0) --areaDepth;
    // Closes a BeginDisabled still open in this panel before End, since ImGui expects the two to
    // balance within a window.
    SetEnabled(true);
    ImGui::End();
}

// Example: after control A the outer count is 1; a nested row raises it to 2, saves it and starts
// its own count at 0, so its first control sits where SameLine left the cursor. EndHorizontal
// brings back the 2, and the next outer control continues the line.
void WindowGui::BeginHorizontal() {
    if (rowDepth > 0) {
        // The nested row stands beside the outer row's last control.
        NextInRow();
        if (rowDepth <= MaxRowDepth) outerRowItems[rowDepth - 1] = rowItems;
    }
    ++rowDepth;
    rowItems = 0;
}

void WindowGui::EndHorizontal() {
    if (rowDepth > 0) --rowDepth;
    rowItems = rowDepth > 0 && rowDepth <= MaxRowDepth ? outerRowItems[rowDepth - 1] : 0;
}

void WindowGui::NextInRow(float width) {
    // Outside a row nothing is counted, and a row's first control stays where the cursor already
    // is.
    if (rowDepth == 0 || rowItems++ == 0) return;
    // A control that would pass the column's right edge starts the next line instead.
    const float right = ImGui::GetItemRectMax().x + ImGui::GetStyle().ItemSpacing.x + width;
    // Item rectangles are in display coordinates but the content region is relative to the window,
    // so the window position is added. With the last item ending at 180, spacing 8 and width 50,
    // the control would reach 238; an edge at 220 sends it to the next line.
    const float edge = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
    if (width <= 0.0f || right <= edge) ImGui::SameLine();
}

float WindowGui::TextWidth(std::string_view text) {
    // The last argument leaves out text after "##", which ImGui controls do not show.
    return ImGui::CalcTextSize(text.data(), text.data() + text.size(), true).x;
}

void WindowGui::Space(float units) {
    NextInRow(rowDepth > 0 ? units : 0.0f);
    // In a row the gap is horizontal; otherwise it is vertical and half as large, so Space(8) adds
    // a 4 unit high item.
    ImGui::Dummy(rowDepth > 0 ? ImVec2(units, 1.0f) : ImVec2(1.0f, units * 0.5f));
}

void WindowGui::SetEnabled(bool value) {
    // Repeated calls with the same value return here, so at most one BeginDisabled is open at a
    // time.
    if (value == !disabled) return;
    disabled = !value;
    if (disabled) ImGui::BeginDisabled();
    else ImGui::EndDisabled();
}

bool WindowGui::Toggle(std::string_view id, std::string_view label, bool value) {
    NextInRow(ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x + TextWidth(label));
    const std::string name = Named(label, id);
    // Checkbox flips the local copy on a click, so the result is the state the caller should now
    // store.
    ImGui::Checkbox(name.c_str(), &value);
    return value;
}

void WindowGui::Label(std::string_view text) {
    NextInRow(TextWidth(text));
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    // Zero wraps at the content region's right edge. In a row the text stays on one line, matching
    // the width given to NextInRow.
    if (rowDepth == 0) ImGui::PushTextWrapPos(0.0f);
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
    if (rowDepth == 0) ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
}

bool WindowGui::Button(std::string_view id, std::string_view label) {
    NextInRow(TextWidth(label) + 2.0f * ImGui::GetStyle().FramePadding.x);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    const std::string name = Named(label, id);
    // A window's close box sits at its top right.
    if (label == "X" && areaDepth == 0 && rowDepth == 0) {
        ImGui::SetCursorPosX(ImGui::GetWindowContentRegionMax().x - 22.0f);
    }
    // Alone on its line in a panel a button spans it, an easy target.
    const bool wide = rowDepth == 0 && areaDepth > 0;
    // A width of -FLT_MIN stretches to the right edge; zero fits the label.
    const bool pressed = ImGui::Button(name.c_str(), wide ? ImVec2(-FLT_MIN, 0) : ImVec2(0, 0));
    ImGui::PopStyleColor();
    return pressed;
}

std::string WindowGui::TextArea(std::string_view id, const std::string& text, float width) {
    NextInRow(width);
    std::string edited = text;
    const std::string name = Named("", id);
    ImGui::PushItemWidth(width);
    ImGui::InputText(name.c_str(), &edited);
    ImGui::PopItemWidth();
    return edited;
}

// GetID hashes with the current ID stack, so this must be called in the same window and PushId
// scope as the TextArea it asks about.
bool WindowGui::HasFocus(std::string_view id) const {
    const std::string name = Named("", id);
    const ImGuiID active = ImGui::GetActiveID();
    return active != 0 && active == ImGui::GetID(name.c_str());
}

void WindowGui::ClearFocus() { ImGui::ClearActiveID(); }

bool WindowGui::EnterPressed() const {
    // False turns off key repeat: holding Enter counts once.
    return ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter), false) ||
           ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_KeyPadEnter), false);
}

bool WindowGui::MouseReleased() const {
    return ImGui::IsMouseReleased(ImGuiMouseButton_Left) || ImGui::IsMouseReleased(ImGuiMouseButton_Right) ||
           ImGui::IsMouseReleased(ImGuiMouseButton_Middle);
}

int WindowGui::SelectionGrid(std::string_view id, int selected, const std::vector<std::string>& items, bool& picked) {
    picked = false;
    int chosen = selected;
    ImGui::PushID(id.data(), id.data() + id.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The index keeps items with equal text apart. Clicking the item already selected still
        // sets picked, which the returned index alone could not show.
        ImGui::PushID(static_cast<int>(i));
        if (ImGui::Selectable(items[i].c_str(), static_cast<int>(i) == selected)) {
            chosen = static_cast<int>(i);
            picked = true;
        }
        ImGui::PopID();
    }
    ImGui::PopID();
    return chosen;
}

int WindowGui::SelectableRow(std::string_view id, std::string_view text, bool selected) {
    NextInRow();
    const std::string name = Named(text, id);
    ImGui::PushStyleColor(ImGuiCol_Text, ToImGui(color));
    const bool pressed = ImGui::Selectable(name.c_str(), selected, ImGuiSelectableFlags_AllowDoubleClick);
    ImGui::PopStyleColor();
    if (!pressed) return 0;
    // A double click is seen by the caller as 1 for its first click and then 2.
    return ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left) ? 2 : 1;
}

Rect WindowGui::Window(int id, Rect rect, std::string_view title, const std::function<void()>& content) {
    // The caller is expected to pass back the rectangle returned last time, as DrawAllWindows
    // does. A window dragged from x 100 to 140 returns 140, gets 140 next frame and is left alone;
    // a caller that passes 0 instead moves it and brings it to the front.
    auto shown = shownRects.find(id);
    // The game moved, sized or opened the window: place it; otherwise it stays where the user left it.
    if (shown == shownRects.end() || !(shown->second == rect)) {
        ImGui::SetNextWindowPos({rect.x, rect.y}, ImGuiCond_Always);
        ImGui::SetNextWindowSize({rect.width, rect.height}, ImGuiCond_Always);
        ImGui::SetNextWindowFocus();
    }
    const std::string name = Named(title, "window" + std::to_string(id));
    // A window can be drawn in the middle of a panel or row, so the outer layout state is set
    // aside and restored after End.
    const int savedDepth = rowDepth, savedItems = rowItems, savedAreas = areaDepth;
    int savedOuter[MaxRowDepth];
    std::copy(std::begin(outerRowItems), std::end(outerRowItems), std::begin(savedOuter));
    rowDepth = 0;
    areaDepth = 0;
    rowItems = 0;
    const bool outerDisabled = disabled;
    // The outer disabled scope is closed before Begin and reopened after End, keeping the window's
    // controls usable and the scopes balanced.
    SetEnabled(true);
    ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    if (content) content();
    SetEnabled(true);
    // Read before End, after which the current window is the outer one again.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    ImGui::End();
    SetEnabled(!outerDisabled);
    rowDepth = savedDepth;
    rowItems = savedItems;
    areaDepth = savedAreas;
    std::copy(std::begin(savedOuter), std::end(savedOuter), std::begin(outerRowItems));
    Rect placed{pos.x, pos.y, size.x, size.y};
    shownRects[id] = placed;
    return placed;
}

void WindowGui::LabelAt(Rect rect, std::string_view text, Color color) {
    const ImVec2 origin = ImGui::GetWindowPos();
    // The draw list takes display coordinates, hence the added origin. Only the rectangle's corner
    // is used: the text is not fitted to its size and does not move the layout cursor.
    ImGui::GetWindowDrawList()->AddText({origin.x + rect.x, origin.y + rect.y}, ImGui::GetColorU32(ToImGui(color)), text.data(),
                                        text.data() + text.size());
}

// Relative to the window's corner, as LabelAt expects, so a label can be placed over the last
// control.
Rect WindowGui::LastRect() const {
    const ImVec2 origin = ImGui::GetWindowPos(), min = ImGui::GetItemRectMin(), size = ImGui::GetItemRectSize();
    return {min.x - origin.x, min.y - origin.y, size.x, size.y};
}

void WindowGui::BeginScrollRegion(std::string_view id, int linesBelow) {
    NextInRow();
    scratch.assign(id);
    const float below = static_cast<float>(linesBelow) * ImGui::GetFrameHeightWithSpacing();
    // ImGui reads a negative height as the remaining space less that amount: 2 lines of 24 units
    // give -48. Zero lines take all the space left.
    ImGui::BeginChild(scratch.c_str(), ImVec2(0.0f, -below), false, ImGuiWindowFlags_HorizontalScrollbar);
}

void WindowGui::EndScrollRegion() { ImGui::EndChild(); }

Vector2 WindowGui::MousePosition() const {
    const ImVec2 mouse = ImGui::GetMousePos(), origin = ImGui::GetWindowPos();
    return {mouse.x - origin.x, mouse.y - origin.y};
}

bool WindowGui::WantsTextInput() const { return ready && ImGui::GetIO().WantTextInput; }
