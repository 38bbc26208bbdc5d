// The floor of an import: copy the icon and write a desktop entry, with the C library alone.
//   bench_import_floor DIR NAME ADDRESS ICON
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Copies the icon in 64 KiB blocks, then writes a desktop entry that points at the copy. A failed
// open or a short write ends the run with exit code 1, before the entry is written.
static int copy(const char* from, const char* to)
{
    const int in = open(from, O_RDONLY), out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0)
        return -1;
    char buffer[65536];
    ssize_t n;
    while ((n = read(in, buffer, sizeof buffer)) > 0)
        if (write(out, buffer, std::size_t(n)) != n)
            return -1;
    close(in);
    return close(out);
}

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    char icon[4096], entry[4096];
    std::snprintf(icon, sizeof icon, "%s/icons", argv[1]);
    // The result is ignored so that an existing directory does not stop a repeated run; DIR itself
    // must already exist, since mkdir creates one level.
    mkdir(icon, 0755);
    std::snprintf(entry, sizeof entry, "%s/applications", argv[1]);
    mkdir(entry, 0755);
    std::snprintf(icon, sizeof icon, "%s/icons/site.png", argv[1]);
    if (copy(argv[4], icon) != 0)
        return 1;
    std::snprintf(entry, sizeof entry, "%s/applications/site.desktop", argv[1]);
    FILE* file = std::fopen(entry, "w");
    if (!file)
        return 1;
    std::fprintf(file, "[Desktop Entry]\nType=Application\nName=%s\nExec=xdg-open %s\nIcon=%s\nTerminal=false\n", argv[2],
                 argv[3], icon);
    // Closing flushes the buffered text, so a write error that appears only here still gives exit
    // code 1.
    return std::fclose(file) != 0;
}
