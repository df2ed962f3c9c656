// quendril-cli fields: every line of the user data file that an entry can set, from the file's
// own table of lines.
#include "cli/commands.h"
#include "cli/entries.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <iostream>

namespace quendril::cli {

// Checks the arguments before printing, so an unknown option leaves stdout empty and returns 2.
// The listing then walks UserDataFields() in table order, as a JSON array or as tab-separated
// text. Both forms write through the buffered stdout, and main's FinishOutput turns a failed write
// into an error status.
int RunFields(const std::vector<std::string>& args)
{
    bool json = false;
    for (const std::string& a : args) {
        if (a == "--json") {
            json = true;
        } else {
            std::cerr << "quendril-cli: unknown option '" << a << "' for fields\nusage: quendril-cli fields [--json]\n";
            return 2;
        }
    }
    if (json) {
        QJsonArray list;
        for (const UserDataField& f : UserDataFields()) {
            // An entry names its field as FIELD=VALUE, so a line without a name is left out here
            // and in the text form.
            if (f.name.empty()) continue;
            QJsonObject o;
            // QJsonObject sorts its keys, so the order of these inserts does not show in the
            // output.
            o.insert("name", QString::fromStdString(f.name));
            o.insert("line", f.line);
            o.insert("kind", f.kind == UserDataField::Integer ? "integer"
                             : f.kind == UserDataField::Text  ? "text"
                                                              : "real");
            // A default QJsonValue is null: integer and real fields keep the "length" key, without
            // a number.
            o.insert("length",
                     f.kind == UserDataField::Text ? QJsonValue(static_cast<int>(f.maxLength)) : QJsonValue());
            o.insert("accepted", QString::fromStdString(AcceptedText(f)));
            o.insert("default", QString::fromStdString(f.defaultText));
            o.insert("meaning", QString::fromStdString(f.meaning));
            list.append(o);
        }
        QByteArray out = QJsonDocument(list).toJson(QJsonDocument::Indented);
        std::fwrite(out.constData(), 1, static_cast<size_t>(out.size()), stdout);
        return 0;
    }
    // One field a line, tab-separated: name, line, kind and length, accepted values, default, meaning.
    std::printf("name\tline\tkind\taccepted\tdefault\tmeaning\n");
    for (const UserDataField& f : UserDataFields()) {
        if (f.name.empty()) continue;
        // The quotes make an empty text default show as "" instead of a blank column.
        std::string def = f.kind == UserDataField::Text ? "\"" + f.defaultText + "\"" : f.defaultText;
        std::printf("%s\t%d\t%s\t%s\t%s\t%s\n", f.name.c_str(), f.line, KindText(f).c_str(), AcceptedText(f).c_str(),
                    def.c_str(), f.meaning.c_str());
    }
    return 0;
}

} // namespace quendril::cli
