#include "first_picture.h"

#include <utility>

#include "application.h"

namespace win {

void FirstPictureWork::Add(const void* owner, std::function<void()> work)
{
    if (shown_) {
        work();
        return;
    }
    waiting_.push_back({owner, std::move(work)});
}

void FirstPictureWork::Cancel(const void* owner) noexcept
{
    std::erase_if(waiting_, [owner](const Piece& piece) { return piece.owner == owner; });
}

void FirstPictureWork::Run() noexcept
{
    shown_ = true;
    // Taken out first: a piece of work that fails shows the error box, which comes here again.
    const std::vector<Piece> due = std::exchange(waiting_, {});
    for (const Piece& piece : due) TApplication::Guard(piece.work);
}

}  // namespace win
