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
    // EACCES and EPERM share one sentence. None of these sentences names the file, since
    // sentence() puts the subject in front of whatever comes back from here.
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
    // strerror answers in the locale's encoding, hence fromLocal8Bit. The text is copied into a
    // QString at once, because the C library may reuse its buffer on the next call.
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}

// Takes the curl result code as the plain int kept in Failure::code, so a value without a case of
// its own is still told, by number.
QString networkText(int code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return QCoreApplication::translate("Failure", "找不到服务器");
    case CURLE_COULDNT_CONNECT: return QCoreApplication::translate("Failure", "无法连接服务器");
    // A transfer stopped from inside a callback is told as a timeout too, so a callback that ends
    // a transfer for some other reason gets this sentence as well.
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_ABORTED_BY_CALLBACK: return QCoreApplication::translate("Failure", "服务器响应超时");
    case CURLE_TOO_MANY_REDIRECTS: return QCoreApplication::translate("Failure", "重定向次数太多");
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION: return QCoreApplication::translate("Failure", "无法建立安全连接");
    case CURLE_UNSUPPORTED_PROTOCOL: return QCoreApplication::translate("Failure", "只支持 http 和 https 地址");
    case CURLE_FAILED_INIT: return QCoreApplication::translate("Failure", "无法加载网络库");
    // The number stays in the text so that an unlisted error can still be looked up:
    // CURLE_RECV_ERROR, which is 56, reads 网络错误（56）.
    default: return QCoreApplication::translate("Failure", "网络错误（%1）").arg(code);
    }
}

// For a Refused failure the two general fields change meaning: code holds the reason and subject
// holds the address's scheme without its colon, which the sentences add themselves. The first
// argument of translate is the lookup context, so moving a sentence to another context loses its
// translation.
QString refusalText(int refusal, const QString& scheme)
{
    switch (refusal) {
    case Failure::LocalFile: return QCoreApplication::translate("Address", "不能打开本机文件（file:），请填写网址");
    case Failure::Script: return QCoreApplication::translate("Address", "不能运行脚本（%1:），请填写网址").arg(scheme);
    case Failure::InlineData: return QCoreApplication::translate("Address", "不能打开内嵌数据（data:），请填写网址");
    case Failure::BrowserInternal: return QCoreApplication::translate("Address", "不支持 %1: 地址，请填写网址").arg(scheme);
    case Failure::NotWeb: return QCoreApplication::translate("Bookmarks", "不是网页地址");
    // Every reason without a case above is told as a malformed address.
    default: return QCoreApplication::translate("Address", "网址格式不对");
    }
}

// What is wrong with data that does not read as what it must be.
QString damageText(const Failure& f)
{
    using K = Failure::Kind;
    // Reached only from the default branch of sentence(), which adds the subject. Where a sentence
    // holds a number it is f.code exactly as stored, so the code that makes the failure decides
    // whether counting starts at 0 or 1.
    switch (f.kind) {
    case K::NotJson: return QCoreApplication::translate("Failure", "第 %1 字节处不是有效的 JSON").arg(f.code);
    case K::NotALinkList: return QCoreApplication::translate("Failure", "不是网址列表");
    case K::BadLink: return QCoreApplication::translate("Failure", "第 %1 个网址的记录有误").arg(f.code);
    case K::NotADictionary: return QCoreApplication::translate("Failure", "不是拼音词典");
    case K::OldDictionary: return QCoreApplication::translate("Failure", "拼音词典的格式太旧，需要重新安装");
    case K::DamagedDictionary: return QCoreApplication::translate("Failure", "拼音词典已损坏");
    case K::NotAPropertyList: return QCoreApplication::translate("Failure", "不是属性列表");
    case K::NotABundle: return QCoreApplication::translate("Failure", "不是应用程序包");
    case K::SealBroken: return QCoreApplication::translate("Failure", "应用程序包的文件与签名不符");
    case K::NotAManifest: return QCoreApplication::translate("Failure", "不是更新清单");
    case K::NotAnImage: return QCoreApplication::translate("Failure", "图片无法解码");
    case K::NoImageSize: return QCoreApplication::translate("Failure", "图片没有大小");
    case K::UnknownImageFormat: return QCoreApplication::translate("Failure", "不是支持的图片格式");
    // arg() replaces every occurrence of the lowest-numbered marker, so one value fills both
    // places: 512 gives 512×512.
    case K::WrongIconSize: return QCoreApplication::translate("Failure", "图标不是 %1×%1 像素").arg(f.code);
    case K::NoIconImages: return QCoreApplication::translate("Failure", "图标集里没有图片");
    case K::ExternalEntity: return QCoreApplication::translate("Failure", "SVG 引用了外部实体");
    case K::TooManyElements: return QCoreApplication::translate("Failure", "SVG 的元素超过 %1 个").arg(f.code);
    case K::TooManyAttributes: return QCoreApplication::translate("Failure", "SVG 的属性超过 %1 个").arg(f.code);
    case K::TooManyAttributesOnOne: return QCoreApplication::translate("Failure", "SVG 中一个元素的属性超过 %1 个").arg(f.code);
    // A kind that neither this switch nor the one in sentence() names ends here. A newly added
    // kind therefore gets this general sentence until it has its own case.
    default: return QCoreApplication::translate("Failure", "无法读取");
    }
}

