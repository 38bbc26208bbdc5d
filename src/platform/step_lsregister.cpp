// lsregister: a launcher bundle registered as a desktop entry, or its entries removed.
//
// The entry's Exec points at a symbolic link "_" in a folder named after the bundle
// identifier: desktop search indexes the program's base name above the keywords, so it must
// hold nothing a user might type, and some launchers drop entries whose program path
// contains "%". Its icon is a PNG kept outside the bundle, which
// is sealed before it is registered.
#include "platform/tool_step.h"

#include "platform/applet_script.h"
#include "platform/desktop_entry.h"
#include "platform/digest.h"
#include "platform/file_io.h"
#include "platform/file_stem.h"
#include "platform/icns.h"
#include "platform/plist_dict.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace vintari {
namespace {

ToolOutcome fail(const std::string& message) { return toolFailed("lsregister", message); }

// The places of one data home.
struct Places {
    std::string dataHome;
    std::string applicationsDir() const { return dataHome + "/applications"; }
    std::string stateDir() const { return dataHome + "/vintari"; }
    std::string entryIconsDir() const { return stateDir() + "/entry-icons"; }
};

std::string readOrEmpty(const std::string& path) { return readFile(path).value_or(std::string()); }

// Where the entry registered for a bundle path is noted, so that unregistering touches that one
// entry and never reads all the others.
std::string indexFile(const Places& places, const std::string& bundle) { return places.stateDir() + "/bundles/" + hexDigits(sha1(bundle)); }

// The entry's file id: the one its window's browser gives the window, else the bundle
// identifier's. Ids come from a library the user may edit: an unusual one still gets a plain
// file name. Empty for a bundle without an identifier.
std::string entryId(const PlistDict& info)
{
    if (std::string wanted = info.string(desktopIdKey).value_or(std::string()); isDesktopFileId(wanted))
        return wanted;
    const std::string identifier = info.string("CFBundleIdentifier").value_or(std::string());
    return identifier.empty() ? std::string() : fileStem(identifier);
}

// The entry ids that may belong to `bundle`: the one noted when it was registered, and the one
// its Info.plist names (entries made before the note existed).
std::vector<std::string> candidateIds(const Places& places, const std::string& bundle)
{
    std::vector<std::string> ids;
    if (const std::string noted(trimmedSpace(readOrEmpty(indexFile(places, bundle)))); !noted.empty())
        ids.push_back(noted);
    if (const auto info = PlistDict::parse(readOrEmpty(bundle + "/Contents/Info.plist")))
        if (std::string id = entryId(*info); !id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(std::move(id));
    return ids;
}

// Removes the entries (with their icons and program links) recorded for `bundle`.
void unregister(const Places& places, const std::string& bundle)
{
    for (const std::string& id : candidateIds(places, bundle)) {
        // A noted id comes from a file of ours, but it still names nothing outside its folder.
        if (!isDesktopFileId(id))
            continue;
        const std::string file = places.applicationsDir() + '/' + id + ".desktop";
        const std::string text = readOrEmpty(file);
        if (text.empty() || desktopEntryValue(text, bundleKey) != bundle)
            continue;
        ::unlink(file.c_str());
        ::unlink((places.entryIconsDir() + '/' + id + ".png").c_str());
        // Older entries ran a link named after the identifier; newer ones a folder per entry.
        const std::string launch = places.stateDir() + "/launch/" + id;
        struct stat st {};
        if (::lstat(launch.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::error_code ignored;
            std::filesystem::remove_all(launch, ignored);
        } else {
            ::unlink(launch.c_str());
        }
    }
    ::unlink(indexFile(places, bundle).c_str());
}

// The largest PNG element of the bundle's icon file.
std::string iconPng(const std::string& contents, const PlistDict& info)
{
    std::string iconFile = info.string("CFBundleIconFile").value_or("applet");
    if (iconFile.find('/') != std::string::npos)
        return {};
    if (!iconFile.ends_with(".icns"))
        iconFile += ".icns";
    const auto elements = readIcns(readOrEmpty(contents + "/Resources/" + iconFile));
    std::string best;
    int bestSize = 0;
    for (const IcnsElement& e : elements.value_or(std::vector<IcnsElement>())) {
        const auto size = pngSize(e.data);
        if (size && size->width > bestSize) {
            best = e.data;
            bestSize = size->width;
        }
    }
    return best;
}

ToolOutcome registerBundle(const Places& places, const std::string& bundle)
{
    const std::string contents = bundle + "/Contents";
    auto info = PlistDict::parse(readOrEmpty(contents + "/Info.plist"));
    if (!info)
        return fail(bundle + ": Info.plist is missing or unreadable");
    const std::string id = entryId(*info);
    if (id.empty())
        return fail(bundle + ": the bundle has no identifier");
    std::string name = info->string("CFBundleDisplayName").value_or(info->string("CFBundleName").value_or(std::string()));
    if (trimmedSpace(name).empty())
        name = completeBaseName(bundle);

    unregister(places, bundle);
    if (!makeFolders(places.applicationsDir()) || !makeFolders(places.entryIconsDir()))
        return fail(places.applicationsDir() + ": " + std::strerror(errno));

    const std::string program = launchProgram(places.dataHome, id);
    if (!makeFolders(parentFolder(program)))
        return fail(parentFolder(program) + ": " + std::strerror(errno));
    ::unlink(program.c_str());
    if (::symlink((contents + "/MacOS/applet").c_str(), program.c_str()) != 0)
        return fail(program + ": cannot create the program link: " + std::strerror(errno));

    std::string icon = places.entryIconsDir() + '/' + id + ".png";
    const std::string png = iconPng(contents, *info);
    // The entry's icon and the bundle's note are made again from the bundle by any -f: a crash
    // may lose them, so they are not synced.
    if (png.empty() || !writeFileAtomically(icon, png, 0644, false))
        icon = "application-x-executable";

    // The search names first, then the words only desktop search needs.
    std::vector<std::string> keywords = info->stringList("CFBundleAlternateNames").value_or(std::vector<std::string>());
    for (std::string& extra : info->stringList("XVintariDesktopKeywords").value_or(std::vector<std::string>()))
        keywords.push_back(std::move(extra));
    const std::string address = parseOpenLocationScript(
        trimmedSpace(readOrEmpty(contents + "/Resources/Scripts/main.scpt"))).value_or(std::string());
    const DesktopEntry entry{name, keywords, program, icon, bundle, address,
                             info->string("XVintariStartupWMClass").value_or(std::string())};
    const std::string path = places.applicationsDir() + '/' + id + ".desktop";
    if (!writeFileAtomically(path, desktopEntryText(entry)))
        return fail(path + ": cannot write the desktop entry: " + std::strerror(errno));
    if (!makeFolders(places.stateDir() + "/bundles") || !writeFileAtomically(indexFile(places, bundle), id, 0644, false))
        return fail(indexFile(places, bundle) + ": cannot note the desktop entry: " + std::strerror(errno));
    return {};
}

} // namespace

ToolOutcome lsregisterStep(const std::vector<std::string>& args, const ToolPlace& place)
{
    if (args.size() != 2 || (args[0] != "-f" && args[0] != "-u"))
        return fail("usage: lsregister -f BUNDLE | lsregister -u BUNDLE");
    const Places places{place.dataHome};
    const std::string bundle = absoluteCleanPath(args[1]);
    if (args[0] == "-u") {
        unregister(places, bundle);
        return {};
    }
    return registerBundle(places, bundle);
}

} // namespace vintari
