// quendril-cli fields: every line of the user data file that an entry can set, from the file's
// own table of lines.
#include "cli/commands.h"
#include "cli/entries.h"
#include "cli/run_state.h"
#include "cli/usage.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

namespace quendril::cli {

namespace {

// A new file's value of the field as its kind: a number for an integer or a real (the file's
// real text, " 0.00000000000000E+0000", read as the number it writes), a string for a text.
nlohmann::json TypedDefault(const UserDataField& f)
{
    switch (f.kind) {
    case UserDataField::Integer: return std::stoi(f.defaultText);
    case UserDataField::Real: return std::strtod(f.defaultText.c_str(), nullptr);
    case UserDataField::Text: break;
    }
    return f.defaultText;
}

} // namespace

int RunFields(const std::vector<std::string>& args)
{
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else {
            std::cerr << "quendril-cli: " << UnknownOption(a, "fields") << "\n" << CommandUsage("fields");
            return 2;
        }
    }
    if (json) {
        // One object: the format's version once, then the fields in the order of their lines.
        nlohmann::json out = {{"version", kJsonVersion}, {"fields", nlohmann::json::array()}};
        nlohmann::json& list = out["fields"];
        for (const UserDataField& f : UserDataFields()) {
            if (f.name.empty()) continue;
            nlohmann::json& o = list.emplace_back(nlohmann::json::object());
            o["name"] = f.name;
            o["line"] = f.line;
            o["kind"] = f.kind == UserDataField::Integer ? "integer" : f.kind == UserDataField::Text ? "text" : "real";
            o["length"] = f.kind == UserDataField::Text ? nlohmann::json(f.maxLength) : nlohmann::json();
            o["accepted"] = AcceptedText(f);
            o["default"] = TypedDefault(f);
            o["meaning"] = f.meaning;
            if (const std::vector<std::string>* items = FieldItems(f)) o["items"] = *items;
        }
        std::printf("%s\n", out.dump(4, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
        return 0;
    }
    // One field a line, tab-separated: name, line, kind and length, accepted values, default, meaning.
    std::printf("name\tline\tkind\taccepted\tdefault\tmeaning\n");
    for (const UserDataField& f : UserDataFields()) {
        if (f.name.empty()) continue;
        std::string def = f.kind == UserDataField::Text ? "\"" + f.defaultText + "\"" : f.defaultText;
        std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", f.name.c_str(), f.line, KindText(f).c_str(), AcceptedText(f).c_str(),
                    def.c_str(), f.meaning.c_str());
    }
    return 0;
}

} // namespace quendril::cli
