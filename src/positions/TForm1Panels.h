#pragma once
// The panels of the main window: the arrangement of the book, resource and
// price panels, their check boxes, the window's adaptation to the kind of the
// current collection, the enabling of the resource part, and zeroing a field
// in the price files.

#include <QString>

class TForm1;
class TForm1Controls;
class TForm1View;
class ViewDialogPort;

class TForm1Panels {
public:
    TForm1Panels(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    // "Переключить панели": resources beside the book (down) or below it.
    void PanelWindowButton1Click();
    // The remembered sizes of norm collections for the arrangement of the
    // button (book variant 2 is shown with them).
    void RestorePanelSizes();
    void ResursPanelCheckBox1Click();
    void AttributPanelCheckBox1Click();
    void CenaPanelCheckBox1Click();
    // True when book variant 2 is the page shown.
    bool IsKnigaIDPageActive() const;
    // Adapts the window to a collection whose price kind is `kind`; retitle
    // sets the titles of the norm grid; variant2 tells that the contents book
    // is shown.
    void SetViewForSbornik(const QString& kind, bool retitle, bool variant2);
    // Mode 1 empties the resource grids first; a non-zero mode enables the
    // resource part only for a position node of a loaded contents tree; mode
    // 0 enables it.
    void SetResursPartEnabled(int mode);

    // "Обнулить значения полей": the chosen price files get an empty value in
    // the field. False when the choice was cancelled.
    bool ClearFieldTRUD_2Click(ViewDialogPort& dialogs) { return ClearFieldInPriceFiles("TRUD_2", dialogs); }
    bool ClearFieldTRUD_4Click(ViewDialogPort& dialogs) { return ClearFieldInPriceFiles("TRUD_4", dialogs); }
    bool ClearFieldInPriceFiles(const QString& field, ViewDialogPort& dialogs);
    // Writes 0x11 over the field's width in every record of the file, under
    // one write guard. False when the file cannot be opened, has no such
    // field or the writes failed (put back).
    bool ClearFieldInFile(const QString& path, const QString& field);

private:
    void refreshCard();
    // The kept sizes of a set (0 other collections, 4 resource collections),
    // each one that is not -1.
    void applyPanelSizes(size_t set);

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
