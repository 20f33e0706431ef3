#pragma once
// The clean-up steps of the contents rebuild on the working copies of a run
// (n_tabl.dbf and o_poz.dbf in the run's own folder): emptying the contents
// and the bindings, removing the table nodes of the resource collections of
// materials, machines and labour, and removing what lies under the two
// discarded roots УFFF and оFFF. Stages, progress and steps go to the job.

#include <QString>

class TDmBase;

namespace contents_cleanup {

// Every contents row deleted and every DED of the positions emptied; with
// caption under the stage "Удаление существующих привязок к оглавлениям".
void DeleteBindings(TDmBase& job, const QString& workFolder, bool caption);

// The nodes whose rows carry a type С, Х or З with SBOR and TABL (all their
// rows), and the bindings to them.
void DeleteObsoleteResourceContents(TDmBase& job, const QString& workFolder);

// The rows whose ID begins with УFFF or оFFF, and the bindings to them.
void DeleteDiscardedRootNodes(const QString& workFolder);

} // namespace contents_cleanup
