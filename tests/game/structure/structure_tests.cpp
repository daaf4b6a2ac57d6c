// Checks on the shape of the game's sources, read as text from the checkout:
//  - the include graph between game/ folders has no loop (at the level of the top folders
//    and at the level of every folder), so each folder can be read and tested from below;
//  - no game source reaches a member of a game class by a string: calls and field
//    accesses go through the C++ types, so a renamed member breaks the build instead of
//    being dropped silently at run time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path Root() {
    const char* root = std::getenv("PLAYSET_ROOT");
    return root ? fs::path(root) : fs::path(".");
}

struct Source {
    std::string path;  // relative to the checkout, e.g. game/characters/bed.cpp
    std::vector<std::string> lines;
};

std::vector<Source> GameSources() {
    std::vector<Source> out;
    const fs::path game = Root() / "game";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".h") continue;
        Source s;
        s.path = fs::relative(entry.path(), Root()).generic_string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) s.lines.push_back(line);
        out.push_back(std::move(s));
    }
    std::sort(out.begin(), out.end(), [](const Source& a, const Source& b) { return a.path < b.path; });
    return out;
}

std::string FolderOf(const std::string& path, bool topOnly) {
    // game/world/persist/x.h -> game/world/persist (or game/world with topOnly)
    std::string folder = fs::path(path).parent_path().generic_string();
    if (!topOnly) return folder;
    const size_t first = folder.find('/');
    if (first == std::string::npos) return folder;
    const size_t second = folder.find('/', first + 1);
    return second == std::string::npos ? folder : folder.substr(0, second);
}

using Graph = std::map<std::string, std::map<std::string, std::string>>;  // from -> to -> example

Graph FolderGraph(const std::vector<Source>& sources, bool topOnly) {
    static const std::regex include(R"re(^\s*#\s*include\s*"(game/[^"]+)")re");
    Graph g;
    for (const Source& s : sources) {
        const std::string from = FolderOf(s.path, topOnly);
        g[from];
        for (size_t i = 0; i < s.lines.size(); ++i) {
            std::smatch m;
            if (!std::regex_search(s.lines[i], m, include)) continue;
            const std::string to = FolderOf(m[1].str(), topOnly);
            if (to == from) continue;
            auto& example = g[from][to];
            if (example.empty()) example = s.path + ":" + std::to_string(i + 1) + " includes " + m[1].str();
        }
    }
    return g;
}

// Every loop as the list of edges' examples, found by depth-first search.
std::vector<std::string> Loops(const Graph& g) {
    std::vector<std::string> loops;
    std::map<std::string, int> state;  // 0 new, 1 on stack, 2 done
    std::vector<std::string> stack;
    std::function<void(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        stack.push_back(node);
        auto it = g.find(node);
        if (it != g.end()) {
            for (const auto& [to, example] : it->second) {
                if (state[to] == 1) {
                    std::ostringstream msg;
                    auto start = std::find(stack.begin(), stack.end(), to);
                    for (auto a = start; a != stack.end(); ++a) {
                        const std::string& next = (a + 1 == stack.end()) ? to : *(a + 1);
                        msg << "\n    " << g.at(*a).at(next);
                    }
                    loops.push_back(msg.str());
                } else if (state[to] == 0) {
                    visit(to);
                }
            }
        }
        stack.pop_back();
        state[node] = 2;
    };
    for (const auto& [node, edges] : g)
        if (state[node] == 0) visit(node);
    return loops;
}

TEST(SourceShape, NoIncludeLoopBetweenGameFolders) {
    const std::vector<Source> sources = GameSources();
    ASSERT_FALSE(sources.empty()) << "no game sources under " << (Root() / "game");
    for (bool topOnly : {true, false}) {
        SCOPED_TRACE(topOnly ? "top folders of game/" : "every folder of game/");
        for (const std::string& loop : Loops(FolderGraph(sources, topOnly))) ADD_FAILURE() << "include loop:" << loop;
    }
}

// What reaching a member by its name looks like: the reflection look-ups and any helper
// built on them. Scene data still names members (Reflect tables, bindings in YAML); the
// game's own code never does.
TEST(SourceShape, NoGameSourceReachesAMemberByString) {
    static const std::regex byName(
        R"(\bbyname::|\bLate(Type|Field|Method)\b|\bFind(Field|Method)\s*\(|\bTypeByName\s*\(|\bCallByName\s*\()");
    std::vector<std::string> found;
    for (const Source& s : GameSources()) {
        for (size_t i = 0; i < s.lines.size(); ++i) {
            const std::string& line = s.lines[i];
            const std::string code = line.substr(0, line.find("//"));
            if (std::regex_search(code, byName)) found.push_back(s.path + ":" + std::to_string(i + 1) + ": " + line);
        }
    }
    for (const std::string& f : found) ADD_FAILURE() << "member reached by name: " << f;
}

}  // namespace
