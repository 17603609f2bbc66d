// The last page when something stayed or goes only at the next restart: the lines of
// its list of what became of the items, and where the list, the Close button and the
// window's edges go. Portable: the window measures in its font and at its density,
// hands the figures in and makes the controls of what comes out. Sizes are design
// pixels (96 dots per inch).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/utf8.h"
#include "text_fit.h"
#include "walk.h"

namespace tidewipe {

// The window as designed: its client area, and the left edge of its pages beside the
// picture.
inline constexpr int kClientWidth = 303;
inline constexpr int kClientHeight = 107;
inline constexpr int kPagesLeft = 65;

// The widest line of the list: about twice the designed window. A longer line is
// shortened in the middle, and the list's tooltip holds it whole, in lines no wider
// than twice that.
inline constexpr int kMaxListLineWidth = 640;
inline constexpr int kWholeLinesTipWidth = 2 * kMaxListLineWidth;

// The bytes of a log's line (or of the restart heading, which is UTF-8) as wide text.
using Widen = std::function<std::wstring(std::string_view bytes, rtl::TextEncoding encoding)>;

struct LeftoverList {
    std::wstring text;        // the list's lines, "\r\n" between them
    std::wstring wholeLines;  // the lines that were shortened, whole and broken to fit; empty when none was
};

// The line of every item that stayed, then, under the restart heading, the line of
// every item that goes at the next restart, each in walk order; a line that does not
// fit is shortened in the middle, and kept whole for the tooltip.
LeftoverList ListLeftovers(const std::vector<WalkItem>& leftovers, rtl::TextEncoding encoding, const Widen& widen,
                           const FitsWidth& fits);

// What the window measured for the list, in design pixels.
struct ListRoom {
    int textWidth = 0;  // the list's text as the window's font draws it
    int textHeight = 0;
    int edges = 0;               // the list's two sunken edges together
    int controlAcross = 0;       // what an edit control of the list's kind keeps across beside its text
    int scrollBar = 0;           // the width of a scroll bar
    int largestClientWidth = 0;  // the client area that the monitor's work area leaves room for
    int largestClientHeight = 0;
    int labelsRight = 0;  // the right edge of the page's labels, above the list
};

struct DesignBox {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const DesignBox&) const = default;
};

struct ListPlace {
    int clientWidth = 0;  // the window's client area
    int clientHeight = 0;
    DesignBox list;            // on the window's client area
    bool scrollsDown = false;  // the text is cut: a scroll bar on that side
    bool scrollsAcross = false;
    DesignBox closeButton;
    bool operator==(const ListPlace&) const = default;
};

// The list as large as its text, the window around it no smaller than designed and no
// larger than the work area (unless that is smaller than the design), scroll bars only
// where the text is cut, and the Close button in the bottom right corner.
ListPlace PlaceLeftoverList(const ListRoom& room);

}  // namespace tidewipe
