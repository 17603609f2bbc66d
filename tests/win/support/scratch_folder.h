// Scratch folders for the tests: a new, empty folder under the temporary folder,
// removed again with everything in it; one that is the current directory while it
// lives; whole files written and read as bytes; and the test program's own folder.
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

// The file made anew with exactly these bytes; raises when it cannot be created. A
// name in bytes goes to the ANSI call.
void WriteFile(const std::string& path, const std::string& bytes);
void WriteFile(const std::wstring& path, const std::string& bytes);
// The file's bytes, "<missing>" when it cannot be opened (so that an empty file is told
// from none). A name in bytes goes to the ANSI call.
std::string ReadBytes(const std::string& path);
std::string ReadBytes(const std::wstring& path);
// Whether anything, a file or a folder, has the name.
bool Exists(const std::string& path);
bool Exists(const std::wstring& path);

// The folder of the running test program, where its helpers are built.
std::string ProgramFolder();

}  // namespace testing_support
