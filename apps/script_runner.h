#pragma once
// Plays a parsed script on a runtime, command by command. The first failure (a failed
// expect, a path that matches no object, a file that cannot be written) is printed as
// "file:line: ..." and ends the run.

#include <ostream>
#include <string>

#include "apps/runtime.h"
#include "apps/script.h"

namespace playset {

class ScriptRunner {
public:
    // Relative screenshot and dump paths are written under outputDir (the current
    // folder when empty).
    ScriptRunner(Runtime& runtime, std::ostream& err, std::string outputDir = {});
    // True when every command ran and every expect held.
    bool Run(const Script& script);
    // Files written so far (screenshots and dumps), as opened.
    const std::vector<std::string>& written() const { return written_; }

private:
    bool Execute(const ScriptCommand& c);
    bool Fail(const ScriptCommand& c, const std::string& message);
    bool ToScreen(const ScriptCommand& c, const ScriptPosition& p, engine::Vec2& out);
    bool Frames(int64_t n);
    std::string OutputPath(const std::string& file) const;
    bool WriteText(const ScriptCommand& c, const std::string& file, const std::string& text);

    Runtime& runtime_;
    std::ostream& err_;
    std::string outputDir_;
    const Script* script_ = nullptr;
    std::vector<std::string> written_;
};

}  // namespace playset
