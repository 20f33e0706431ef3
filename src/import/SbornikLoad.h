#pragma once
// The loads of the load dialog, without its window: one selected collection
// or every ticked one, with the boxes, questions and status texts the dialog
// shows. Qt Core only; boxes through ui::messageBox.
//
// 1. Each collection loads in its own write guard (CcImport::ImportSbornik):
//    "load all" stops at the first failing collection and keeps those loaded
//    before it, then says how many were loaded.
// 2. Update: one write guard around both passes (replace from the folder, then
//    the base's own positions appended back from its own export of the
//    collection, with their contents fields); a collection the base does not
//    hold is replaced. Its journal lies in the base folder.
// 3. With the contents trees ("Не загружать поля с оглавлениями" off and
//    cnt.dbf, co.dbf in the folder): one write guard around the whole press.
// 4. The correspondence file is a name in the shown folder; "Укруп. из MTCH в
//    ГЭСН" needs one.
// 5. A press ends with one box: what was loaded and, when the press wrote to
//    the run's report, the tables whose fields could not be filled and the
//    report's path (it stays in Kalmora/ after the run).

#include "import/SbornikFolder.h"

#include <QString>

#include <functional>
#include <vector>

namespace ImpEx {

struct LoadChoice {
    enum Mode { Replace = 0, Append = 1, Update = 2 };
    int mode = Replace;
    QString correspondenceName; // empty: none
    bool mtsnIntoGesn = false;  // "Укруп. из MTCH в ГЭСН…"
    bool noContentsFields = true;
    bool sortTablesByCode = false; // "Сортировка таблиц в узлах оглавления по коду"
};

class SbornikLoad {
public:
    // panel 0 and panel 1 of the status bar.
    using Status = std::function<void(const QString&, const QString&)>;

    SbornikLoad(CcImport& run, const CcRegenerate::Folders& folders, const QString& folder, Status status = {});

    enum class Outcome { NotStarted, Loaded, Failed };
    // "Загрузить выделенный Сборник": nullptr is no row selected.
    Outcome LoadSelected(const INI_SBORNIK* selected, const LoadChoice& choice);
    // "Загрузить выделенные сборники" with the ticked rows in list order;
    // baseNbIni is the base's nb.ini.
    Outcome LoadTicked(const std::vector<const INI_SBORNIK*>& ticked, const LoadChoice& choice,
                       const QString& baseNbIni);

    // The path of the chosen correspondence file (empty when none is chosen).
    QString CorrespondencePath(const LoadChoice& choice) const;
    // How many collections the last LoadTicked loaded.
    int Loaded() const { return m_loaded; }

private:
    bool CheckCorrespondence(const LoadChoice& choice) const;
    void Prepare(const LoadChoice& choice);
    // Whether the press loads the folder's contents trees (cnt.dbf, co.dbf).
    bool WithContents(const LoadChoice& choice) const;
    // The loads of one press; with the contents trees all in one write guard,
    // the base's contents read before and the folder's merged after.
    bool Press(const LoadChoice& choice, const QString& name, const std::function<bool()>& loads);
    bool LoadOne(const INI_SBORNIK& description, int mode);
    // Replace from the folder, then the base's own positions the folder lacks
    // appended back from its own export, both in one write guard.
    bool Update(const INI_SBORNIK& description);
    // Whether the base has a live position of the run's target collection.
    bool Holds() const;
    void SetStatus(const QString& panel0, const QString& panel1) const;
    // The closing box of a press: `done`, or with report lines written since
    // `writes` was taken, `loaded` followed by the tables whose fields could
    // not be filled and the report's path.
    void Close(const QString& done, const QString& loaded, int writes);
    // The same after a failure: its text and, with report lines, the report's path.
    void FailedClose(const QString& text, int writes);

    CcImport& m_run;
    CcRegenerate::Folders m_folders;
    QString m_folder;
    Status m_status;
    int m_loaded = 0;
};

} // namespace ImpEx
