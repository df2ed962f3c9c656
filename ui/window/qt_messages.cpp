/*
 * Shows each text in a modal Qt box that returns only once the user has answered it, with
 * onBox(true) before and onBox(false) after.
 */
#include "ui/window/qt_messages.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace quendril {

// Qt offers one system beep, so the kind makes no difference to the sound.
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

bool QtMessages::question(const std::string& text)
{
    if (onBox) onBox(true);
    // No is the default, and Escape also answers No, so only a deliberate Yes returns true.
    auto answer = QMessageBox::question(parent_, QApplication::applicationDisplayName(), QString::fromStdString(text),
                                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (onBox) onBox(false);
    return answer == QMessageBox::Yes;
}

void CountingMessages::Quiet(const std::string& text) { std::fprintf(stderr, "quendril: %s\n", text.c_str()); }

} // namespace quendril
