#pragma once
// "Редактирование ресурса..." (the resource grid's popup, Enter, a double
// click) and "Заменить ресурс из книги...": the code and consumption of one
// resource of the current norm edited in the resource-line editor. The slot
// of that grid row alone is rewritten (ReplaceResursInPoz with the row's
// index), its consumption with it, in one undo step; the history gets "И" for
// another consumption, "З" for another code, nothing when nothing changed.

#include <QString>

class EditingDialogPort;
class ResursChooser;
class TForm1;
class TForm1View;

class TForm1EditResurs {
public:
    static const QString kCaption;     // "Редактирование ресурса..."
    static const QString kBookCaption; // "Заменить ресурс из книги..."

    TForm1EditResurs(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The current row of the resource grid.
    bool ChangeResursItem1Click(EditingDialogPort& dialogs);
    // A resource chosen from the book proposed as the new code.
    bool ReplaceResursFromKnigaItem1Click(EditingDialogPort& dialogs, ResursChooser& chooser);
    // Grid row `row` (from 1) holding `kod`, `rash`, identifier `id`; `proposed`
    // the code the editor opens with when not blank. True when the norm changed.
    bool EditResursOfNorm(EditingDialogPort& dialogs, const QString& kod, const QString& rash, int row,
                          const QString& proposed, const QString& id, const QString& caption);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
