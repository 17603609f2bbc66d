// Start-up work that waits for the program's first picture: it runs right after the
// main form is first shown and painted, before an error box that comes sooner (so that
// what it sets up serves the user while the box is open), and at the latest as the
// event loop starts. Work given once the picture is shown runs at once, in the
// caller's stead. The owner takes back its work that has not run yet when it goes.
#pragma once

#include <functional>
#include <vector>

namespace win {

class FirstPictureWork {
public:
    void Add(const void* owner, std::function<void()> work);
    void Cancel(const void* owner) noexcept;
    // The picture is shown: the work given so far runs, each piece inside the
    // platform's catch, and from now on work runs as it is given.
    void Run() noexcept;

private:
    struct Piece {
        const void* owner;
        std::function<void()> work;
    };

    bool shown_ = false;
    std::vector<Piece> waiting_;
};

}  // namespace win
