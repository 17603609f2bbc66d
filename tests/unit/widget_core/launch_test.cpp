#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launch.h"

namespace {

using widget::LaunchRequest;

TEST(LaunchRequestOf, CloseInAnyLetterCaseAnywhereElseTheWidget)
{
    struct Case {
        std::vector<std::string> arguments;
        LaunchRequest request;
    };
    const Case cases[] = {
        {{}, LaunchRequest::Widget},
        {{"/close"}, LaunchRequest::Close},
        {{"/CLOSE"}, LaunchRequest::Close},
        {{"/Close"}, LaunchRequest::Close},
        {{"now", "/cLoSe"}, LaunchRequest::Close},
        {{"", "/close"}, LaunchRequest::Close},
        // Only the switch itself: near spellings start the widget as any argument does.
        {{"close"}, LaunchRequest::Widget},
        {{"-close"}, LaunchRequest::Widget},
        {{"/closed"}, LaunchRequest::Widget},
        {{"/clos"}, LaunchRequest::Widget},
        {{"/close "}, LaunchRequest::Widget},
        {{"/c"}, LaunchRequest::Widget},
        {{"/S"}, LaunchRequest::Widget},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.arguments) shown += "[" + a + "]";
        EXPECT_EQ(widget::LaunchRequestOf(c.arguments), c.request) << shown;
    }
}

TEST(SessionObjectName, LivesInTheSessionNamespaceAndNamesTheUser)
{
    EXPECT_EQ(widget::SessionObjectName(L"S-1-5-21-1004336348-1177238915-682003330-512"),
              L"Local\\Dayglass.Widget.S-1-5-21-1004336348-1177238915-682003330-512");
    EXPECT_NE(widget::SessionObjectName(L"S-1-5-21-1-2-3-1000"), widget::SessionObjectName(L"S-1-5-21-1-2-3-1001"));
}

}  // namespace
