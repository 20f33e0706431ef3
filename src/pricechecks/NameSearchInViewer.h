#pragma once
// "Найти нормативы по наименованию в окне "Просмотр нормативной базы №1"":
// the current position's display name (book variant 2: the selected node's
// when it is a norm; else the current row of the positions list) handed to
// the viewer's name search (FindSameName), or its first 3, 4 or 5 search
// words (WAddSlovaInContext) written to Edit1 .. Edit5 of section
// FindWordsDialog2_1 of kalmora.ini (the rest emptied) and the viewer's
// context search started. Without the port, an open viewed base, a position
// or a name, nothing happens and nothing is shown.

#include "domain/PositionKey.h"

#include <QString>

#include <optional>

class TForm1;
class ViewerWindows;

class NameSearchInViewer {
public:
    NameSearchInViewer(TForm1& form, ViewerWindows* viewer) : m_form(form), m_viewer(viewer) {}

    // The name of a position; empty without one.
    QString NameOf(const std::optional<PositionKey>& position) const;
    // FindFullNameInWindowNBViewItem1Click; false when nothing was done.
    bool FindFullName(const std::optional<PositionKey>& position);
    // AddSlovaToContext(n); false when nothing was done.
    bool AddSlovaToContext(int n, const std::optional<PositionKey>& position);

private:
    TForm1& m_form;
    ViewerWindows* m_viewer;
};
