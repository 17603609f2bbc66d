#include "files.h"

namespace widget {

namespace {

win::FileApi*& Current()
{
    static win::FileApi* api = nullptr;
    return api;
}

}  // namespace

win::FileApi& Files()
{
    return Current() ? *Current() : win::SystemFileApi();
}

void SetFileApi(win::FileApi* api)
{
    Current() = api;
}

}  // namespace widget
