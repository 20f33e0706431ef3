#pragma once
// The writes of the crew dialogs: each one command of its own, named by its
// button or menu text (its own undo step, whatever item showed the dialog),
// in one write guard; `writes` answers whether it wrote, and the base's change
// counter rises once when it did. A failed command cancels the edit the
// table was left in, so that no later move of its cursor posts it.

#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

bool CrewCommand(TForm1& form, const QString& caption, const std::function<bool()>& writes,
                 dbf::Table* table = nullptr);
