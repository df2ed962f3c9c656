// The sub-commands of quendril-cli that work on many states or none: sweep and fields.
// Each takes the arguments after its name and returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace quendril::cli {

int RunSweep(const std::vector<std::string>& args);
int RunFields(const std::vector<std::string>& args);

} // namespace quendril::cli
