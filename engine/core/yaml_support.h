#pragma once
// Internal to the engine: the pieces every YAML data loader shares (reading a file,
// turning yaml-cpp marks and exceptions into DataError, listing a data folder,
// checking map keys). Included by engine .cpp files only; the game never sees yaml-cpp.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <yaml-cpp/yaml.h>

#include "engine/core/data_error.h"

namespace engine::yaml {

// Largest data file read, in bytes: far above any hand-written file, and it keeps a
// device or a runaway file from filling memory.
inline constexpr uintmax_t kMaxDataFileBytes = 16u << 20;

// The whole file as text; false when it cannot be opened or read, is not a regular file
// or is larger than kMaxDataFileBytes (why, when given, says which).
bool ReadFile(const std::string& path, std::string& text, std::string* why = nullptr);

// An error about a whole file or folder: no line, no field.
DataError FileError(const std::string& file, std::string message);

// Sets line and column (1-based) from a yaml-cpp mark; a null mark leaves them 0.
void SetPlace(DataError& e, const YAML::Mark& mark);

// Where node stands in its file; a null mark for a missing node.
YAML::Mark MarkOf(const YAML::Node& node);

// An error at mark (or node) about field (empty: about the place itself).
DataError ErrorAt(const std::string& file, const YAML::Mark& mark, std::string field, std::string message);
DataError ErrorAt(const std::string& file, const YAML::Node& node, std::string field, std::string message);

// A yaml-cpp exception (a syntax error) as prefix + what yaml-cpp said, at its mark.
DataError SyntaxError(const std::string& file, const YAML::Exception& e,
                      std::string_view prefix = "YAML syntax error: ");

// How large a parsed document may be, counted as a reader walks it: an alias counts
// again every node it names, so a few lines of nested aliases cannot make millions.
// The shipped content stays far below both.
inline constexpr int kMaxDocumentDepth = 200;
inline constexpr long kMaxDocumentNodes = 500'000;

// The document over a limit, at the node where the walk crossed it; nullopt when within.
std::optional<DataError> CheckDocumentSize(const YAML::Node& root, const std::string& file);

// YAML::Load and CheckDocumentSize: throws YAML::Exception on a syntax error and
// DataException on a document over a limit.
YAML::Node LoadDocument(const std::string& text, const std::string& file);

// Runs parse(root) on the text; a YAML syntax error, a document over a limit or a
// DataException that parse throws becomes the returned DataError.
template <typename ParseFn>
std::optional<DataError> ParseText(std::string_view text, const std::string& file, ParseFn&& parse) {
    try {
        const YAML::Node root = LoadDocument(std::string(text), file);
        parse(root);
    } catch (const DataException& e) {
        return e.error;
    } catch (const YAML::Exception& e) {
        return SyntaxError(file, e);
    }
    return std::nullopt;
}

// Reads every definition in text with Parser(file).ParseFile(root, list); out gains
// them only when the whole text parses.
template <typename Parser, typename Def>
std::optional<DataError> ParseDefinitions(std::string_view text, const std::string& file, std::vector<Def>& out) {
    Parser parser(file);
    std::vector<Def> parsed;
    if (auto err = ParseText(text, file, [&](const YAML::Node& root) { parser.ParseFile(root, parsed); })) return err;
    for (Def& d : parsed) out.push_back(std::move(d));
    return std::nullopt;
}

// The files below dir whose names end in extension (".yaml"), in path order; with
// recursive, sub-folders too. what names the folder in the messages:
// "the <what> folder does not exist", "cannot list the <what> folder: <reason>".
std::optional<DataError> ListFiles(const std::string& dir, std::string_view extension, bool recursive,
                                   std::string_view what, std::vector<std::string>& out);

// A map key as text: its scalar, or "" for a null, list or map key.
std::string KeyText(const YAML::Node& key);

// The first key of map that allowed does not name; nullopt when all are known.
std::optional<YAML::Node> FirstUnknownKey(const YAML::Node& map, std::initializer_list<std::string_view> allowed);

// "a, b, c".
std::string JoinNames(const std::string_view* names, size_t count);
inline std::string JoinNames(std::initializer_list<std::string_view> names) {
    return JoinNames(names.begin(), names.size());
}

}  // namespace engine::yaml
