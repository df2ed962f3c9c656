// Which parts of the window are built when first wanted, worked out from the design table.
#pragma once

#include <cstddef>
#include <vector>

namespace quendril {

// The parts of the window built when first wanted, each a run of rows of the design table:
// a control hidden on the window itself with its contents (the pop-up panels hold about half
// the window's controls, and most runs open few of them), and the contents of each notebook
// page but the first.
struct LaterParts {
    std::vector<bool> rows; // by design row: in a part
    struct Part {
        size_t first, last; // rows [first, last)
        int page;           // the notebook page it fills; -1: shown with its first row
    };
    std::vector<Part> parts;
};

const LaterParts& PartsBuiltLater();

} // namespace quendril
