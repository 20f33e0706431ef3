#pragma once
// The writes of the crew dialogs: each one command of its own, named by its
// button or menu text (its own undo step, whatever item showed the dialog),
// in one write guard; `writes` answers whether it wrote, and the base's change
// counter rises once when it did.

#include <QString>

#include <functional>

class TForm1;

bool CrewCommand(TForm1& form, const QString& caption, const std::function<bool()>& writes);
