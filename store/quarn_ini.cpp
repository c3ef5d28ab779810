#include "store/quarn_ini.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell.h"
#include "store/atomic_file.h"
#include "store/file_access.h"

bool keepQuarnIni = false;

namespace {

// A choice is one of two words, for 1 and for 0, or a whole number from 0
// to 100. A switch is two words too, but anything other than its word for 1
// turns it off: what it adds to the look is asked for plainly or not shown.
enum class Kind { Words, Switch, Percent };

struct Choice {
    const char* key;
    LONG* value;
    Kind kind;
    const char* one;   // the word for 1
    const char* zero;  // the word for 0
};

const Choice choices[] = {
    // key          choice          kind            1         0
    {"sound",       &soundOn,       Kind::Words,    "on",     "off"},
    {"fullscreen",  &fullScreenOn,  Kind::Words,    "on",     "off"},
    {"rumble",      &rumbleOn,      Kind::Words,    "on",     "off"},
    {"field",       &squareField,   Kind::Words,    "square", "stretch"},
    {"volume",      &soundVolume,   Kind::Percent,  nullptr,  nullptr},
    {"glow",        &glowOn,        Kind::Switch,   "on",     "off"},
    {"score",       &showScore,     Kind::Switch,   "on",     "off"},
};

// The file's lines as the load found them, without their line ends.
std::vector<std::string> lines;

bool is_blank(char c)
{
    // The carriage return counts as blank, so "sound = on\r" still gives the value "on".
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && is_blank(text[first])) ++first;
    while (last > first && is_blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The choice a line sets, with its value in `*value`; nullptr for any other line.
const Choice* choice_of(const std::string& line, std::string* value)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return nullptr;
    // The whole key must match, so "# sound=on" is no choice and is kept as it stands.
    const std::string key = trimmed(line.substr(0, equals));
    for (const Choice& choice : choices) {
        if (key != choice.key) continue;
        *value = trimmed(line.substr(equals + 1));
        return &choice;
    }
    return nullptr;
}

// 0..100 written in decimal digits and nothing else; -1 for anything else.
LONG percent_of(const std::string& value)
{
    if (value.empty() || value.size() > 3) return -1;
    LONG number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return -1;
        number = number * 10 + (c - '0');
    }
    return number <= 100 ? number : -1;
}

void apply_line(const std::string& line)
{
    std::string value;
    const Choice* choice = choice_of(line, &value);
    if (choice == nullptr) return;
    if (choice->kind == Kind::Percent) {
        // A volume that cannot be read means the full volume.
        const LONG percent = percent_of(value);
        *choice->value = percent >= 0 ? percent : 100;
        return;
    }
    if (choice->kind == Kind::Switch) {
        *choice->value = value == choice->one ? 1 : 0;
        return;
    }
    if (value == choice->one) *choice->value = 1;
    if (value == choice->zero) *choice->value = 0;
}

std::string line_of(const Choice& choice)
{
    if (choice.kind == Kind::Percent) return std::string(choice.key) + "=" + std::to_string(*choice.value);
    return std::string(choice.key) + "=" + (*choice.value ? choice.one : choice.zero);
}

// A line of the next save, without its line end; `ours` for the first line
// of each choice and for the choices the file had no line for.
struct SavedLine {
    std::string text;
    bool ours;
};

// The remembered lines with the choices set as they are now, then the
// choices that had no line, at the end.
std::vector<SavedLine> lines_to_save()
{
    std::vector<SavedLine> saved;
    bool written[std::size(choices)] = {};
    for (const std::string& line : lines) {
        std::string value;
        const Choice* choice = choice_of(line, &value);
        if (choice == nullptr) {
            saved.push_back({line, false});
            continue;
        }
        bool& first = written[choice - choices];
        saved.push_back({line_of(*choice), !first});
        first = true;
    }
    for (std::size_t i = 0; i < std::size(choices); ++i)
        if (!written[i]) saved.push_back({line_of(choices[i]), true});
    return saved;
}

// Writes the lines, each with a line end, but never more than the next load
// reads: the game's own lines always, the others, in order, while they fit
// beside them. A file at the limit, whose lines gain an end or whose choices
// lengthen or are added, would otherwise be refused at the next start.
void write_lines(std::FILE* out)
{
    const std::vector<SavedLine> saved = lines_to_save();
    std::size_t stillOurs = 0;  // bytes of our own lines not yet written
    for (const SavedLine& line : saved)
        if (line.ours) stillOurs += line.text.size() + 1;
    std::size_t size = 0;
    bool fitting = true;
    for (const SavedLine& line : saved) {
        const std::size_t bytes = line.text.size() + 1;
        if (line.ours) {
            stillOurs -= bytes;
        } else {
            fitting = fitting && size + bytes + stillOurs <= QUARN_INI_MAX_SIZE;
            if (!fitting) continue;
        }
        std::fwrite(line.text.data(), 1, line.text.size(), out);
        std::fputc('\n', out);
        size += bytes;
    }
}

}  // namespace

void load_quarn_ini()
{
    lines.clear();
    remove_save_leftovers(QUARN_INI_FILE);
    std::vector<unsigned char> bytes;
    const FileOpen read = read_whole_file(QUARN_INI_FILE, QUARN_INI_MAX_SIZE, &bytes);
    // A missing file leaves this false, so a save may create it; one over the size limit is kept.
    keepQuarnIni = read == FileOpen::Unreadable;
    if (read != FileOpen::Opened) return;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line without a line end still counts.
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    for (const std::string& line : lines) apply_line(line);
}

void save_quarn_ini()
{
    if (keepQuarnIni) return;
    write_file_atomically(QUARN_INI_FILE, write_lines);
}

void forget_quarn_ini()
{
    // The choices themselves keep their values.
    lines.clear();
    keepQuarnIni = false;
}
