/*
 * Renders failures through describe and compares the whole sentence, so its wording, its
 * punctuation and the place of the path or address in it are all fixed here. Some rows fill in the
 * failure by hand, the others get it from systemFailure with an errno and a path.
 */
#include "failure/failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace vintari {
namespace {

// What a person reads is made from the failure's facts, the real reason included.
TEST(Failure, DescribeSaysTheRealReason)
{
    struct Row {
        const char* what;
        // The number's meaning follows the kind: 404 is the HTTP status, 6 under Network reads as
        // a server not found, and 2 is the tool's status.
        Failure failure;
        QString text;
    };
    // ENOSPC and EACCES have wording of their own, while ENAMETOOLONG falls through to the
    // system's text, which this row expects in English.
    const Row rows[] = {
        {"a name already used", {Failure::Kind::NameTaken, 0, "Mail", {}}, QStringLiteral("已经有同名的网址了")},
        {"a script for an address", {Failure::Kind::Refused, Failure::Script, "javascript", {}},
         QStringLiteral("不能运行脚本（javascript:），请填写网址")},
        {"a folder without bookmarks", {Failure::Kind::NoBookmarksIn, 0, "/p", {}},
         QStringLiteral("/p 里没有书签（找的是 Firefox 的 places.sqlite 和 Chromium 的 Bookmarks）")},
        {"a full disk", systemFailure(ENOSPC, "/d/links.json"), QStringLiteral("/d/links.json：磁盘空间不足")},
        {"no permission", systemFailure(EACCES, "/d/x"), QStringLiteral("/d/x：没有权限")},
        {"another errno in the system's words", systemFailure(ENAMETOOLONG, "/d/x"),
         QStringLiteral("/d/x：File name too long")},
        {"a live holder of the lock", {Failure::Kind::Busy, 0, "/d/links.json.lock", {}},
         QStringLiteral("资料库正被另一个程序使用：/d/links.json.lock")},
        {"an HTTP status", {Failure::Kind::Http, 404, "https://a.test/", {}},
         QStringLiteral("https://a.test/：服务器回答 HTTP 404")},
        {"a name that does not resolve", {Failure::Kind::Network, 6, "https://a.test/", {}},
         QStringLiteral("https://a.test/：找不到服务器")},
        {"a tool that printed nothing", {Failure::Kind::Tool, 2, "iconutil", {}}, QStringLiteral("iconutil 失败：状态 2")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(describe(row.failure), row.text) << row.what;
}

} // namespace
} // namespace vintari
