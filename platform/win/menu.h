// Popup menus: items created at run time with an owner (which destroys them) and a
// parent (whose sub-menu shows them in the order they were added), each with a
// caption, a hint and a click handler; an open event; sub-menus. The menu is built
// afresh each time it opens and runs the system's modal menu loop, which goes on
// serving the thread's timers and windows.
#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace win {

class TMenuItem {
public:
    explicit TMenuItem(std::wstring caption = {});
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    // A new item that the owner keeps and destroys with itself; Add places it.
    static TMenuItem& Create(TMenuItem& owner);

    const std::wstring& Caption() const noexcept { return caption_; }
    void SetCaption(std::wstring caption) { caption_ = std::move(caption); }
    const std::wstring& Hint() const noexcept { return hint_; }
    void SetHint(std::wstring hint) { hint_ = std::move(hint); }
    // A check mark in front of the caption.
    bool Checked() const noexcept { return checked_; }
    void SetChecked(bool checked) noexcept { checked_ = checked; }
    // A hidden item is left out of the menu, its sub-items with it.
    bool Visible() const noexcept { return visible_; }
    void SetVisible(bool visible) noexcept { visible_ = visible; }
    // The caption that makes an item a separator line.
    static constexpr wchar_t kSeparator[] = L"-";

    std::function<void(TMenuItem& sender)> OnClick;

    // Appends the item as the last of this item's sub-items.
    void Add(TMenuItem& item);
    int Count() const noexcept { return static_cast<int>(items_.size()); }
    TMenuItem& Item(int index) const { return *items_.at(static_cast<size_t>(index)); }
    TMenuItem* Parent() const noexcept { return parent_; }

    // Runs the click handler inside the platform's catch.
    void Click();

private:
    friend class TPopupMenu;
    void AppendTo(HMENU menu, std::vector<TMenuItem*>& commands) const;

    std::wstring caption_;
    std::wstring hint_;
    bool checked_ = false;
    bool visible_ = true;
    std::vector<std::unique_ptr<TMenuItem>> owned_;
    std::vector<TMenuItem*> items_;
    TMenuItem* parent_ = nullptr;
};

class TPopupMenu {
public:
    TMenuItem& Items() noexcept { return items_; }

    std::function<void()> OnPopup;

    // Runs the open event, shows the menu with its top-left corner at the screen point
    // (as far as the screen allows) for the owner window, and runs the chosen item's
    // click once the menu has closed.
    void Popup(int x, int y, HWND owner);

private:
    TMenuItem items_;
};

}  // namespace win
