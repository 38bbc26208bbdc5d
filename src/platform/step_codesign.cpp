// codesign: a bundle's seal, Contents/_CodeSignature/CodeResources, listing every file with its
// SHA-256.
#include "platform/tool_step.h"

#include "platform/digest.h"
#include "platform/file_io.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vintari {
namespace {

namespace fs = std::filesystem;

// One pass over the input, so the ampersand that an escape brings in is not escaped again: R&D
// becomes R&amp;D. Quotes stay as they are because the result only goes between tags, not into an
// attribute.
std::string xmlEscaped(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return out;
}

// The files below Contents (links to files included, linked folders not entered), relative
// to it and sorted; the errno when the folder cannot be walked.
SysResult<std::vector<std::string>> sealedFiles(const std::string& contents)
{
    std::vector<std::string> files;
    std::error_code error;
    fs::recursive_directory_iterator it(contents, error), end;
    // An error from opening the folder or from a later step ends the loop and is reported below,
    // so a partial list is not returned as a full one.
    for (; !error && it != end; it.increment(error)) {
        std::error_code kind;
        // Follows links. An entry whose type cannot be read, such as a link to nothing, counts as
        // no file and is passed over without ending the walk.
        if (!it->is_regular_file(kind))
            continue;
        // The extra 1 drops the slash: with /A.app/Contents (15 characters),
        // /A.app/Contents/MacOS/applet gives MacOS/applet.
        std::string rel = it->path().string().substr(contents.size() + 1);
        // The seal cannot hold its own hash, since writing it would change the file just hashed.
        if (!rel.starts_with("_CodeSignature/"))
            files.push_back(std::move(rel));
    }
    if (error)
        return std::unexpected(error.value());
    // Folder order is unspecified, and --verify compares whole texts, so the same files must come
    // out in the same order.
    std::sort(files.begin(), files.end());
    return files;
}

// The seal's text for the bundle as it is now; the errno when a file cannot be read.
SysResult<std::string> sealOf(const std::string& bundle)
{
    const std::string contents = bundle + "/Contents";
    const auto files = sealedFiles(contents);
    if (!files)
        return std::unexpected(files.error());
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n<dict>\n\t<key>files2</key>\n\t<dict>\n";
    for (const std::string& rel : *files) {
        const auto bytes = readFile(contents + '/' + rel);
        if (!bytes)
            return std::unexpected(bytes.error());
        // The 32 hash bytes become 44 base64 characters.
        xml += "\t\t<key>" + xmlEscaped(rel) + "</key>\n\t\t<dict>\n\t\t\t<key>hash2</key>\n\t\t\t<data>"
               + base64(sha256(*bytes)) + "</data>\n\t\t</dict>\n";
    }
    xml += "\t</dict>\n</dict>\n</plist>\n";
    return xml;
}

} // namespace

// Takes exactly two argument lists, and both end with the bundle. The folder check comes before
// either is matched, so a wrong call on a path that is no bundle reports NotABundle, not BadCall.
ToolOutcome codesignStep(const std::vector<std::string>& args, const ToolPlace&)
{
    const std::string bundle = args.empty() ? std::string() : args.back();
    const std::string sealPath = bundle + "/Contents/_CodeSignature/CodeResources";
    std::error_code error;
    if (bundle.empty() || !fs::is_directory(bundle + "/Contents", error))
        return stepFailed(StepFault::NotABundle, bundle);

    // Builds the seal anew and compares it as text, so an added, removed, renamed or altered file
    // shows. A file that cannot be read, or a missing seal, gives the same SealBroken.
    if (args == std::vector<std::string>{"--verify", bundle}) {
        const auto seal = sealOf(bundle);
        const auto stored = readFile(sealPath);
        if (!seal || !stored || *stored != *seal)
            return stepFailed(StepFault::SealBroken, bundle);
        return {};
    }
    if (args != std::vector<std::string>{"--force", "--deep", "-s", "-", bundle})
        return stepFailed(StepFault::BadCall, "codesign");

    // Computed in full before anything is written: if a file cannot be read, a seal already there
    // stays untouched.
    const SysResult<std::string> seal = sealOf(bundle);
    if (!seal)
        return systemStepFailed(seal.error(), bundle);
    if (const SysResult<> made = makeFolders(bundle + "/Contents/_CodeSignature"); !made)
        return systemStepFailed(made.error(), bundle + "/Contents/_CodeSignature");
    if (const SysResult<> written = writeFileAtomically(sealPath, *seal); !written)
        return systemStepFailed(written.error(), sealPath);
    return {};
}

} // namespace vintari
