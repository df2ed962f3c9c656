// Printing from the window: Print Setup (the printer dialog) and the print operation of the
// print panel, on one printer that lives as long as the window from its first use (making a
// printer asks the print system for its printers: the first one of a run takes milliseconds).
#pragma once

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
    // btn_OKPrintClick: prints the chosen report or chart with the busy cursor, the saved
    // orientation put back, and the window given back usable whatever happened.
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
