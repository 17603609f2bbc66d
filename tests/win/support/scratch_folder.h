// Scratch folders for the tests: a new, empty folder under the temporary folder,
// removed again with everything in it; and one that is the current directory while
// it lives.
#pragma once

#include <string>

namespace testing_support {

class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "\\" + name; }

private:
    std::string path_;
};

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::string& Path() const { return folder_.Path(); }

private:
    std::wstring previous_;
    ScratchFolder folder_;
};

}  // namespace testing_support
