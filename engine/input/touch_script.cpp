/*
 * Turns script text into a list of commands in one pass. Each line loses its comment, is split
 * into words at spaces and tabs, and goes to ParseLine, which checks the word count and the values
 * for its command. An error at any depth is thrown as a DataException and becomes a false return
 * in ParseTouchScript, so the first bad line ends the parse.
 */
#include "engine/input/touch_script.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine::input {
namespace {

// The longest command has five words. The sixth slot lets a line with one word too many reach
// ParseLine, which answers with that command's own usage text.
constexpr int kMaxTokens = 6;

// from_chars stops at the first character it cannot use, so the end check is what rejects "12x".
// Leading blanks and a plus sign fail too.
template <typename T>
bool ParseNumber(std::string_view s, T& v) {
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

[[noreturn]] void Fail(const std::string& file, int line, std::string_view text, const std::string& what) {
    DataError e;
    e.file = file;
    e.line = line;
    e.message = what + " in \"" + std::string(text) + "\"";
    throw DataException(std::move(e));
}

TouchCommand ParseLine(const std::string& file, int line, std::string_view text, std::string_view* tokens,
                       int count) {
    TouchCommand c;
    c.line = line;
    const std::string_view word = tokens[0];
    const auto finger = [&](std::string_view s) {
        int id = -1;
        if (!ParseNumber(s, id) || id < 0 || id > 9) Fail(file, line, text, "expected a finger id 0..9");
        return id;
    };
    if (word == "down" || word == "move") {
        if (count != 5 || tokens[2] != "screen") Fail(file, line, text, "expected \"" + std::string(word) + " F screen X Y\"");
        c.kind = word == "down" ? TouchCommand::Kind::Down : TouchCommand::Kind::Move;
        c.fingerId = finger(tokens[1]);
        // from_chars accepts "inf" and "nan" for floats, hence the separate finite check.
        if (!ParseNumber(tokens[3], c.screenPosition.x) || !ParseNumber(tokens[4], c.screenPosition.y) ||
            !std::isfinite(c.screenPosition.x) || !std::isfinite(c.screenPosition.y)) {
            Fail(file, line, text, "expected two finite screen coordinates");
        }
    } else if (word == "up" || word == "cancel") {
        if (count != 2) Fail(file, line, text, "expected \"" + std::string(word) + " F\"");
        c.kind = word == "up" ? TouchCommand::Kind::Up : TouchCommand::Kind::Cancel;
        c.fingerId = finger(tokens[1]);
    } else if (word == "frames") {
        if (count != 2 || !ParseNumber(tokens[1], c.frames) || c.frames < 1) {
            Fail(file, line, text, "expected \"frames N\" with N >= 1");
        }
        c.kind = TouchCommand::Kind::Frames;
    } else {
        Fail(file, line, text, "unknown command (expected down, move, up, cancel or frames)");
    }
    return c;
}

}  // namespace

bool ParseTouchScript(const std::string& text, const std::string& fileName, std::vector<TouchCommand>& out,
                      DataError& error) {
    std::vector<TouchCommand> commands;
    try {
        const std::string_view all(text);
        int line = 0;
        // The test is <= so that an empty last line is still visited: "up 1\n" has size 5, and the
        // second pass starts at 5 and finds no words.
        for (size_t start = 0; start <= all.size();) {
            size_t end = all.find('\n', start);
            if (end == std::string_view::npos) end = all.size();
            ++line;
            std::string_view raw = all.substr(start, end - start);
            if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
            start = end + 1;
            // Without a '#', find gives npos and substr keeps the whole line. raw stays uncut
            // because error messages quote it.
            std::string_view body = raw.substr(0, raw.find('#'));
            std::string_view tokens[kMaxTokens];
            int count = 0;
            for (size_t i = 0; i < body.size();) {
                while (i < body.size() && (body[i] == ' ' || body[i] == '\t')) ++i;
                const size_t from = i;
                while (i < body.size() && body[i] != ' ' && body[i] != '\t') ++i;
                // Blanks at the end of a line leave an empty word here, which must not be counted.
                if (i == from) break;
                if (count == kMaxTokens) Fail(fileName, line, raw, "too many words");
                tokens[count++] = body.substr(from, i - from);
            }
            if (count > 0) commands.push_back(ParseLine(fileName, line, raw, tokens, count));
            if (end == all.size()) break;
        }
    } catch (const DataException& ex) {
        error = ex.error;
        return false;
    }
    // Reached when every line has parsed, so a failure leaves the caller's list as it was.
    out = std::move(commands);
    return true;
}

}  // namespace engine::input
