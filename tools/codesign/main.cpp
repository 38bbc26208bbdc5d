// codesign --force --deep -s - BUNDLE   seals the bundle: Contents/_CodeSignature/CodeResources
//                                       lists every file with its SHA-256.
// codesign --verify BUNDLE              checks the seal.
#include "launcher/tool_arguments.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

static int fail(const QString& message)
{
    std::fprintf(stderr, "codesign: %s\n", message.toLocal8Bit().constData());
    return 1;
}

static QString xmlEscaped(QString s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
}

// The seal's text for the bundle as it is now; empty when a file cannot be read.
static std::optional<QByteArray> sealOf(const QString& bundle)
{
    const QString contents = bundle + "/Contents";
    QStringList files;
    QDirIterator it(contents, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString rel = QDir(contents).relativeFilePath(it.next());
        if (!rel.startsWith("_CodeSignature/"))
            files << rel;
    }
    files.sort();
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                     "<plist version=\"1.0\">\n<dict>\n\t<key>files2</key>\n\t<dict>\n";
    for (const QString& rel : files) {
        QFile f(contents + '/' + rel);
        if (!f.open(QIODevice::ReadOnly))
            return std::nullopt;
        QCryptographicHash hash(QCryptographicHash::Sha256);
        hash.addData(&f);
        xml += "\t\t<key>" + xmlEscaped(rel).toUtf8() + "</key>\n\t\t<dict>\n\t\t\t<key>hash2</key>\n\t\t\t<data>"
               + hash.result().toBase64() + "</data>\n\t\t</dict>\n";
    }
    xml += "\t</dict>\n</dict>\n</plist>\n";
    return xml;
}

int main(int argc, char** argv)
{
    const QStringList args = vintari::toolArguments(argc, argv);
    const QString bundle = args.value(args.size() - 1);
    const QString sealPath = bundle + "/Contents/_CodeSignature/CodeResources";
    if (!QDir(bundle + "/Contents").exists())
        return fail(bundle + ": not a bundle");

    if (args == QStringList{"--verify", bundle}) {
        const auto seal = sealOf(bundle);
        QFile stored(sealPath);
        if (!seal || !stored.open(QIODevice::ReadOnly) || stored.readAll() != *seal)
            return fail(bundle + ": the seal does not match the bundle's files");
        return 0;
    }
    if (args != QStringList{"--force", "--deep", "-s", "-", bundle})
        return fail("usage: codesign --force --deep -s - BUNDLE | codesign --verify BUNDLE");

    const auto seal = sealOf(bundle);
    if (!seal)
        return fail(bundle + ": a file cannot be read");
    QDir().mkpath(bundle + "/Contents/_CodeSignature");
    QSaveFile out(sealPath);
    if (!out.open(QIODevice::WriteOnly) || out.write(*seal) != seal->size() || !out.commit())
        return fail(sealPath + ": " + out.errorString());
    return 0;
}
