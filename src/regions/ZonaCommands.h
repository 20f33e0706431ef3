#pragma once
// The zone chooser's writes as commands of the open base: each one guarded
// (all or nothing) and its own undo step, named by the chooser's button.
//
// May call: RunCommand.

#include <QString>

#include <functional>

class TForm1;

namespace dbf {
class Table;
}

class ZonaCommands {
public:
    explicit ZonaCommands(TForm1& form) : m_form(form) {}

    // "Удалить зону": the zone price file (when it exists) and the row of
    // zona.dbf that `zona` stands on. False, nothing changed, after a box.
    bool DeleteZona(dbf::Table& zona, const QString& priceFile) const;
    // "Добавить зону": the writes of the creation dialog; a write that
    // returns false (it said why) takes back what the others did.
    bool AddZona(const std::function<bool()>& writes) const;

    // An empty table of the layout of `model` (its fields, version and
    // language driver) at `path`, in the command's guard; DbfError when it
    // cannot be read or written.
    static void CreateEmptyCopy(const QString& model, const QString& path);

private:
    TForm1& m_form;
};
