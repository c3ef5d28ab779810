// The file is saveOnExit, detailLevel and language as little-endian 32-bit
// integers, followed by the 92-byte binding block: 104 bytes, no header.
#include "store/settings.h"

#include <cstdio>

#include "app/language.h"
#include "app/shell.h"
#include "controls/bindings.h"
#include "store/atomic_file.h"
#include "store/fields.h"
#include "store/file_access.h"

bool keepSettingsFile = false;

namespace {

static_assert(3 * 4 + BINDING_BLOCK_SIZE == SETTINGS_FILE_SIZE);

void write_settings(std::FILE* out)
{
    put_i32le(out, saveOnExit);
    put_i32le(out, detailLevel);
    put_i32le(out, language);
    write_binding_block(out);
}

// The three options, each only when the file holds all four of its bytes: a
// file cut inside a field leaves that field and the ones after it at the
// values they had. Returns false when the file ended early.
bool read_options(std::FILE* in)
{
    if (!read_i32le(in, &saveOnExit) || !read_i32le(in, &detailLevel) || !read_i32le(in, &language)) return false;
    return true;
}

}  // namespace

void load_settings()
{
    remove_save_leftovers(SETTINGS_FILE);
    std::FILE* file = nullptr;
    const FileOpen opened = open_for_reading(SETTINGS_FILE, &file);
    // Settings that are there but cannot be read stay as they are; this run
    // uses the start values and never writes over them.
    keepSettingsFile = opened == FileOpen::Unreadable;
    if (opened != FileOpen::Opened) return;
    const bool whole = read_options(file);
    // Any saveOnExit and detailLevel are taken as stored; only the language
    // must name a row of the language table.
    if (language < 0 || language >= LANGUAGE_COUNT) language = 0;
    // The block is checked as a whole and taken only when it passes.
    if (whole) read_binding_block(file);
    std::fclose(file);
}

void save_settings()
{
    if (keepSettingsFile) return;
    write_file_atomically(SETTINGS_FILE, write_settings);
}
