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

// Removes a file that may be gone already.
ToolOutcome removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return systemStepFailed(errno, path);
    return {};
}

// Removes the entries (with their icons and program links) recorded for `bundle`. The entry
// goes first: once it is gone the link is no longer found, whatever else stays behind.
ToolOutcome unregister(const Places& places, const std::string& bundle)
{
    for (const std::string& id : candidateIds(places, bundle)) {
        // A noted id comes from a file of ours, but it still names nothing outside its folder.
        if (!isDesktopFileId(id))
            continue;
        const std::string file = places.applicationsDir() + '/' + id + ".desktop";
        const std::string text = readOrEmpty(file);
        if (text.empty() || desktopEntryValue(text, bundleKey) != bundle)
            continue;
        for (const std::string& path : {file, places.entryIconsDir() + '/' + id + ".png"})
            if (ToolOutcome removed = removeFile(path); !removed.ok())
                return removed;
        // Older entries ran a link named after the identifier; newer ones a folder per entry.
        const std::string launch = places.stateDir() + "/launch/" + id;
        struct stat st {};
        if (::lstat(launch.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            std::error_code error;
            if (std::filesystem::remove_all(launch, error); error)
                return systemStepFailed(error.value(), launch);
        } else if (ToolOutcome removed = removeFile(launch); !removed.ok()) {
            return removed;
        }
    }
    return removeFile(indexFile(places, bundle));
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
    const std::string id = info ? entryId(*info) : std::string();
    if (id.empty())
        return stepFailed(StepFault::NotABundle, bundle);
    std::string name = info->string("CFBundleDisplayName").value_or(info->string("CFBundleName").value_or(std::string()));
    if (trimmedSpace(name).empty())
        name = completeBaseName(bundle);

    if (ToolOutcome removed = unregister(places, bundle); !removed.ok())
        return removed;
    const std::string program = launchProgram(places.dataHome, id);
    for (const std::string& folder : {places.applicationsDir(), places.entryIconsDir(), parentFolder(program)})
        if (const SysResult<> made = makeFolders(folder); !made)
            return systemStepFailed(made.error(), folder);
    if (ToolOutcome removed = removeFile(program); !removed.ok())
        return removed;
    if (::symlink((contents + "/MacOS/applet").c_str(), program.c_str()) != 0)
        return systemStepFailed(errno, program);

    std::string icon = places.entryIconsDir() + '/' + id + ".png";
    const std::string png = iconPng(contents, *info);
    // The entry's icon and the bundle's note are made again from the bundle by any -f: a crash
    // may lose them, so they are not synced.
    // Without one the entry still opens its site, under the desktop's icon for programs.
    if (png.empty() || !writeFileAtomically(icon, png, 0644, false).has_value())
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
    if (const SysResult<> written = writeFileAtomically(path, desktopEntryText(entry)); !written)
        return systemStepFailed(written.error(), path);
    if (const SysResult<> made = makeFolders(places.stateDir() + "/bundles"); !made)
        return systemStepFailed(made.error(), places.stateDir() + "/bundles");
    if (const SysResult<> noted = writeFileAtomically(indexFile(places, bundle), id, 0644, false); !noted)
        return systemStepFailed(noted.error(), indexFile(places, bundle));
    return {};
}

} // namespace

ToolOutcome lsregisterStep(const std::vector<std::string>& args, const ToolPlace& place)
{
    if (args.size() != 2 || (args[0] != "-f" && args[0] != "-u"))
        return stepFailed(StepFault::BadCall, "lsregister");
    const Places places{place.dataHome};
    const std::string bundle = absoluteCleanPath(args[1]);
    if (args[0] == "-u")
        return unregister(places, bundle);
    return registerBundle(places, bundle);
}

} // namespace vintari
