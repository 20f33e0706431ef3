#pragma once
// Going to a position by its code in whichever book is shown, the bookmark of
// each book variant, the "Поиск" menu, the jump from a resource row to its
// own collection, and the norm-grid column under the mouse.
//
// A code goes to book variant 1 (its collection made current, the list moved
// to it) or to the contents tree of variant 2 (the book tabs'
// GotoPositionInKnigaID). A position whose type letter is "*" lives only in
// the tree; when the tree cannot show it and hands the code back to GotoKod,
// the call that comes back takes the variant 1 path (GotoKodInTree), so the
// two never call each other for ever. It is handed the book tabs' ports
// (KnigaPorts), whose navigator lists variant 1.

#include "contents/KnigaPorts.h"
#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

class TForm1;
class TForm1Controls;
class TForm1View;

class TForm1Navigation {
public:
    TForm1Navigation(TForm1& form, TForm1View& view, TForm1Controls& controls, const KnigaPorts& kniga)
        : m_form(form), m_view(view), m_controls(controls), m_kniga(kniga)
    {
    }

    static const QString kKnigaPages;      // KnigaPageControl1
    static const QString kResursGrid;      // StringGridResurs1
    static constexpr int kMaxCaption = 80; // longer node captions end in "..."

    // Goes to the position or resource of a code; report 1 names a code
    // without a position in a box, 0 stays silent.
    void GotoKod(const QString& kod, int report);
    // The position in the contents tree of variant 2.
    void GotoPositionInKnigaID(const QString& kod);

    void MakeBookmarkItem1Click();
    // command 1: the menu (variant 1 made active, a missing position named);
    // 0: the silent return of the region switch.
    void GotoBookmark1(int command);
    void GotoBookmarkItem1Click() { GotoBookmark1(1); }
    void GotoBookmarkItem2Click();
    // The "Поиск" menu opens.
    void Find1Click();
    // From the selected resource row to the resource in its own collection.
    void GotoInSootSbornikItem1Click();

    // The last mouse-down in the norm grid.
    void DBGrid1MouseDown(int x, int y);
    // The known title of the norm-grid column under x (the grid's viewport,
    // no indicator column), columns counted from leftColumn; empty for none.
    QString GetDBGrid1ColumnTitleAt(int x, int leftColumn = 0) const;

    // The code with its first character in upper case.
    static QString UpperFirst(QString code);
    // Variant 1: the collection made current, its positions listed, the list on the code.
    void ShowInVariant1(const QByteArray& tip, const QByteArray& sbor, const QByteArray& tabl, const QString& kod);
    // A node caption as a bookmark keeps it.
    static QString CutCaption(const QString& caption);
    bool IsVariant2() const;

private:
    // The main row of a key in O_POZ_Table2; O_POZ_Table stays where it is.
    bool findPosition(const PositionKey& key) const;
    // Selects and focuses the first resource row with the code; false when none.
    bool selectResursRow(const QString& kod);
    void notFound(const QString& text, const QString& kod) const;

    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
    KnigaPorts m_kniga;
};
