#pragma once
// Runs the parameter dialogs of the bulk commands on the resource parts of
// norms ("Замена/удаление ресурса", "Открыть/закрыть ресурсы") through the
// modal runner: each loads its settings, checks its codes with the code
// parser of the open base and hands its values back on acceptance.

#include "copypaste/ui/TChangeResursDialog1.h"
#include "copypaste/ui/TOpenCloseNormaDialog1.h"

class TForm1;
class QWidget;

class ResursDialogs {
public:
    ResursDialogs(TForm1& form, QWidget* owner) : m_form(form), m_owner(owner) {}

    bool runChangeResursDialog(TChangeResursDialog1::Params& params);
    bool runOpenCloseNormaDialog(TOpenCloseNormaDialog1::Params& params);

private:
    // A typed resource code the parser accepts for the base kind (it names a bad one).
    bool ValidKod(const QString& code) const;

    TForm1& m_form;
    QWidget* m_owner;
};
