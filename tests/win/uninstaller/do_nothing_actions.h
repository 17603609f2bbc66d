// Removal actions that touch nothing: every target counts as removed, every key and
// value as there, every registration leads nowhere, and every program ends in time.
// A fake derives from it and overrides only what its test looks at.
#pragma once

#include <string>
#include <vector>

#include "removal_actions.h"

namespace testing_support {

class DoNothingActions : public tidewipe::RemovalActions {
public:
    void BeginWalk(rtl::TextEncoding, const std::vector<std::string>&) override {}
    tidewipe::Removal RemoveDir(const std::string&) override { return tidewipe::Removal::Gone; }
    tidewipe::Removal RemoveFile(const std::string&) override { return tidewipe::Removal::Gone; }
    bool RemoveKey(tidewipe::RootKey, const std::string&) override { return true; }
    bool RemoveValue(tidewipe::RootKey, const std::string&, const std::string&) override { return true; }
    bool KeyExists(tidewipe::RootKey, const std::string&) override { return true; }
    bool ValueExists(tidewipe::RootKey, const std::string&, const std::string&) override { return true; }
    tidewipe::Lead KeyLeads(tidewipe::RootKey, const std::string&) override { return tidewipe::Lead::Nowhere; }
    tidewipe::Lead ValueLeads(tidewipe::RootKey, const std::string&, const std::string&) override
    {
        return tidewipe::Lead::Nowhere;
    }
    bool UnregisterDLL(const std::string&) override { return true; }
    bool RunAndWait(const std::string&) override { return true; }
};

}  // namespace testing_support
