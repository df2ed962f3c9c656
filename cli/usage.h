// quendril-cli's usage and help texts (every line within 80 columns), its commands and their
// options (for suggestions and the shell's completion), and the options' two spellings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quendril::cli {

const std::vector<std::string>& Commands();
// The options of a command, "--help" among them.
const std::vector<std::string>& CommandOptions(std::string_view command);
// An option that takes a value (--user-data FILE, --set FIELD=VALUE, the friendly forms).
bool TakesValue(std::string_view option);

// The usage of every command; --help's whole text.
std::string Usage();
std::string Help();
// The usage of one command; its --help (the whole help for a name that is no command).
std::string CommandUsage(std::string_view command);
std::string CommandHelp(std::string_view command);

// The arguments with --option=VALUE given as --option VALUE, for the options that take a
// value; "--" is kept, and nothing after it is changed.
std::vector<std::string> Normalized(const std::vector<std::string>& args);

// "unknown option '--jsn' for show; did you mean '--json'?" (the suggestion only when near).
std::string UnknownOption(const std::string& option, std::string_view command);

} // namespace quendril::cli
