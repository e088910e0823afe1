// What a notice becomes for the notification server: the body as the server will read it, the
// actions it can offer, urgency, residence and expiry.

#include "platform/NotifyArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::NoticeRequest;
using platform::Residence;
using platform::ServerAbilities;
using platform::Urgency;

TEST(NotifyArgumentsTest, EscapeMarkupKeepsWhatTheServerShowsAsTyped)
{
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        { "", "" },
        { "plain memo", "plain memo" },
        { "<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;" },
        // An entity typed by the person stays an entity's text, not the character it names.
        { "&amp; &lt;", "&amp;amp; &amp;lt;" },
        // Quotes need no escape outside attributes, and the body has none.
        { "\"Mum's\"", "\"Mum's\"" },
        { "약 먹기 <3", "약 먹기 &lt;3" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::escapeMarkup(c.text), c.escaped) << c.text;
}

TEST(NotifyArgumentsTest, TheServersAbilitiesDecideTheBodyAndTheActions)
{
    struct Case {
        std::vector<std::string> capabilities;
        const char* body;
        std::vector<std::string> actions;
    };
    const std::vector<std::string> offered { "snooze5", "Snooze 5 min", "dismiss", "Dismiss" };
    const Case cases[] = {
        { { "actions", "body-markup", "persistence" }, "1 &lt; 2 &amp; 3", offered },
        { { "actions" }, "1 < 2 & 3", offered },
        { { "body-markup" }, "1 &lt; 2 &amp; 3", {} },
        { {}, "1 < 2 & 3", {} },
        // Names are matched whole.
        { { "body-markup-x", "action" }, "1 < 2 & 3", {} },
    };
    NoticeRequest request;
    request.summary = "07:30 <alarm>";
    request.body = "1 < 2 & 3";
    request.actions = { { "snooze5", "Snooze 5 min" }, { "dismiss", "Dismiss" } };
    for (const Case& c : cases) {
        platform::NotifyArguments sent = platform::notifyArguments(request, ServerAbilities::from(c.capabilities));
        EXPECT_EQ(sent.body, c.body) << c.capabilities.size();
        EXPECT_EQ(sent.actions, c.actions) << c.capabilities.size();
        // The summary is never markup.
        EXPECT_EQ(sent.summary, "07:30 <alarm>");
        EXPECT_EQ(sent.appName, "Zarvid");
        EXPECT_EQ(sent.desktopEntry, "com.brellix.zarvid");
    }
}

TEST(NotifyArgumentsTest, UrgencyResidenceAndReplacementAreSentAsAsked)
{
    struct Case {
        Urgency urgency;
        Residence residence;
        std::uint32_t replaces;
        std::uint8_t urgencyByte;
        bool resident;
        std::int32_t expiry;
    };
    const Case cases[] = {
        // A ring stays until it is answered.
        { Urgency::critical, Residence::resident, 0, 2, true, 0 },
        { Urgency::critical, Residence::transient, 7, 2, false, 0 },
        { Urgency::normal, Residence::transient, 0, 1, false, -1 },
        { Urgency::normal, Residence::resident, 4294967295u, 1, true, -1 },
        { Urgency::low, Residence::transient, 1, 0, false, -1 },
    };
    for (const Case& c : cases) {
        NoticeRequest request;
        request.urgency = c.urgency;
        request.residence = c.residence;
        request.replacesId = c.replaces;
        platform::NotifyArguments sent = platform::notifyArguments(request, ServerAbilities {});
        EXPECT_EQ(sent.urgency, c.urgencyByte) << c.replaces;
        EXPECT_EQ(sent.resident, c.resident) << c.replaces;
        EXPECT_EQ(sent.expireTimeout, c.expiry) << c.replaces;
        EXPECT_EQ(sent.replacesId, c.replaces);
    }
}

} // namespace
