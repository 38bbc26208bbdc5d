// Every sentence a failure is told in: the one place the core's failures become words.
#include "failure/failure.h"

#include <QCoreApplication>

#include <curl/curl.h>

#include <cerrno>
#include <cstring>

namespace vintari {
namespace {

// The errors a person meets on a desktop, said in their language; others in the system's words.
QString systemText(int error)
{
    switch (error) {
    case ENOSPC: return QCoreApplication::translate("Failure", "磁盘空间不足");
    case EDQUOT: return QCoreApplication::translate("Failure", "超出磁盘配额");
    case EACCES:
    case EPERM: return QCoreApplication::translate("Failure", "没有权限");
    case EROFS: return QCoreApplication::translate("Failure", "文件系统是只读的");
    case ENOENT: return QCoreApplication::translate("Failure", "文件不存在");
    case EEXIST: return QCoreApplication::translate("Failure", "文件已存在");
    case ENOTDIR: return QCoreApplication::translate("Failure", "路径中有一项不是文件夹");
    case EISDIR: return QCoreApplication::translate("Failure", "这是一个文件夹");
    case EIO: return QCoreApplication::translate("Failure", "输入输出错误");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString networkText(int code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QCoreApplication::translate("Failure", "找不到服务器");
    case CURLE_COULDNT_CONNECT: return QCoreApplication::translate("Failure", "无法连接服务器");
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_ABORTED_BY_CALLBACK: return QCoreApplication::translate("Failure", "服务器响应超时");
    case CURLE_TOO_MANY_REDIRECTS: return QCoreApplication::translate("Failure", "重定向次数太多");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return QCoreApplication::translate("Failure", "无法建立安全连接");
    case CURLE_UNSUPPORTED_PROTOCOL: return QCoreApplication::translate("Failure", "只支持 http 和 https 地址");
    case CURLE_FAILED_INIT: return QCoreApplication::translate("Failure", "无法加载网络库");
    default: return QCoreApplication::translate("Failure", "网络错误（%1）").arg(code);
    }
}

QString refusalText(int refusal, const QString& scheme)
{
    switch (refusal) {
    case Failure::LocalFile: return QCoreApplication::translate("Address", "不能打开本机文件（file:），请填写网址");
    case Failure::Script: return QCoreApplication::translate("Address", "不能运行脚本（%1:），请填写网址").arg(scheme);
    case Failure::InlineData: return QCoreApplication::translate("Address", "不能打开内嵌数据（data:），请填写网址");
    case Failure::BrowserInternal: return QCoreApplication::translate("Address", "不支持 %1: 地址，请填写网址").arg(scheme);
    case Failure::NotWeb: return QCoreApplication::translate("Bookmarks", "不是网页地址");
    default: return QCoreApplication::translate("Address", "网址格式不对");
    }
}

// A marked text in the user's language; any other text as it is.
QString marked(const QString& text)
{
    return text.isEmpty() ? text : QCoreApplication::translate("Failure", text.toUtf8().constData());
}

QString invalidText(const Failure& f)
{
    const QString why = marked(f.detail);
    return why.contains(QLatin1String("%1")) ? why.arg(f.code) : why;
}

} // namespace

QString describe(const Failure& f)
{
    const QString subject = marked(f.subject);
    const auto about = [&](const QString& text) { return subject.isEmpty() ? text : QCoreApplication::translate("Failure", "%1：%2").arg(subject, text); };
    switch (f.kind) {
    case Failure::Kind::System: return about(systemText(f.code));
    case Failure::Kind::Busy: return QCoreApplication::translate("Failure", "资料库正被另一个程序使用：") + f.subject;
    case Failure::Kind::Network: return about(networkText(f.code));
    case Failure::Kind::Http: return about(QCoreApplication::translate("Failure", "服务器回答 HTTP %1").arg(f.code));
    case Failure::Kind::TooLarge: return about(QCoreApplication::translate("Failure", "超过 %1 字节的上限").arg(f.code));
    case Failure::Kind::Tool:
        // A tool that printed nothing still says how it ended.
        if (f.detail.trimmed().isEmpty())
            return QCoreApplication::translate("Failure", "%1 失败：状态 %2").arg(f.subject, QString::number(f.code));
        return QCoreApplication::translate("Failure", "%1 失败：%2").arg(f.subject, f.detail);
    case Failure::Kind::TooDeep: return about(QCoreApplication::translate("Failure", "嵌套超过 %1 层").arg(f.code));
    case Failure::Kind::NotInstalled: return QCoreApplication::translate("Failure", "没有安装浏览器 %1").arg(f.subject);
    case Failure::Kind::NotAFile: return about(QCoreApplication::translate("Failure", "不是普通文件"));
    case Failure::Kind::Refused: return refusalText(f.code, f.subject);
    case Failure::Kind::NameTaken: return QCoreApplication::translate("Store", "已经有同名的网址了");
    case Failure::Kind::AddressTaken: return QCoreApplication::translate("Bookmarks", "这个网址已经在列表里了");
    case Failure::Kind::NotBookmarks:
        return QCoreApplication::translate("Bookmarks", "不是书签文件（支持浏览器导出的 HTML 书签、Chromium 的 Bookmarks 和 Firefox 的 places.sqlite）");
    case Failure::Kind::NoBookmarksIn:
        return QCoreApplication::translate("Bookmarks", "%1 里没有书签（找的是 Firefox 的 places.sqlite 和 Chromium 的 Bookmarks）").arg(f.subject);
    case Failure::Kind::NoSqliteDriver: return QCoreApplication::translate("Bookmarks", "缺少 Qt 的 SQLite 驱动（%1）").arg(f.subject);
    case Failure::Kind::NoName: return QCoreApplication::translate("Store", "请填写名称");
    case Failure::Kind::NoIcon: return QCoreApplication::translate("Launcher", "图标生成失败");
    case Failure::Kind::Invalid: return f.detail.isEmpty() ? QCoreApplication::translate("Failure", "%1 无法读取").arg(subject) : about(invalidText(f));
    }
    return f.detail;
}

} // namespace vintari
