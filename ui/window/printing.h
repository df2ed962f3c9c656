// Printing from the window: Print Setup (the printer dialog) and the print operation of the
// print panel, on one printer that lives as long as the window from its first use (making a
// printer asks the print system for its printers: the first one of a run takes milliseconds).
#pragma once

#include "app/event_outcome.h"

#include <QString>

#include <memory>

class QPrinter;

namespace quendril {

class Tfrm_Main;
namespace report {
class Clock;
}

class WindowPrinting {
public:
    explicit WindowPrinting(Tfrm_Main& window);
    ~WindowPrinting();

    // The window's printer, made when first asked for.
    QPrinter& printer();
    // mnu_PrintSetupClick: the printer dialog; what it confirms is used by later prints.
    void PrintSetup();
    // The Print command of btn_OKPrint: prints the report or chart chosen, with the busy
    // cursor, the saved orientation put back, and then tells the state the print operation
    // is over (the panel closes, the window is usable again) whatever happened.
    void Print(PrintChoice choice, bool reduceFont);
    // The same for what the print panel shows chosen now, the state first made ready for it
    // as Print makes it ready.
    void Print();
    // Where the report's "today" comes from: the machine's clock unless another is set (it
    // must outlive the window's printing).
    void setClock(const report::Clock& clock) { clock_ = &clock; }

private:
    Tfrm_Main& window_;
    const report::Clock* clock_;
    std::unique_ptr<QPrinter> printer_;
};

} // namespace quendril
