// The window as built from the design table: places, texts, menu, glyphs, notebook routes.
#pragma once

#include "ui/classic_look.h"
#include "ui/form_builder.h"
#include "ui/widgets/design_panel.h"
#include "ui/widgets/glyph_button.h"
#include "ui/widgets/radio_group.h"

#include <QMainWindow>
#include <QObject>

#include <memory>

// A freshly built main window (not shown unless a test shows it).
struct BuiltWindow {
    BuiltWindow();
    // Declared before form, so it is made first and destroyed last. The constructor hands it to
    // BuildMainWindow, whose result fills form.
    std::unique_ptr<QMainWindow> window;
    quendril::ui::BuiltForm form;
    QWidget* get(quendril::ControlId id) const;
    // Gives nullptr for a name that ControlNamed does not know, so a mistyped row of a test table
    // shows up as a null widget.
    QWidget* get(const QString& name) const; // the control of that 1996 name (a row of a test table)
};

// Qt Test finds the tests through the private slots. A slot whose name ends in _data fills the
// table for the slot of the same name without that ending, so the two must be renamed together.
class LayoutTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function, and cleanup after it, once per data row.
    void init();
    void cleanup();

    void samplePlaces_data();
    void samplePlaces();
    void everyControlFollowsTheTable();
    void kindsLookAsDesigned();
    void fontsMapToLiberation();
    void memoLaysOutItsLinesInItsFontOnceShown();
    void captionsFitTheirControls();
    void pageContentsLineUpWithTheControlsOverThem();
    void windowlessControlsLieBeneath();
    void comboListsAndMaskedEdit();
    void dropDownItemsStayDistinct();
    void radioGroupArrangesAndAnnounces();
    void okAndCancelButtonsOfTheOpenPanel();
    void autoSizeCaptionsKeepTheirAnchor();
    void windowFrame();
    void windowIconAtTheSizeAskedFor_data();
    void windowIconAtTheSizeAskedFor();

    void menu_data();
    void menu();
    void menuHasNoShortcutsAndOnlyTypeItemsCheck();
    void menuBarExtensionButtonKeepsItsPicture();

    void ledPictures_data();
    void ledPictures();
    void glyphIconHasADisabledCell();
    void builtInPicturesAreTheirDrawing_data();
    void builtInPicturesAreTheirDrawing();

private:
    std::unique_ptr<BuiltWindow> w_;
};

class NotebookTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void announcesBeforeSwitching_data();
    void announcesBeforeSwitching();
    void staysSilentWhenThePageStays_data();
    void staysSilentWhenThePageStays();
    void tabsFitInOneRow();

private:
    // Made in init and reset in cleanup, so it is null between tests.
    std::unique_ptr<BuiltWindow> w_;
};
