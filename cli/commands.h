// The sub-commands of quendril-cli that work on many states or none (sweep, fields), and
// explain, which prints how each amount came about.
// Each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace quendril::cli {

int RunSweep(const std::vector<std::string>& args);
int RunFields(const std::vector<std::string>& args);
int RunExplain(const std::vector<std::string>& args);

// The format of explain --json, named in its "version" field; raised when a key changes
// meaning or goes (schemas/explain.schema.json).
constexpr int kExplainJsonVersion = 1;

} // namespace quendril::cli
