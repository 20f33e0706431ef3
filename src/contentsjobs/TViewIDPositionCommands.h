#pragma once
// The three commands of the list of a contents node's positions, each over
// the chosen positions and each its own undo step under its menu text:
// unbinding from the contents, binding to another node (every row of each
// position, through O_POZ_Table2) and deleting from the base
// (DeletePositionFromNB, after the question of the box "Удаление").

#include "domain/PositionKey.h"

#include <QByteArray>
#include <QString>

#include <vector>

class TForm1;
class TForm1Controls;
class TForm1View;

class TViewIDPositionCommands {
public:
    static const QString kUnbind; // "Отменить привязку к оглавлению"
    static const QString kBind;   // "Привязать к другой позиции оглавления"
    static const QString kDelete; // "Удалить позицию из НБ..."

    TViewIDPositionCommands(TForm1& form, TForm1View& view, TForm1Controls& controls)
        : m_form(form), m_view(view), m_controls(controls)
    {
    }

    bool Unbind(const std::vector<PositionKey>& keys);
    bool Bind(const std::vector<PositionKey>& keys, const QByteArray& id);
    // The question first: "Удалить выделенные позиции из НБ?" when several
    // rows are selected, else "Удалить позицию <code> из НБ?"; only Yes goes on.
    bool Delete(const std::vector<PositionKey>& keys, bool selected);

private:
    TForm1& m_form;
    TForm1View& m_view;
    TForm1Controls& m_controls;
};
