#pragma once
// "Сортировка нормативов по наименованию...": the norms of the contents nodes
// selected in the contents tree (and of every node below them) ranked by
// name through TSortNormByName over handles of the command's own on o_poz.dbf
// and n_tabl.dbf, in one RunCommand (one undo step named by the menu text,
// ChangeCount raised once, the views told by the notice). The closing
// message is shown when the worker succeeded, and when no node is selected
// (nothing ranked, nothing written); a failure of the worker
// gives one box with its reason and the guard puts back what it wrote.

#include <QByteArray>
#include <QString>

#include <vector>

class TForm1;

namespace sortnormname {

inline const QString kCaption = QStringLiteral("Сортировка нормативов по наименованию...");

} // namespace sortnormname

class SortNormNameCommand {
public:
    // NotAsked: any answer but Yes; NotRun: a table not opened (its box);
    // Failed: the worker failed (one box, nothing kept); Done: the closing
    // message shown.
    enum class Outcome { NotAsked, NotRun, Failed, Done };

    explicit SortNormNameCommand(TForm1& form) : m_form(form) {}

    // nodes: the identifiers of the selected contents nodes in selection order.
    Outcome Run(const std::vector<QByteArray>& nodes);

private:
    TForm1& m_form;
};
