#include "leftover_layout.h"

#include <algorithm>

#include "leftover_text.h"

namespace tidewipe {

namespace {

// Where the list starts down the page, and the margins around it.
constexpr int kListTop = 40;
constexpr int kMargin = 8;
// The list's inner margins, both sides together, beside its edges.
constexpr int kListInnerMargins = 6;
// The Close button, and the room below it.
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 22;
constexpr int kBelowButton = 6;

}  // namespace

LeftoverList ListLeftovers(const std::vector<WalkItem>& leftovers, rtl::TextEncoding encoding, const Widen& widen,
                           const FitsWidth& fits)
{
    LeftoverList list;
    const auto addLine = [&](const std::wstring& line) {
        const std::wstring shown = ShortenInTheMiddle(line, fits);
        if (shown != line) {
            if (!list.wholeLines.empty()) list.wholeLines += L"\r\n";
            list.wholeLines += BreakIntoLines(line, fits);
        }
        if (!list.text.empty()) list.text += L"\r\n";
        list.text += shown;
    };
    for (const WalkItem& item : leftovers)
        if (item.removal == Removal::Stayed) addLine(widen(LeftoverLine(item), encoding));
    bool headed = false;
    for (const WalkItem& item : leftovers) {
        if (item.removal != Removal::AtRestart) continue;
        if (!headed) addLine(widen(kAtRestartHeading, rtl::TextEncoding::Utf8));
        headed = true;
        addLine(widen(LeftoverLine(item), encoding));
    }
    return list;
}

ListPlace PlaceLeftoverList(const ListRoom& room)
{
    const int frame = room.edges + kListInnerMargins;
    // Across, the room around the text is what the edit control itself keeps: its border,
    // its margins and whatever it adds to them (Wine one more pixel a side).
    const int frameAcross = std::max(frame, room.controlAcross);
    const int listLeft = kPagesLeft + kMargin;
    const int fixedHeight = kListTop + kMargin + kButtonHeight + kBelowButton;
    const int textWidth = room.textWidth + frameAcross;
    const int textHeight = room.textHeight + frame;
    const int widestClient = std::max(kClientWidth, room.largestClientWidth);
    const int tallestClient = std::max(kClientHeight, room.largestClientHeight);

    ListPlace place;
    place.scrollsAcross = listLeft + textWidth + kMargin > widestClient;
    place.scrollsDown = fixedHeight + textHeight + (place.scrollsAcross ? room.scrollBar : 0) > tallestClient;
    place.clientWidth = std::clamp(
        std::max(listLeft + textWidth + (place.scrollsDown ? room.scrollBar : 0) + kMargin, room.labelsRight + kMargin),
        kClientWidth, widestClient);
    place.clientHeight =
        std::clamp(fixedHeight + textHeight + (place.scrollsAcross ? room.scrollBar : 0), kClientHeight, tallestClient);
    place.list = {listLeft, kListTop, place.clientWidth - listLeft - kMargin, place.clientHeight - fixedHeight};
    place.closeButton = {place.clientWidth - kMargin - kButtonWidth, place.clientHeight - kButtonHeight - kBelowButton,
                         kButtonWidth, kButtonHeight};
    return place;
}

}  // namespace tidewipe
