#pragma once
// The base information and editions commands of the main window.

class OpenBaseDialogPort;
class TForm1;
class TForm1View;

class TForm1BaseInfo {
public:
    TForm1BaseInfo(TForm1& form, TForm1View& view) : m_form(form), m_view(view) {}

    // "Информация о нормативной базе...": kind, name, folder, region and zone of the open base.
    void NBInfo1Click(OpenBaseDialogPort& dialogs);
    // "Информация о редакции (версии) нормативов...": the editions of the base
    // with the edition of the current position.
    void RedaktInfo1Click(OpenBaseDialogPort& dialogs);

private:
    TForm1& m_form;
    TForm1View& m_view;
};
