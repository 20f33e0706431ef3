#pragma once
// "Заменить первый ресурс" and "Заменить последний ресурс" of the
// replacement-history grid: the resource and consumption at one end of the
// chain of the grid's current row edited in the resource-line editor and
// written back into that one history record. The resource part of the norm
// is not touched and no undo snapshot is taken.

#include <QString>

class EditingDialogPort;
class TForm1;
class TForm1View;

class TForm1ChangeZamena {
public:
    enum End { First = 0, Last = 1 };

    TForm1ChangeZamena(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    void ChangeFirstResursItem1Click(EditingDialogPort& dialogs) { ChangeZamenaResurs(dialogs, First); }
    void ChangeLastResursItem1Click(EditingDialogPort& dialogs) { ChangeZamenaResurs(dialogs, Last); }
    // A code the parser cannot split is named in a warning and nothing is
    // written; ChangeCount rises when the record was written.
    void ChangeZamenaResurs(EditingDialogPort& dialogs, int end);

    static constexpr const char* kGrid = "ZamenaResursStringGrid1";

private:
    TForm1& m_form;
    TForm1View& m_view;
};
