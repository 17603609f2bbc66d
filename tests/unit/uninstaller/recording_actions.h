// A fake of the removal actions for the native tests: it records every call as one
// line of text, and the targets that it is told of stay (or go at the next restart).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "removal_actions.h"

namespace tidewipe {

inline const char* RootName(RootKey root)
{
    switch (root) {
    case RootKey::CurrentUser:
        return "HKCU";
    case RootKey::LocalMachine:
        return "HKLM";
    case RootKey::ClassesRoot:
        return "HKCR";
    case RootKey::Users:
        return "HKU";
    case RootKey::CurrentConfig:
        return "HKCC";
    }
    return "?";
}

// Records every call as one line of text; the targets named in `stays` survive, the
// keys and values named in `absent` are not there, those named in `leads` lead there
// (else nowhere), and the programs named in `stillRunning` run on past the wait.
class RecordingActions : public RemovalActions {
public:
    std::vector<std::string> calls;
    std::set<std::string> stays;
    std::set<std::string> atRestart;
    std::set<std::string> absent;
    std::set<std::string> stillRunning;
    std::map<std::string, Lead> leads;

    void BeginWalk(rtl::TextEncoding encoding, const std::vector<std::string>&) override
    {
        calls.emplace_back(encoding == rtl::TextEncoding::Utf8 ? "begin utf-8" : "begin ansi");
    }

    Removal RemoveDir(const std::string& path) override { return RecordPath("dir " + path, path); }
    Removal RemoveFile(const std::string& path) override { return RecordPath("file " + path, path); }
    bool RemoveKey(RootKey root, const std::string& keyPath) override
    {
        return Record(std::string("key ") + RootName(root) + " [" + keyPath + "]", keyPath);
    }
    bool RemoveValue(RootKey root, const std::string& keyPath, const std::string& valueName) override
    {
        return Record(std::string("value ") + RootName(root) + " [" + keyPath + "] [" + valueName + "]", valueName);
    }
    bool KeyExists(RootKey, const std::string& keyPath) override { return absent.count(keyPath) == 0; }
    bool ValueExists(RootKey, const std::string&, const std::string& valueName) override
    {
        return absent.count(valueName) == 0;
    }
    Lead KeyLeads(RootKey, const std::string& keyPath) override { return LeadOf(keyPath); }
    Lead ValueLeads(RootKey, const std::string&, const std::string& valueName) override { return LeadOf(valueName); }
    bool UnregisterDLL(const std::string& dllPath) override
    {
        calls.push_back("unregister " + dllPath);
        return stillRunning.count(dllPath) == 0;
    }
    bool RunAndWait(const std::string& commandLine) override
    {
        calls.push_back("run " + commandLine);
        return stillRunning.count(commandLine) == 0;
    }

private:
    Lead LeadOf(const std::string& target) const
    {
        const auto found = leads.find(target);
        return found == leads.end() ? Lead::Nowhere : found->second;
    }
    Removal RecordPath(std::string call, const std::string& path)
    {
        if (!Record(std::move(call), path)) return Removal::Stayed;
        return atRestart.count(path) ? Removal::AtRestart : Removal::Gone;
    }
    bool Record(std::string call, const std::string& target)
    {
        calls.push_back(std::move(call));
        return stays.count(target) == 0;
    }
};

}  // namespace tidewipe
