/*
 * Turns script text into a list of typed commands, or into one error with its file, line, column
 * and field. LoadScript checks and reads the file, then ParseScript goes line by line: SplitWords
 * cuts a line into words, a LineReader hands them out from left to right, and ParseLine picks the
 * command and takes its arguments. A fault inside a line is thrown by Fail as a LineError and
 * caught in ParseScript, so callers get a returned error. Nothing is run here, and the caller's
 * Script is written only when the whole text has parsed.
 */
#include "apps/script.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace playset {

// These are the same spellings ParseOp accepts, so an error message quotes the operator as the
// script wrote it.
const char* CompareOpText(CompareOp op) {
    switch (op) {
        case CompareOp::Equal: return "==";
        case CompareOp::NotEqual: return "!=";
        case CompareOp::Less: return "<";
        case CompareOp::LessEqual: return "<=";
        case CompareOp::Greater: return ">";
        case CompareOp::GreaterEqual: return ">=";
        case CompareOp::Near: return "~=";
    }
    return "?";
}

// Runtime::LoadSet puts the name into the path "sets/NAME.yaml", so dots and slashes are refused
// to keep it a single file name in that folder. "town-2" passes, "../town" fails at its first
// character. The length must be 1 to 64.
bool IsValidSetName(std::string_view name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

namespace {

// The text has its quotes and escapes already removed, so `quoted` is the only trace of them. It
// matters later: a quoted "screen", "+" or "within" is plain text and not a keyword, and a quoted
// number stays a string.
struct Word {
    std::string text;
    int column = 0;      // 1-based
    bool quoted = false;
};

using Kind = ScriptCommand::Kind;

// Thrown inside one line's parse; turned into the DataError at the boundary.
struct LineError {
    int column;
    std::string field;
    std::string message;
};

// Marked noreturn, so callers can use it as a guard and carry on as if the checked condition held.
[[noreturn]] void Fail(int column, std::string field, std::string message) {
    throw LineError{column, std::move(field), std::move(message)};
}

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// Right after these commands, "#Name" is an object's stable name, not a comment.
bool TakesObjectNext(const std::vector<Word>& words) {
    // True only while the second word is about to start. In `press #Door` the '#' opens a name; in
    // `tap #Door` it starts a comment. A quoted first word does not count as one of these
    // commands.
    if (words.size() != 1 || words[0].quoted) return false;
    const std::string& c = words[0].text;
    return c == "press" || c == "expect" || c == "wait-until";
}

std::vector<Word> SplitWords(std::string_view line) {
    std::vector<Word> words;
    size_t i = 0;
    while (i < line.size()) {
        // '\r' counts as a blank, so files with Windows line ends parse the same way.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        // A comment runs to the end of the line.
        if (line[i] == '#' && !(TakesObjectNext(words) && i + 1 < line.size() && IsNameChar(line[i + 1]))) break;
        // The comment test runs only where a word begins, so a '#' further in, as in @#Door, stays
        // part of the word.
        Word w;
        w.column = static_cast<int>(i) + 1;
        bool inQuotes = false;
        // A blank ends the word only outside quotes, and quotes may open or close in the middle of
        // one: a"b c"d becomes the single word ab cd.
        while (i < line.size() && (inQuotes || (line[i] != ' ' && line[i] != '\t' && line[i] != '\r'))) {
            const char c = line[i++];
            if (c == '"') {
                inQuotes = !inQuotes;
                w.quoted = true;
            } else if (c == '\\' && inQuotes && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                w.text += line[i++];
            } else {
                w.text += c;
            }
        }
        // Reported at the column where the word starts, since the missing end has no place of its
        // own.
        if (inQuotes) Fail(w.column, "", "unterminated quote");
        // A bare "" still gives a word, empty and marked as quoted, so an empty string can be
        // passed as an argument.
        words.push_back(std::move(w));
    }
    return words;
}

bool ReadDouble(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = s.data() + s.size();
    // std::from_chars does not accept a leading plus, so it is stepped over: "+3" reads as 3.
    if (*b == '+') ++b;
    const auto [ptr, ec] = std::from_chars(b, e, out);
    // The whole text has to be used up, so "3.5s" fails. The finite test is needed because
    // from_chars also reads "inf" and "nan".
    return ec == std::errc() && ptr == e && std::isfinite(out);
}

// Takes an optional minus and digits only. "12.0" stops at the dot, "+5" fails at once, and a
// number too large for int64_t is refused rather than cut down.
bool ReadInt(const std::string& s, int64_t& out) {
    if (s.empty()) return false;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && ptr == s.data() + s.size();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// "/Root/Child" or "#Name" (optionally "#Name/Child").
bool IsObjectRef(const std::string& s) { return s.size() >= 2 && (s[0] == '/' || (s[0] == '#' && s[1] != '/')); }

// One line's words, read left to right.
class LineReader {
public:
    explicit LineReader(std::vector<Word> words) : words_(std::move(words)) {}
    // Needs at least one word; ParseScript makes no reader for a blank or comment line.
    const std::string& command() const { return words_[0].text; }
    int commandColumn() const { return words_[0].column; }
    bool AtEnd() const { return next_ >= words_.size(); }
    const Word* Peek() const { return AtEnd() ? nullptr : &words_[next_]; }
    // Where a missing argument should have been, just past the last word. For the line `scene`
    // that is 1 + 5 = column 6.
    int EndColumn() const {
        const Word& last = words_.back();
        return last.column + static_cast<int>(last.text.size());
    }

    // The reference stays good while the reader lives, since words_ is not changed after
    // construction. Every taken word moves next_ on by one, so arguments must be taken in the
    // order they are written.
    const Word& Take(const std::string& field, const std::string& what) {
        if (AtEnd()) Fail(EndColumn(), field, "missing " + what);
        return words_[next_++];
    }
    // Both bounds are allowed values. The default maximum of 1e9 pairs with the -1e9 that Position
    // passes, and the error points at the word itself.
    double Number(const std::string& field, const std::string& what, double min, double max = 1e9) {
        const Word& w = Take(field, what);
        double d = 0;
        if (!ReadDouble(w.text, d) || d < min || d > max) Fail(w.column, field, "expected " + what + ", got " + Quoted(w.text));
        return d;
    }
    int64_t Integer(const std::string& field, const std::string& what, int64_t min, int64_t max) {
        const Word& w = Take(field, what);
        int64_t v = 0;
        if (!ReadInt(w.text, v) || v < min || v > max) Fail(w.column, field, "expected " + what + ", got " + Quoted(w.text));
        return v;
    }
    int Finger(const std::string& cmd) {
        return static_cast<int>(Integer(cmd + " F", "a finger number (0 to 9)", 0, 9));
    }
    std::string Path(const std::string& field) {
        const Word& w = Take(field, "an object path (/Root/Child or #Name)");
        if (!IsObjectRef(w.text)) Fail(w.column, field, "expected an object path (/Root/Child or #Name), got " + Quoted(w.text));
        return w.text;
    }
    // The first word decides the form. `screen 10 20` gives pixels, `@/Shop/Door + 1 0.5` gives
    // the path /Shop/Door with an offset of 1 and 0.5, and anything else must be two world
    // numbers.
    ScriptPosition Position(const std::string& field) {
        ScriptPosition p;
        const Word& first = Take(field, "a position (X Y, screen X Y or @PATH)");
        if (first.text == "screen" && !first.quoted) {
            p.kind = ScriptPosition::Kind::Screen;
            p.xy.x = static_cast<float>(Number(field, "a screen x in pixels", -1e9));
            p.xy.y = static_cast<float>(Number(field, "a screen y in pixels", -1e9));
        } else if (!first.text.empty() && first.text[0] == '@') {
            p.kind = ScriptPosition::Kind::Object;
            p.path = first.text.substr(1);
            if (!IsObjectRef(p.path))
                Fail(first.column, field, "expected @ and an object path (@/Root/Child or @#Name), got " + Quoted(first.text));
            // The offset is optional, so the next word is only looked at. The plus has to stand
            // alone: "+1" is not taken as an offset and is left for the next argument.
            if (const Word* plus = Peek(); plus && plus->text == "+" && !plus->quoted) {
                ++next_;
                p.xy.x = static_cast<float>(Number(field, "an x offset in world units", -1e9));
                p.xy.y = static_cast<float>(Number(field, "a y offset in world units", -1e9));
            }
        } else {
            // The word just taken is already the x, so it is put back and read again by Number,
            // which checks its range. Take has moved next_ on by then, so it cannot fall below 1.
            --next_;
            p.kind = ScriptPosition::Kind::World;
            p.xy.x = static_cast<float>(Number(field, "a position (X Y, screen X Y or @PATH)", -1e9));
            p.xy.y = static_cast<float>(Number(field, "a world y", -1e9));
        }
        return p;
    }
    // The remaining words as one text (single spaces between them).
    std::string Rest(const std::string& field, const std::string& what) {
        if (AtEnd()) Fail(EndColumn(), field, "missing " + what);
        std::string s;
        // Runs of blanks between words shrink to one space. A text that needs its exact spacing
        // has to be quoted.
        while (!AtEnd()) {
            if (!s.empty()) s += ' ';
            s += words_[next_++].text;
        }
        return s;
    }
    std::vector<Word> RestWords() {
        // The words are copied whole so that their quoted marks survive, which the reading of the
        // value depends on. The reader is left at its end, so End() finds nothing over.
        std::vector<Word> r(words_.begin() + static_cast<long>(next_), words_.end());
        next_ = words_.size();
        return r;
    }
    void End() {
        if (!AtEnd()) Fail(words_[next_].column, command(), "too many arguments: " + Quoted(words_[next_].text) + " was not expected");
    }

private:
    std::vector<Word> words_;
    // Word 0 is the command, so arguments begin at 1.
    size_t next_ = 1;
};

bool ParseOp(const std::string& s, CompareOp& op) {
    // Compared as whole words, so the order of the table does not matter: "<" cannot match "<=".
    static const std::pair<const char*, CompareOp> kOps[] = {
        {"==", CompareOp::Equal},        {"!=", CompareOp::NotEqual}, {"<", CompareOp::Less},
        {"<=", CompareOp::LessEqual},    {">", CompareOp::Greater},   {">=", CompareOp::GreaterEqual},
        {"~=", CompareOp::Near},
    };
    for (const auto& [text, o] : kOps)
        if (s == text) {
            op = o;
            return true;
        }
    return false;
}

// An expected value: a quoted string, a JSON value ([1, 2], true, null, 3.5), numbers
// separated by spaces (a vector), or bare words (a string).
JsonValue ParseExpectedValue(const std::vector<Word>& words, int column) {
    // Quoting forces text: "5" in quotes is a string, while a bare 5 is a number.
    if (words.size() == 1 && words[0].quoted) return JsonValue::MakeString(words[0].text);
    // Splitting breaks `[1, 2]` into two words, so they are joined again before being read.
    // ParseComparison has made sure that there is at least one word.
    std::string joined;
    for (const Word& w : words) {
        if (!joined.empty()) joined += ' ';
        joined += w.text;
    }
    if (joined[0] == '[' || joined[0] == '{') {
        std::string error;
        // An opening bracket or brace commits to JSON. If it does not parse, the line fails
        // instead of the value falling back to text.
        if (auto v = JsonValue::Parse(joined, &error)) return *v;
        Fail(column, "expect VALUE", "expected a JSON value, got " + Quoted(joined) + " (" + error + ")");
    }
    if (words.size() == 1) {
        if (auto v = JsonValue::Parse(joined); v && v->kind() != JsonValue::Kind::String) return *v;
        // Takes in numbers that JSON's grammar lacks, such as +5 or .5, before the word is settled
        // as a string.
        double d = 0;
        if (ReadDouble(joined, d)) return JsonValue::MakeNumber(d);
        return JsonValue::MakeString(joined);
    }
    std::vector<JsonValue> numbers;
    for (const Word& w : words) {
        double d = 0;
        // One word that is quoted or not a number turns the whole value into text. `1 2.5 -3` is a
        // vector of three, `1 2 left` is the string "1 2 left".
        if (w.quoted || !ReadDouble(w.text, d)) return JsonValue::MakeString(joined);
        numbers.push_back(JsonValue::MakeNumber(d));
    }
    return JsonValue::MakeArray(std::move(numbers));
}

// OP VALUE, for expect, wait-until and expect-event; `valueWords` are the value's words.
void ParseComparison(LineReader& r, ScriptCommand& c, const std::string& cmd, std::vector<Word> valueWords,
                     int valueColumn) {
    // Catches a line that ends after its operator. c.op must already be set, since the checks
    // below depend on it.
    if (valueWords.empty()) Fail(valueColumn, cmd + " VALUE", "missing the expected value");
    c.value = ParseExpectedValue(valueWords, valueColumn);
    // The value's normalized text, which the messages below quote.
    c.valueText = c.value.ToText();
    const bool numeric = c.value.kind() == JsonValue::Kind::Number;
    // Equality works on any kind of value, '~=' needs a number or a vector, and the four ordering
    // operators need a single number. Checking here makes `< [1, 2]` an error with a column before
    // any command runs.
    if (c.op == CompareOp::Near && !numeric && !c.value.IsNumberArray())
        Fail(valueColumn, cmd + " VALUE", "'~=' compares numbers and vectors, got " + c.valueText);
    if (c.op != CompareOp::Near && c.op != CompareOp::Equal && c.op != CompareOp::NotEqual && !numeric)
        Fail(valueColumn, cmd + " VALUE", std::string("'") + CompareOpText(c.op) + "' compares numbers, got " + c.valueText);
    (void)r;
}

void ParseOpWord(LineReader& r, ScriptCommand& c, const std::string& cmd) {
    const Word& op = r.Take(cmd + " OP", "an operator (== != < <= > >= ~=)");
    if (!ParseOp(op.text, c.op)) Fail(op.column, cmd + " OP", "expected an operator (== != < <= > >= ~=), got " + Quoted(op.text));
}

// TARGET: /Path.field, #Name.field or $field.
void ParseTarget(LineReader& r, ScriptCommand& c, const std::string& cmd) {
    const Word& target = r.Take(cmd + " TARGET", "a target such as /Root/Child.position");
    const std::string& t = target.text;
    const bool world = t.size() >= 2 && t[0] == '$';
    // The dot is looked for only after the last slash, so one in a parent's name does not count.
    // "/Lamp.v2/Bulb" is refused and "/Lamp.v2/Bulb.position" is accepted. With no slash, as in
    // "#Door.position", the search covers the whole text.
    const bool object = IsObjectRef(t) && t.find('.', t.rfind('/') == std::string::npos ? 0 : t.rfind('/')) != std::string::npos;
    if (!world && !object)
        Fail(target.column, cmd + " TARGET", "expected /Path.field, #Name.field or $field, got " + Quoted(t));
    // Kept in one piece; the split into object and field is not made here.
    c.text = t;
}

// Each branch sets the kind and just the fields that kind uses; the rest keep their defaults. The
// command word is matched exactly, so case matters.
ScriptCommand ParseLine(LineReader& r) {
    ScriptCommand c;
    const std::string& cmd = r.command();
    if (cmd == "set") {
        c.kind = Kind::Set;
        const Word& w = r.Take("set NAME", "a scene-set name");
        if (!IsValidSetName(w.text))
            Fail(w.column, "set NAME", "expected a scene-set name (letters, digits, '_' and '-'), got " + Quoted(w.text));
        c.text = w.text;
    } else if (cmd == "chooser") {
        c.kind = Kind::Chooser;
    } else if (cmd == "scene") {
        c.kind = Kind::Scene;
        c.count = r.Integer("scene N", "a scene index (a whole number, 0 or more)", 0, 1 << 20);
    } else if (cmd == "seed") {
        c.kind = Kind::Seed;
        // The top is the largest value int64_t can hold, the type the number is read into.
        c.count = r.Integer("seed N", "a seed (a whole number, 0 or more)", 0, INT64_MAX);
    } else if (cmd == "size") {
        c.kind = Kind::Size;
        const Word& w = r.Take("size WxH", "a screen size such as 1280x720");
        // Split at the first 'x'. "1280x720" gives 1280 and 720, while "1280x720x2" leaves
        // "720x2", which ReadInt refuses. The limits 16 and 8192 are themselves allowed.
        const size_t x = w.text.find('x');
        int64_t width = 0, height = 0;
        if (x == std::string::npos || !ReadInt(w.text.substr(0, x), width) || !ReadInt(w.text.substr(x + 1), height) ||
            width < 16 || height < 16 || width > 8192 || height > 8192)
            Fail(w.column, "size WxH", "expected a screen size such as 1280x720 (16 to 8192 each), got " + Quoted(w.text));
        c.count = width;
        c.count2 = height;
    } else if (cmd == "wait") {
        c.kind = Kind::Wait;
        c.seconds = r.Number("wait SECONDS", "a game time in seconds (0 to 3600)", 0, kMaxScriptSeconds);
    } else if (cmd == "frames") {
        c.kind = Kind::Frames;
        c.count = r.Integer("frames N", "a number of frames (a whole number, 0 to 216000)", 0, kMaxScriptFrames);
    } else if (cmd == "down" || cmd == "move") {
        // The pair shares one form, and the command word is passed on so that an error names the
        // right one, such as "move POS".
        c.kind = cmd == "down" ? Kind::Down : Kind::Move;
        c.finger = r.Finger(cmd);
        c.from = r.Position(cmd + " POS");
    } else if (cmd == "up" || cmd == "cancel") {
        c.kind = cmd == "up" ? Kind::Up : Kind::Cancel;
        c.finger = r.Finger(cmd);
    } else if (cmd == "drag") {
        c.kind = Kind::Drag;
        c.finger = r.Finger(cmd);
        c.from = r.Position("drag FROM");
        // `drag 0 0 0 @/Shop 0.5` reads as finger 0, from world 0 0, to the object /Shop, in half
        // a second.
        c.to = r.Position("drag TO");
        c.seconds = r.Number("drag SECONDS", "a duration in seconds (0 to 3600)", 0, kMaxScriptSeconds);
    } else if (cmd == "tap") {
        c.kind = Kind::Tap;
        c.from = r.Position("tap POS");
    } else if (cmd == "press") {
        c.kind = Kind::Press;
        c.text = r.Path("press PATH");
        // Kept as text because the kind the bound operation expects is not known while parsing.
        if (!r.AtEnd()) c.arg = r.Take("press ARG", "an argument").text;
    } else if (cmd == "screenshot" || cmd == "dump") {
        c.kind = cmd == "dump" ? Kind::Dump : Kind::Screenshot;
        c.text = r.Take(cmd + " FILE", "a file name").text;
        // Take accepts a quoted empty word, so `dump ""` gets this far and needs its own check.
        if (c.text.empty()) Fail(r.EndColumn(), cmd + " FILE", "missing a file name");
    } else if (cmd == "expect") {
        c.kind = Kind::Expect;
        ParseTarget(r, c, cmd);
        ParseOpWord(r, c, cmd);
        const Word* first = r.Peek();
        // Noted before RestWords empties the reader. With no value left, the error points to the
        // end of the line.
        const int valueColumn = first ? first->column : r.EndColumn();
        ParseComparison(r, c, cmd, r.RestWords(), valueColumn);
    } else if (cmd == "wait-until") {
        c.kind = Kind::WaitUntil;
        ParseTarget(r, c, cmd);
        ParseOpWord(r, c, cmd);
        const Word* first = r.Peek();
        const int valueColumn = first ? first->column : r.EndColumn();
        // The time limit is found from the end, because the value before it may be several words
        // long.
        std::vector<Word> rest = r.RestWords();
        // ... VALUE within SECONDS
        if (rest.size() < 2 || rest[rest.size() - 2].text != "within" || rest[rest.size() - 2].quoted)
            Fail(rest.empty() ? valueColumn : rest.back().column, "wait-until within",
                 "missing the time limit: end the line with within SECONDS");
        double limit = 0;
        // Zero is refused here, though `wait 0` is allowed.
        if (!ReadDouble(rest.back().text, limit) || limit <= 0 || limit > kMaxScriptSeconds)
            Fail(rest.back().column, "wait-until SECONDS",
                 "expected a time limit in seconds (above 0, at most 3600), got " + Quoted(rest.back().text));
        c.seconds = limit;
        // Drops "within" and the seconds. `~= 1 2 within 5` leaves the vector 1 2 with a limit of
        // 5. If nothing is left, ParseComparison reports the missing value.
        rest.resize(rest.size() - 2);
        ParseComparison(r, c, cmd, std::move(rest), valueColumn);
    } else if (cmd == "camera") {
        c.kind = Kind::Camera;
        c.from = r.Position("camera POS");
        // Position accepts all three forms, so the screen form has to be turned away afterwards.
        if (c.from.kind == ScriptPosition::Kind::Screen)
            Fail(r.commandColumn(), "camera POS", "the camera is placed in world units (X Y or @PATH), not on the screen");
    } else if (cmd == "expect-no-log") {
        c.kind = Kind::ExpectNoLog;
        c.text = r.Rest("expect-no-log TEXT", "the text that must not be logged");
    } else if (cmd == "expect-log") {
        c.kind = Kind::ExpectLog;
        c.text = r.Rest("expect-log TEXT", "the text to look for");
    } else if (cmd == "expect-event") {
        c.kind = Kind::ExpectEvent;
        c.text = r.Take("expect-event NAME", "an event name").text;
        // The name alone is a complete command. Once a parameter follows, an operator and a value
        // are required too.
        if (!r.AtEnd()) {
            c.param = r.Take("expect-event PARAM", "a parameter name").text;
            ParseOpWord(r, c, cmd);
            const Word* first = r.Peek();
            const int valueColumn = first ? first->column : r.EndColumn();
            ParseComparison(r, c, cmd, r.RestWords(), valueColumn);
        }
    } else {
        Fail(r.commandColumn(), "", "unknown command " + Quoted(cmd));
    }
    // Shared by all branches, so a word that no branch took is an error rather than silently
    // ignored.
    r.End();
    return c;
}

}  // namespace

std::optional<engine::DataError> ParseScript(std::string_view text, const std::string& file, Script& out) {
    Script script;
    script.file = file;
    int lineNumber = 0;
    size_t start = 0;
    // The `<=` gives an empty text, or the piece after a final newline, one pass as an empty line.
    // It adds no command, and the break below ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // Blank and comment lines count too, so the numbers match what an editor shows.
        ++lineNumber;
        try {
            // Inside the try because an unterminated quote is thrown from here, before any command
            // is known.
            std::vector<Word> words = SplitWords(line);
            if (!words.empty()) {
                LineReader reader(std::move(words));
                ScriptCommand c = ParseLine(reader);
                c.line = lineNumber;
                script.commands.push_back(std::move(c));
            }
        } catch (const LineError& e) {
            engine::DataError error;
            error.file = file;
            error.line = lineNumber;
            error.column = e.column;
            error.field = e.field;
            error.message = e.message;
            // The first bad line ends the parse, and `out` has not been touched.
            return error;
        }
        if (end == text.size()) break;
        start = end + 1;
    }
    out = std::move(script);
    return std::nullopt;
}

std::optional<engine::DataError> LoadScript(const std::string& path, Script& out) {
    auto fail = [&](std::string message) {
        engine::DataError error;
        error.file = path;
        error.message = std::move(message);
        return error;
    };
    // A device or a runaway file would be read without end.
    std::error_code ec;
    // A missing path passes this test and is reported further down as a file that cannot be
    // opened.
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec))
        return fail("the script is not a regular file");
    // On failure file_size returns the largest possible value and sets ec. Without the !ec test a
    // missing file would be reported as too large.
    if (std::filesystem::file_size(path, ec) > kMaxScriptBytes && !ec) return fail("the script is larger than 16 MB");
    // Binary mode hands over the bytes as they are, so a '\r' can remain; SplitWords treats it as
    // a blank.
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open the script file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), path, out);
}

}  // namespace playset
