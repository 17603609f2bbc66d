// A fresh temporary directory that is the current directory for one test case.
#pragma once

#include <string>

namespace testing_support {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::wstring& Path() const { return path_; }

private:
    std::wstring previous_;
    std::wstring path_;
};

void WriteBytes(const std::wstring& name, const std::string& bytes);
std::string ReadBytes(const std::wstring& name);
bool Exists(const std::wstring& name);

}  // namespace testing_support
