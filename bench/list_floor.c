/* The floor for tarnwick-cli --list: the same walk (subfolders first, then
 * the folder's *.wav files, each in name order ignoring case) and the same
 * probe (the RIFF chunks up to "data"), one tab-separated row per file, in
 * plain C with nothing else:
 *   bench_list_floor <folder/>
 */
#define _GNU_SOURCE
#include <dirent.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

/* Walks a folder tree and prints what each WAV file's header says, without reading the samples.
   For each folder the walk collects the entries into an array, sorts them, goes down into the
   subfolders and then probes the folder's own files. Paths are built by plain joining, so a folder
   string must already end in a slash, both on the command line and in the recursion. */
struct entry {
    char* name;
    int folder;
};

/* Names equal but for case fall back to byte order, so "A.wav" comes before "a.wav" and the result
   does not depend on how qsort places equals. */
static int by_name(const void* a, const void* b)
{
    const struct entry* x = a;
    const struct entry* y = b;
    const int order = strcasecmp(x->name, y->name);
    return order != 0 ? order : strcmp(x->name, y->name);
}

/* Starts from the highest byte: 44 AC 00 00 gives 0xAC44, which is 44100. */
static uint32_t le(const unsigned char* p, int bytes)
{
    uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}

/* A file that opens but is not RIFF/WAVE still gets a row, with zeros for its figures, because fmt
   and data start at zero. */
static void probe(const char* folder, const char* name)
{
    char path[8192];
    snprintf(path, sizeof path, "%s%s", folder, name);
    FILE* file = fopen(path, "rb");
    if (file == NULL)
        return;
    unsigned char head[12], chunk[8], fmt[16] = {0};
    uint32_t data = 0;
    if (fread(head, 1, 12, file) == 12 && memcmp(head, "RIFF", 4) == 0 && memcmp(head + 8, "WAVE", 4) == 0) {
        while (fread(chunk, 1, 8, file) == 8) {
            const uint32_t size = le(chunk + 4, 4);
            if (memcmp(chunk, "data", 4) == 0) {
                data = size;
                break;
            }
            if (memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                if (fread(fmt, 1, 16, file) != 16)
                    break;
                /* Skips what is left of a longer chunk and the pad byte after an odd size, so that
                   the next read starts on a chunk header; a size of 18 skips 2 bytes. */
                fseek(file, (long)(size - 16 + (size & 1)), SEEK_CUR);
            } else {
                fseek(file, (long)(size + (size & 1)), SEEK_CUR);
            }
        }
    }
    fclose(file);
    printf("%s\t%u\t%u\t%u\t%u\t%s\n", name, le(fmt + 4, 4), le(fmt + 14, 2), le(fmt + 2, 2), data, folder);
}

static void scan(const char* folder)
{
    DIR* dir = opendir(folder);
    if (dir == NULL)
        return;
    struct entry* entries = NULL;
    size_t count = 0, room = 0;
    for (struct dirent* d; (d = readdir(dir)) != NULL;) {
        if (strcmp(d->d_name, ".") == 0 || strcmp(d->d_name, "..") == 0)
            continue;
        int folder_entry = d->d_type == DT_DIR;
        /* The directory entry does not settle the type here; fstatat follows links, so a link to a
           folder counts as a folder. */
        if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
            struct stat status;
            folder_entry = fstatat(dirfd(dir), d->d_name, &status, 0) == 0 && S_ISDIR(status.st_mode);
        }
        if (count == room) {
            room = room ? 2 * room : 64;
            entries = realloc(entries, room * sizeof *entries);
        }
        entries[count].name = strdup(d->d_name);
        entries[count++].folder = folder_entry;
    }
    /* Closed before the recursion, so a deep tree does not hold one open directory per level. */
    closedir(dir);
    qsort(entries, count, sizeof *entries, by_name);
    char sub[8192];
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].folder && entries[i].name[0] != '.') {
            snprintf(sub, sizeof sub, "%s%s/", folder, entries[i].name);
            scan(sub);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const size_t length = strlen(entries[i].name);
        if (!entries[i].folder && length >= 4 && strcasecmp(entries[i].name + length - 4, ".wav") == 0)
            probe(folder, entries[i].name);
        free(entries[i].name);
    }
    free(entries);
}

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: %s <folder/>\n", argv[0]);
        return 2;
    }
    scan(argv[1]);
    return 0;
}
