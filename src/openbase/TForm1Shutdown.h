#pragma once
// Closing the main window: the open base is closed, the work folders
// emptied, the window's lists and undo state cleared and the view settings
// saved. Its destruction stops the chat and frees the idle animation.

class TForm1;
class TForm1View;

class TForm1Shutdown {
public:
    TForm1Shutdown(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // The close event.
    void FormClose();
    // The destroy event: the chat's messenger is stopped (its loop quit, its
    // thread joined) and freed with its window; the idle animation is freed.
    void FormDestroy();

private:
    TForm1& m_form;
    TForm1View& m_view;
};
