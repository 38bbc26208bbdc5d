// Launchers as GNOME's own application search finds them: what people type must put the
// right launcher in the first result group.
#include "icons/gui_context.h"
#include "icons/icon_render.h"
#include "launcher/launcher_build.h"
#include "library/paths.h"
#include "support/expect_ok.h"
#include "support/temp_home.h"

#include <QDir>
#include <QUuid>

// GLib names a struct member "signals", which Qt defines as a keyword.
#undef signals
#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

using namespace vintari;

namespace {

struct Typed {
    const char16_t* name;
    std::vector<const char16_t*> queries; // initials, full pinyin, first two characters, a later word…
};

const Typed table[] = {
    {u"招商银行", {u"zsyh", u"zhaoshangyinhang", u"招商", u"银行", u"yinhang"}},
    {u"中国工商银行", {u"zggsyh", u"zhongguogongshangyinhang", u"中国", u"工商银行", u"gongshang"}},
    {u"重庆", {u"cq", u"chongqing", u"重庆", u"zhongqing"}},
    {u"QQ邮箱", {u"qqyx", u"qqyouxiang", u"QQ", u"邮箱", u"youxiang"}},
    {u"百度地图", {u"bddt", u"baiduditu", u"百度", u"地图", u"ditu"}},
    {u"网易云音乐", {u"wyyyy", u"wangyiyunyinyue", u"网易", u"音乐", u"yinyue"}},
    {u"旅游攻略", {u"lygl", u"luyougonglue", u"lvyou", u"旅游", u"攻略"}},
    {u"长沙银行", {u"csyh", u"changshayinhang", u"长沙"}},
};

class DesktopSearch : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Only our entries: GLib reads these once, on its first search.
        const QString base = test::TempHome::base();
        qputenv("XDG_DATA_DIRS", (base + "/no-system-data").toLocal8Bit());
        test::TempHome::reset();
        ensureGuiApplication();
        for (const Typed& row : table) {
            const QString name = QString::fromUtf16(row.name);
            const WebLink link{QUuid::createUuid().toString(QUuid::WithoutBraces).toLower(), name,
                               "https://example.test/", std::nullopt, std::nullopt};
            test::expectOk(installLink(test::context(), link, renderIcon(std::nullopt, name)));
            ids()[name] = QStringLiteral("local.quenmoor.%1.desktop").arg(link.id);
        }
    }

    static QHash<QString, QString>& ids()
    {
        static QHash<QString, QString> value;
        return value;
    }

    // The desktop ids GLib ranks first for `query`.
    static QStringList firstGroup(const QString& query)
    {
        gchar*** groups = g_desktop_app_info_search(query.toUtf8().constData());
        QStringList first;
        if (groups[0])
            for (gchar** id = groups[0]; *id; ++id)
                first << QString::fromUtf8(*id);
        for (gchar*** group = groups; *group; ++group)
            g_strfreev(*group);
        g_free(groups);
        return first;
    }

    static int matches(const QString& query)
    {
        gchar*** groups = g_desktop_app_info_search(query.toUtf8().constData());
        int n = 0;
        for (gchar*** group = groups; *group; ++group) {
            n += int(g_strv_length(*group));
            g_strfreev(*group);
        }
        g_free(groups);
        return n;
    }
};

TEST_F(DesktopSearch, WhatPeopleTypeFindsTheRightLauncherFirst)
{
    for (const Typed& row : table) {
        const QString name = QString::fromUtf16(row.name);
        for (const char16_t* query : row.queries)
            EXPECT_TRUE(firstGroup(QString::fromUtf16(query)).contains(ids()[name]))
                << name.toStdString() << " typed as " << QString::fromUtf16(query).toStdString() << ": "
                << firstGroup(QString::fromUtf16(query)).join(' ').toStdString();
    }
}

TEST_F(DesktopSearch, NothingMatchesThroughTheProgramPath)
{
    for (const char* query : {"local", "quenmoor", "vintari", "launch", "applet", "_"})
        EXPECT_EQ(matches(query), 0) << query;
    for (const QString& id : ids()) {
        // Six characters: two could be the start of a real pinyin word ("da", "be").
        const QString hex = id.section('.', 2, 2).left(6);
        EXPECT_EQ(matches(hex), 0) << "a fragment of an identifier: " << hex.toStdString();
    }
}

} // namespace
