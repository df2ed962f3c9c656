// The error box of an abort: a Qt message box with the caption "Install Error", the stop
// icon, only an OK button and the text of AbortText. Shown only where a user can see and
// answer it; stderr always gets the same text from the bootstrap.
#pragma once

#include "install/bootstrap.h"

#include <QString>
#include <memory>

class QApplication;
class QMessageBox;

namespace bootstrap {

// The box for message, ready to be shown.
std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message);

// True when the environment names a display to connect to (X11 or Wayland).
bool DisplayAvailable();

// Shows the box when a display is available and the platform Qt chose has a screen a user
// can see (not "offscreen" or "minimal"); otherwise does nothing. The application object is
// made only when a box is due.
class QtErrorBox : public ErrorBox {
public:
    QtErrorBox(int& argc, char** argv);
    ~QtErrorBox() override;
    void show(const std::string& message) override;

private:
    int& argc_;
    char** argv_;
    std::unique_ptr<QApplication> app_;
};

} // namespace bootstrap
