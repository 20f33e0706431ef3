#pragma once
// The commands on the current line of the resource grid: editing its
// consumption (in a base of type "M" also its coefficient and unit) and adding
// a resource chosen from the list of the base's resources. Each edit that
// changes the consumption is recorded in the replacement history; the grid
// and the price panels are shown again.
//
// The resource-line editor it is handed (PositionEditorServices) and the
// resource chooser run the dialogs.

#include <QString>

class PositionEditorServices;
class ResursChooser;
class TForm1;
class TForm1View;

class TForm1ResursLine {
public:
    TForm1ResursLine(TForm1& form, TForm1View& view, PositionEditorServices& editor)
        : m_form(form), m_view(view), m_editor(editor)
    {
    }

    // Enter in the resource grid: edits the current line; nothing on a row
    // without a code. True when it wrote.
    bool EditResursLine();
    // "Выбрать ресурс из списка...": the chooser, then the editor; the new
    // resource's row is made current. True when it wrote.
    bool AddResursFromKniga1Click(ResursChooser& chooser);

    // Whether an edit from `oldText` to `newText` changes the line: the
    // numbers differ, or "---" becomes a number, or the new text is "П".
    static bool IsRashChanged(const QString& oldText, const QString& newText);

private:
    TForm1& m_form;
    TForm1View& m_view;
    PositionEditorServices& m_editor;
};
