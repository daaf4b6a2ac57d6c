/*
 * Shared groundwork for YAML loaders: it turns a path into text, text into a size-checked node
 * tree, and whatever goes wrong into a DataError with a place where one is known. Errors are built
 * in layers: FileError sets file and message, SetPlace adds the position, and the ErrorAt
 * overloads add the field. Failures are returned as values, except in LoadDocument, which throws.
 * The functions keep no state between calls.
 */
#include "engine/core/yaml_support.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine::yaml {

// Assigns text only on success, so a failed read leaves the caller's string as it was. An empty
// file succeeds with empty text.
bool ReadFile(const std::string& path, std::string& text, std::string* why) {
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return fail("file not found");
    if (!std::filesystem::is_regular_file(path, ec)) return fail("not a regular file");
    // On failure file_size returns the largest uintmax_t, so a file whose size cannot be read is
    // refused here too.
    if (std::filesystem::file_size(path, ec) > kMaxDataFileBytes) return fail("the file is larger than 16 MB");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot read the file");
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) return fail("cannot read the file");
    text = s.str();
    return true;
}

DataError FileError(const std::string& file, std::string message) {
    DataError e;
    e.file = file;
    e.message = std::move(message);
    return e;
}

void SetPlace(DataError& e, const YAML::Mark& mark) {
    if (mark.line < 0) return;
    e.line = mark.line + 1;
    e.column = mark.column + 1;
}

// yaml-cpp throws when asked for the mark of a node looked up and not found.
YAML::Mark MarkOf(const YAML::Node& node) { return node.IsDefined() ? node.Mark() : YAML::Mark::null_mark(); }

DataError ErrorAt(const std::string& file, const YAML::Mark& mark, std::string field, std::string message) {
    DataError e = FileError(file, std::move(message));
    SetPlace(e, mark);
    e.field = std::move(field);
    return e;
}

DataError ErrorAt(const std::string& file, const YAML::Node& node, std::string field, std::string message) {
    return ErrorAt(file, MarkOf(node), std::move(field), std::move(message));
}

DataError SyntaxError(const std::string& file, const YAML::Exception& e, std::string_view prefix) {
    // Uses e.msg rather than what(), whose text already contains the line and column that the mark
    // supplies.
    return ErrorAt(file, e.mark, "", std::string(prefix) + e.msg);
}

namespace {

// Walks the document as a reader would, aliases expanded; stops at the first limit.
struct SizeWalk {
    const std::string& file;
    long nodes = 0;
    std::optional<DataError> error;

    bool Visit(const YAML::Node& n, int depth) {
        // Map keys count as nodes too: a map of two scalar pairs costs 5, itself plus two keys and
        // two values.
        if (++nodes > kMaxDocumentNodes) {
            error = ErrorAt(file, n, "", "the document has more than " + std::to_string(kMaxDocumentNodes) +
                                             " nodes once its aliases are expanded");
            return false;
        }
        // The root has depth 0, so depth 200 passes and 201 stops. Testing before descending also
        // bounds this function's own recursion.
        if (depth > kMaxDocumentDepth) {
            error = ErrorAt(file, n, "", "the document nests deeper than " + std::to_string(kMaxDocumentDepth) +
                                             " levels once its aliases are expanded");
            return false;
        }
        if (n.IsSequence()) {
            for (const YAML::Node& child : n)
                if (!Visit(child, depth + 1)) return false;
        } else if (n.IsMap()) {
            for (const auto& kv : n)
                if (!Visit(kv.first, depth + 1) || !Visit(kv.second, depth + 1)) return false;
        }
        return true;
    }
};

template <typename Iterator>
void Collect(const std::string& dir, std::string_view extension, std::error_code& ec, std::vector<std::filesystem::path>& out) {
    // The error_code forms report a failed open or step through ec instead of throwing, and the
    // caller checks ec after the loop. Only the last suffix is compared, so "a.yaml.bak" does not
    // match ".yaml".
    for (Iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == extension && it->is_regular_file(ec)) out.push_back(it->path());
}

}  // namespace

std::optional<DataError> CheckDocumentSize(const YAML::Node& root, const std::string& file) {
    SizeWalk walk{file, 0, std::nullopt};
    walk.Visit(root, 0);
    return walk.error;
}

YAML::Node LoadDocument(const std::string& text, const std::string& file) {
    YAML::Node root = YAML::Load(text);
    // The check must come before any parser walks the tree, since loading keeps aliases as shared
    // nodes and only a walk expands them.
    if (auto error = CheckDocumentSize(root, file)) throw DataException(std::move(*error));
    return root;
}

std::optional<DataError> ListFiles(const std::string& dir, std::string_view extension, bool recursive,
                                   std::string_view what, std::vector<std::string>& out) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return FileError(dir, "the " + std::string(what) + " folder does not exist");
    std::vector<fs::path> files;
    if (recursive)
        Collect<fs::recursive_directory_iterator>(dir, extension, ec, files);
    else
        Collect<fs::directory_iterator>(dir, extension, ec, files);
    if (ec) return FileError(dir, "cannot list the " + std::string(what) + " folder: " + ec.message());
    // Directory iteration order is unspecified; sorting gives the same load order on every run.
    // Paths are appended to out only after the whole listing succeeded.
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) out.push_back(p.string());
    return std::nullopt;
}

std::string KeyText(const YAML::Node& key) { return key.IsScalar() ? key.Scalar() : std::string(); }

// Returns the key node rather than its text, so the caller can report its position. A null, list
// or map key compares as "" and is therefore unknown unless allowed contains "".
std::optional<YAML::Node> FirstUnknownKey(const YAML::Node& map, std::initializer_list<std::string_view> allowed) {
    for (const auto& kv : map)
        if (std::find(allowed.begin(), allowed.end(), KeyText(kv.first)) == allowed.end()) return kv.first;
    return std::nullopt;
}

std::string JoinNames(const std::string_view* names, size_t count) {
    std::string s;
    for (size_t i = 0; i < count; ++i) {
        if (!s.empty()) s += ", ";
        s += names[i];
    }
    return s;
}

}  // namespace engine::yaml
