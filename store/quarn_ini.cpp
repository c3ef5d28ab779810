#include "store/quarn_ini.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/shell.h"
#include "store/atomic_file.h"
#include "store/file_access.h"

bool keepQuarnIni = false;

namespace {

// A choice is on or off, or a whole number from 0 to 100.
enum class Kind { OnOff, Percent };

struct Choice {
    const char* key;
    LONG* value;
    Kind kind;
    LONG damaged;  // what a value that cannot be read means
};

const Choice choices[] = {
    // key         value          kind           damaged
    {"sound",      &soundOn,      Kind::OnOff,   1},
    {"fullscreen", &fullScreenOn, Kind::OnOff,   0},
    {"rumble",     &rumbleOn,     Kind::OnOff,   1},
    {"volume",     &soundVolume,  Kind::Percent, 100},
};

// The file's lines as the load found them, without their line ends.
std::vector<std::string> lines;

bool is_blank(char c)
{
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
        const LONG percent = percent_of(value);
        *choice->value = percent >= 0 ? percent : choice->damaged;
        return;
    }
    if (value == "on") *choice->value = 1;
    if (value == "off") *choice->value = 0;
}

std::string line_of(const Choice& choice)
{
    if (choice.kind == Kind::Percent) return std::string(choice.key) + "=" + std::to_string(*choice.value);
    return std::string(choice.key) + (*choice.value ? "=on" : "=off");
}

void write_lines(std::FILE* out)
{
    bool written[std::size(choices)] = {};
    for (const std::string& line : lines) {
        std::string value;
        const Choice* choice = choice_of(line, &value);
        const std::string text = choice ? line_of(*choice) : line;
        if (choice) written[choice - choices] = true;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
    }
    for (std::size_t i = 0; i < std::size(choices); ++i) {
        if (written[i]) continue;
        const std::string text = line_of(choices[i]);
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
    }
}

}  // namespace

void load_quarn_ini()
{
    lines.clear();
    remove_save_leftovers(QUARN_INI_FILE);
    std::vector<unsigned char> bytes;
    const FileOpen read = read_whole_file(QUARN_INI_FILE, QUARN_INI_MAX_SIZE, &bytes);
    keepQuarnIni = read == FileOpen::Unreadable;
    if (read != FileOpen::Opened) return;
    const std::string text(bytes.begin(), bytes.end());
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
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
    lines.clear();
    keepQuarnIni = false;
}
