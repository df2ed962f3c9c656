/*
 * Shows the abort message in a modal Qt box, or returns silently where nobody could answer it.
 * show first checks the environment, then makes the application object if there is none, and only
 * then can ask Qt which platform it chose.
 */
#include "install/error_box.h"

#include "install/app_icon.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <cstdlib>

namespace bootstrap {

std::unique_ptr<QMessageBox> MakeErrorBox(const QString& message)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Critical, QString::fromLatin1(kErrorCaption),
                                             QString::fromStdString(AbortText(message.toStdString())), QMessageBox::Ok);
    box->setWindowIcon(AppIcon());
    return box;
}

bool DisplayAvailable()
{
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* v = std::getenv(var);
        // A variable set to an empty string counts as not set.
        if (v && *v) return true;
    }
    return false;
}

QtErrorBox::QtErrorBox(int& argc, char** argv) : argc_(argc), argv_(argv) {}

QtErrorBox::~QtErrorBox() = default;

void QtErrorBox::show(const std::string& message)
{
    // Must come before QApplication is made: without a usable display its constructor ends the
    // process.
    if (!DisplayAvailable()) return;
    // A process may hold just one application object, so an existing one is used.
    if (!QApplication::instance()) app_ = std::make_unique<QApplication>(argc_, argv_);
    const QString platform = QGuiApplication::platformName();
    // Nobody could see, let alone answer, a box on these platforms: it would wait forever.
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
    QApplication::setWindowIcon(AppIcon());
    QApplication::beep();
    MakeErrorBox(QString::fromStdString(message))->exec();
}

} // namespace bootstrap