// The sentence of the failure itself, without what was joined to it.
QString sentence(const Failure& f)
{
    // Puts the subject and a colon before a finished sentence, or leaves the sentence alone when
    // there is no subject. Both strings go into a single arg() call, which fills the markers in
    // one pass; with chained calls a path such as "a%2.png" would have its own "%2" replaced by
    // the sentence.
    const auto about = [&](const QString& text) { return f.subject.isEmpty() ? text : QCoreApplication::translate("Failure", "%1：%2").arg(f.subject, text); };
    using K = Failure::Kind;
    switch (f.kind) {
    case K::System: return about(systemText(f.code));
    // Here the subject comes last, after the colon, so about() is not used; it would name the
    // subject a second time.
    case K::Busy: return QCoreApplication::translate("Failure", "资料库正被另一个程序使用：") + f.subject;
    case K::Network: return about(networkText(f.code));
    case K::Http: return about(QCoreApplication::translate("Failure", "服务器回答 HTTP %1").arg(f.code));
    case K::TooLarge: return about(QCoreApplication::translate("Failure", "超过 %1 字节的上限").arg(f.code));
    case K::Tool:
        // A tool that printed nothing still says how it ended.
        if (f.quote.trimmed().isEmpty())
            return QCoreApplication::translate("Failure", "%1 失败：状态 %2").arg(f.subject, QString::number(f.code));
        // Trimming drops the newline that tool output tends to end with. With subject "tar" and
        // code 2, the quote " no space\n" reads tar 失败：“no space”, while a quote of "\n" alone
        // takes the branch above and reads tar 失败：状态 2.
        return QCoreApplication::translate("Failure", "%1 失败：“%2”").arg(f.subject, f.quote.trimmed());
    case K::Quoted: return about(QCoreApplication::translate("Failure", "“%1”").arg(f.quote.trimmed()));
    case K::TooDeep: return about(QCoreApplication::translate("Failure", "嵌套超过 %1 层").arg(f.code));
    case K::NotInstalled: return QCoreApplication::translate("Failure", "没有安装浏览器 %1").arg(f.subject);
    case K::NotAFile: return about(QCoreApplication::translate("Failure", "不是普通文件"));
    case K::Exists: return about(QCoreApplication::translate("Failure", "已经存在"));
    case K::Gone: return about(QCoreApplication::translate("Failure", "已经不在了"));
    case K::NotWritten: return about(QCoreApplication::translate("Failure", "无法写入"));
    case K::NotCopied: return about(QCoreApplication::translate("Failure", "无法复制"));
    // The subject is a scheme here, not a file or address, so it is handed on as an argument
    // instead of being put in front by about().
    case K::Refused: return refusalText(f.code, f.subject);
    case K::NameTaken: return QCoreApplication::translate("Store", "已经有同名的网址了");
    case K::AddressTaken: return QCoreApplication::translate("Bookmarks", "这个网址已经在列表里了");
    case K::NotBookmarks:
        return QCoreApplication::translate("Bookmarks", "不是书签文件（支持浏览器导出的 HTML 书签、Chromium 的 Bookmarks 和 Firefox 的 places.sqlite）");
    case K::NoBookmarksIn:
        return QCoreApplication::translate("Bookmarks", "%1 里没有书签（找的是 Firefox 的 places.sqlite 和 Chromium 的 Bookmarks）").arg(f.subject);
    case K::NoSqliteDriver: return QCoreApplication::translate("Bookmarks", "缺少 Qt 的 SQLite 驱动（%1）").arg(f.subject);
    case K::NoName: return QCoreApplication::translate("Store", "请填写名称");
    case K::NoIcon: return QCoreApplication::translate("Launcher", "图标生成失败");
    case K::BadToolCall: return QCoreApplication::translate("Failure", "%1 的参数不对").arg(f.subject);
    // Joins the name with a space where about() would use a colon, so it needs its own form for an
    // empty subject.
    case K::Unreadable: return f.subject.isEmpty() ? QCoreApplication::translate("Failure", "无法读取") : QCoreApplication::translate("Failure", "%1 无法读取").arg(f.subject);
    default: return about(damageText(f));
    }
}

} // namespace

// Builds the whole message by recursion: the failure's own sentence first, then each joined
// failure together with whatever is joined to that one. If f carries A and B, and A carries C, the
// order is f, A, C, B, all linked by the same connecting words, so the nesting does not show in
// the text.
QString describe(const Failure& f)
{
    QString text = sentence(f);
    // What failed while putting things back is said after the failure that caused it.
    for (const Failure& later : f.also)
        text += QCoreApplication::translate("Failure", "；另外，") + describe(later);
    return text;
}

} // namespace vintari
