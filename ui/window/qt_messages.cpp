#include "ui/window/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

namespace quendril {

void QtMessages::beep(BeepKind) { QApplication::beep(); }

void QtMessages::information(const std::string& text)
{
    if (onBox) onBox(true);
    QMessageBox::information(parent_, QApplication::applicationDisplayName(), QString::fromStdString(text));
    if (onBox) onBox(false);
}

void QtMessages::error(const std::string& text)
{
    if (onBox) onBox(true);
    QMessageBox::critical(parent_, QApplication::applicationDisplayName(), QString::fromStdString(text));
    if (onBox) onBox(false);
}

} // namespace quendril
