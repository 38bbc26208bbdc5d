/*
 * Runs typed texts through normalizedAddress and checks the text to open, whether it is usable,
 * whether it is a web address, and the refusal. A single table holds accepted and refused inputs
 * side by side, and a second test turns refusals into messages through describe. Texts pass
 * through QString::fromUtf8, so the non-ASCII rows need this source to stay UTF-8.
 */
#include "library/address.h"
#include "support/qt_print.h"

#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Row {
    const char* typed;
    const char* address; // empty: refused
    // True for http and https results. It is false both for other programs' schemes and for
    // refused rows, so it cannot stand in for usable().
    bool web;
};

TEST(Address, TypedTextBecomesWhatTheLauncherOpens)
{
    // A lone percent sign becomes %25, but %20 is already an escape and stays. A backslash turns
    // into a slash in the path and into %5C after the question mark.
    const Row rows[] = {
        {"example.com", "https://example.com", true},
        {"  https://example.com/a \n", "https://example.com/a", true},
        {"HTTP://Example.com", "HTTP://Example.com", true},
        {"//cdn.example.com/x", "https://cdn.example.com/x", true},
        // "://" later in the text is not a scheme.
        {"example.com/login?next=https://x.test/", "https://example.com/login?next=https://x.test/", true},
        {"localhost:8080/app", "https://localhost:8080/app", true},
        {"example.com:443", "https://example.com:443", true},
        // Characters browsers accept are encoded, not refused.
        {"example.com/a b|c", "https://example.com/a%20b%7Cc", true},
        {"https://example.com/search?q=a b&x=\"y\"", "https://example.com/search?q=a%20b&x=%22y%22", true},
        {"https://example.com/100%", "https://example.com/100%25", true},
        {"https://example.com/a%20b", "https://example.com/a%20b", true},
        {"https://example.com\\path\\x?q=\\", "https://example.com/path/x?q=%5C", true},
        {"https://exam\nple.com/", "https://example.com/", true},
        {"https://例子.测试/路径?q=中文", "https://例子.测试/路径?q=中文", true},
        // Other programs' schemes are kept as typed.
        {"mailto:someone@example.com", "mailto:someone@example.com", false},
        {"tel:+86 10 1234 5678", "tel:+86 10 1234 5678", false},
        {"weixin://dl/chat", "weixin://dl/chat", false},
        // Refused.
        {"", "", false},
        {"   \n", "", false},
        {"https://", "", false},
        {"https:example.com", "", false},
        {"https://exa mple.com/", "", false},
        {"--version", "", false},
        {"-x", "", false},
        {"file:///etc/passwd", "", false},
        {"FILE:/etc/passwd", "", false},
        {"javascript:alert(1)", "", false},
        {" JavaScript:alert(1)", "", false},
        {"data:text/html,<script>alert(1)</script>", "", false},
        {"vbscript:msgbox", "", false},
        {"about:blank", "", false},
    };
    for (const Row& row : rows) {
        const Address a = normalizedAddress(QString::fromUtf8(row.typed));
        EXPECT_EQ(a.text, QString::fromUtf8(row.address)) << row.typed;
        // An empty expected address marks a refused row, so usable() must be false exactly when
        // the first character is the terminator.
        EXPECT_EQ(a.usable(), *row.address != '\0') << row.typed;
        EXPECT_EQ(a.web, row.web) << row.typed;
        // The refusal is read only when there is one. A usable result goes through again: "100%"
        // gave "100%25", and a second pass must not make that "100%2525".
        if (!a.usable())
            EXPECT_EQ(a.refusal->kind, Failure::Kind::Refused) << row.typed;
        else
            EXPECT_EQ(normalizedAddress(a.text).text, a.text) << "normalising twice changes nothing: " << row.typed;
    }
}

TEST(Address, RefusalsSayWhy)
{
    // The refusal is dereferenced unchecked, so pass only texts that are refused.
    const auto why = [](const char* typed) { return describe(*normalizedAddress(QString::fromUtf8(typed)).refusal); };
    EXPECT_EQ(why(""), QStringLiteral("网址格式不对"));
    EXPECT_TRUE(why("file:///etc/passwd").contains("file:"));
    EXPECT_TRUE(why("javascript:alert(1)").contains("javascript:"));
    EXPECT_TRUE(why("data:,x").contains("data:"));
    EXPECT_TRUE(why("about:blank").contains("about:"));
}

} // namespace
