/*
 * Rewrites the characters of a text into sprite tags by cutting it at the angle brackets,
 * translating the pieces that hold no equals sign, and putting brackets back round the pieces.
 * SetQuarnText runs that rewrite on a label's own text and does nothing for a null label.
 */
#include "editor/testplay/RichLabelExtension.h"

#include <vector>

#include "engine/Label.h"

namespace {
// The sprite of one character, or -1 when it is skipped.
int SpriteOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= '0' && c <= '9') return c - '0';
    if (c == ' ') return 26;
    // The upper-case X is caught by the letter range above and gives 23, so only the lower-case
    // one reaches this line.
    if (c == 'x') return 10;
    return -1;
}
}  // namespace

std::string RichLabelExtension::QuarnText(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    // The index runs one past the last character so that the piece after the final bracket is
    // stored too; empty pieces are dropped.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '<' && text[i] != '>') continue;
        if (i > start) pieces.push_back(text.substr(start, i - start));
        start = i + 1;
    }
    std::vector<std::string> replaced(pieces.size());
    bool anyReplaced = false;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (pieces[p].find('=') != std::string_view::npos) continue;
        // Joined between kept characters only, so a skipped first or last character leaves no
        // unmatched bracket behind.
        for (char c : pieces[p]) {
            const int sprite = SpriteOf(c);
            if (sprite < 0) continue;
            if (!replaced[p].empty()) replaced[p] += "><";
            replaced[p] += "sprite=" + std::to_string(sprite);
        }
        anyReplaced = anyReplaced || !replaced[p].empty();
    }
    if (!anyReplaced) return std::string(text);
    std::string out;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        // The split removed the brackets, so they are restored here: "<b>2</b>" gives the pieces
        // b, 2 and /b, and comes out as "<b><sprite=2></b>".
        out += '<';
        out += replaced[p].empty() ? std::string(pieces[p]) : replaced[p];
        out += '>';
    }
    return out;
}

void RichLabelExtension::SetQuarnText(Label* label, std::string_view text) {
    if (!label) return;
    label->text = text;
    label->text = QuarnText(label->text);
}
