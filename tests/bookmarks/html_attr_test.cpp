/*
 * Runs htmlAttr() over a table of tags and compares each result with the expected value, where
 * std::nullopt stands for an absent attribute and an empty string for one that is present but
 * empty.
 */
#include "bookmarks/html_attr.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

TEST(HtmlAttr, ReadsQuotedAndBareValues)
{
    // Names are asked for in lower case, yet REL and HrEf must match. Of two href attributes the
    // first wins, and a value without its closing quote runs to the end of the text, giving /cut.
    const std::tuple<QString, QString, std::optional<QString>> rows[] = {
        {R"(<link rel="icon" href="/a.png">)", "href", "/a.png"},
        {R"(<link rel='icon' href='/b.png'>)", "rel", "icon"},
        {R"(<link REL=icon HREF=/c.png>)", "href", "/c.png"},
        {R"(<link href = "" rel=icon>)", "href", ""},
        {R"(<link rel="icon">)", "href", std::nullopt},
        {R"(<link hreflang="en">)", "href", std::nullopt},
        // Only a whole attribute name counts, never the end of another one or text in a value.
        {R"(<link data-href="/x" rel=icon>)", "href", std::nullopt},
        {R"(<link data-rel="icon" href="/x">)", "rel", std::nullopt},
        {R"(<link title="rel=icon" rel="stylesheet">)", "rel", "stylesheet"},
        {R"(<link title='a href=/evil' href=/good>)", "href", "/good"},
        {R"(<link rel=icon data-x="1"href="/tight">)", "href", "/tight"},
        {R"(<LINK Rel = "Icon" HrEf=/case.png />)", "href", "/case.png"},
        {R"(<link rel="icon" href="/first" href="/second">)", "href", "/first"},
        {R"(<link rel="icon" href="/cut)", "href", "/cut"},
    };
    for (const auto& [tag, name, value] : rows)
        EXPECT_EQ(htmlAttr(tag, name), value) << tag.toStdString();
}

} // namespace
