#include "menu.h"

#include "application.h"
#include "handle.h"

namespace win {

TMenuItem::TMenuItem(std::wstring caption) : caption_(std::move(caption)) {}

TMenuItem& TMenuItem::Create(TMenuItem& owner)
{
    owner.owned_.push_back(std::make_unique<TMenuItem>());
    return *owner.owned_.back();
}

void TMenuItem::Add(TMenuItem& item)
{
    item.parent_ = this;
    items_.push_back(&item);
}

void TMenuItem::Click()
{
    if (OnClick) TApplication::Guard([&] { OnClick(*this); });
}

void TMenuItem::AppendTo(HMENU menu, std::vector<TMenuItem*>& commands) const
{
    for (TMenuItem* item : items_) {
        if (!item->visible_) continue;
        if (item->caption_ == kSeparator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item->Count() > 0) {
            HMENU sub = CreatePopupMenu();
            item->AppendTo(sub, commands);
            AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), item->caption_.c_str());
        } else {
            commands.push_back(item);
            AppendMenuW(menu, MF_STRING | (item->checked_ ? MF_CHECKED : MF_UNCHECKED), commands.size(),
                        item->caption_.c_str());
        }
    }
}

void TPopupMenu::Popup(int x, int y, HWND owner)
{
    if (OnPopup) TApplication::Guard(OnPopup);
    std::vector<TMenuItem*> commands;
    UniqueMenu menu(CreatePopupMenu());
    items_.AppendTo(menu.get(), commands);
    const auto chosen = static_cast<size_t>(
        TrackPopupMenuEx(menu.get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, x,
                         y, owner, nullptr));
    // Lets the menu close properly when it was opened for a window in the background.
    PostMessageW(owner, WM_NULL, 0, 0);
    if (chosen >= 1 && chosen <= commands.size()) commands[chosen - 1]->Click();
}

}  // namespace win
