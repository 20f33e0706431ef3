#pragma once
// The undo state of the main window. The snapshots themselves come with the
// undo commands; this is the reset the start-up and the close event run.

class TForm1;
class TForm1View;

class TForm1Undo {
public:
    explicit TForm1Undo(TForm1& form, TForm1View* view = nullptr) : m_form(form), m_view(view) {}

    // Deletes the undo folder with everything in it (nothing when its text is
    // empty or "0") and clears the undo flags and the current snapshot. The
    // folder's path stays: it is fixed by the creation event. With a view,
    // "Отменить" and "Вернуть" are disabled and name no step.
    void ResetUndo();

private:
    TForm1& m_form;
    TForm1View* m_view;
};
