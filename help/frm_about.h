// The about box frm_About: the program's name, version, the program file's time stamp and
// three notice lines, centred over the main window whenever it becomes active.
//
// The main window makes it when it is first wanted (the Help menu's About item), keeps it as a
// child, and shows it modally each time (Tfrm_Main::aboutBox().exec()).
#pragma once

#include <QDialog>
#include <QPointer>

class QFrame;
class QLabel;
class QPushButton;

namespace quendril::help {

class TTimeStamp;

// The top-left corner that centres a box of the given frame size over a window's frame:
// left = window left + (window width - box width) div 2, the same for top (integer division,
// towards zero).
QPoint CentredTopLeft(const QRect& windowFrame, const QSize& boxFrameSize);

class Tfrm_About : public QDialog {
public:
    // mainWindow: the window the box is centred over and modal to.
    explicit Tfrm_About(QWidget* mainWindow);

    // Places the box centred over the main window; runs each time the box becomes active.
    void FormActivate();

    QLabel* img_Emblem = nullptr;
    QLabel* lbl_ProductName = nullptr;
    QLabel* lbl_TradeMark = nullptr;
    QFrame* bvl_Line = nullptr;
    QFrame* pnl_About = nullptr;
    QLabel* lbl_Version = nullptr;
    TTimeStamp* lbl_TimeStamp = nullptr;
    QLabel* lbl_Notice1 = nullptr;
    QLabel* lbl_Notice2 = nullptr;
    QLabel* lbl_Notice3 = nullptr;
    QPushButton* btn_OK = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<QWidget> mainWindow_;
};

} // namespace quendril::help
