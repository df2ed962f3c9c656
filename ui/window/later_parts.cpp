#include "ui/window/later_parts.h"

#include "app/form_design.h"
#include "ui/form_builder.h"
#include "ui/window/main_window.h"

#include <string>
#include <unordered_map>

namespace quendril {

const LaterParts& PartsBuiltLater()
{
    static const LaterParts later = [] {
        const auto& design = form::MainFormControls();
        // The window-level control or notebook page a row lies in: its top row's name, or
        // "page" and its number for the contents of a page.
        auto place = [&](size_t i) {
            const form::ControlSpec* c = &design[i];
            while (c->parent != ctl::none && c->parent != ctl::tab_TypeofPay) c = &design[c->parent.index()];
            return c->parent == ctl::tab_TypeofPay ? "page" + std::to_string(c->page) : std::string(ctl::Name(c->id));
        };
        std::vector<std::string> places; // by row, worked out once (a part's extent is compared row by row)
        places.reserve(design.size());
        for (size_t i = 0; i < design.size(); ++i) places.push_back(place(i));
        LaterParts out;
        out.rows.assign(design.size(), false);
        for (size_t i = 0; i < design.size(); ++i) {
            const form::ControlSpec& c = design[i];
            const bool hidden = c.parent == ctl::none && !c.visible && c.kind != form::Kind::Timer &&
                                c.kind != form::Kind::PrintSetupDialog;
            const bool page = c.parent == ctl::tab_TypeofPay && c.page > 0;
            if (out.rows[i] || !(hidden || page)) continue;
            const std::string& part = places[i];
            size_t last = i + 1;
            while (last < design.size() && places[last] == part) ++last;
            bool whole = true; // no row of the part lies elsewhere in the table
            for (size_t j = last; j < design.size(); ++j) whole = whole && places[j] != part;
            // A memo's or notebook's inner widgets hand their focus to it: built later, they
            // could not be given their places in the focus chain (see ui::BuildRows).
            for (size_t j = i; j < last; ++j)
                whole = whole && design[j].kind != form::Kind::Memo && design[j].kind != form::Kind::Notebook;
            if (!whole) continue;
            out.parts.push_back({i, last, page ? c.page : -1});
            for (size_t j = i; j < last; ++j) out.rows[j] = true;
        }
        return out;
    }();
    return later;
}

QWidget* Tfrm_Main::control(ControlId name)
{
    if (QWidget* w = builtControl(name)) return w;
    auto later = laterPartOf_.find(name);
    if (later == laterPartOf_.end() || later_[later->second].built) return nullptr;
    buildPart(later_[later->second]);
    return builtControl(name);
}

void Tfrm_Main::buildPart(LaterPart& part)
{
    part.built = true;
    ui::BuildRows(built_, form::MainFormControls(), part.first, part.last);
    for (size_t i = part.first; i < part.last; ++i) bindControl(i);
    // Placed and filled as the state has them while still hidden (a window-level control
    // keeps its design visibility until sync() shows it; a page is not the current one yet).
    ++syncDepth_;
    for (size_t i = part.first; i < part.last; ++i) syncControl(i, part.page >= 0 || i != part.first);
    --syncDepth_;
}

} // namespace quendril
