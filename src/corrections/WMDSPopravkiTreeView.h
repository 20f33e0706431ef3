#pragma once
// The catalogue's contents table content.dbf (one row per folder) and the
// folders on disk: the folder rows of a base type, a folder made from the
// templates and deleted, the folder properties written, the cost methods
// checked. The tree of the editor window keeps its nodes above this.
//
// A folder is found by its SUBDIR; a SUBDIR is used as a path only when it is
// a bare folder name fitting its field (no separator, no "..", not empty).

#include "core/WDbfFile.h"

#include <QList>
#include <QString>
#include <QStringList>

class WMDSPopravkiTreeView {
public:
    struct stContent {
        QString VID = QStringLiteral(" ");
        QString NAME, FILENAME, SUBDIR, TIP_NB;
        bool B_421_MDS = false;
        QString SUBVER_MDS;
        bool BIM = false, RIM = false, RM = false;
        QString ORDER_, REGTYPE, REGDATE, REGNUM;
    };

    static const QString kRootID; // "000000"
    // The fields a contents table gains when it lacks them, in order, with their widths.
    static const QList<std::pair<const char*, int>> kAddedFields;

    WMDSPopravkiTreeView();
    ~WMDSPopravkiTreeView();
    WMDSPopravkiTreeView(const WMDSPopravkiTreeView&) = delete;
    WMDSPopravkiTreeView& operator=(const WMDSPopravkiTreeView&) = delete;

    QString Description;

    // Kalmora/Shablon/MDSPop/ under the program folder.
    static QString TemplateFolder(const QString& programDir);

    // content.dbf of root opened (made from the template when missing, the
    // added fields put in); the rows of tipNB into list.
    bool Open(const QString& root, const QString& programDir, const QString& tipNB, QList<stContent>& list);
    bool IsOpen() const { return m_table != nullptr; }
    // The rows whose TIP_NB is tipNB, in record order.
    bool GetContents(const QString& tipNB, QList<stContent>& list);
    // Closes and packs content.dbf.
    void Close();
    // A catalogue opened only to read: nothing made, added or packed.
    void SetReadOnly(bool on) { m_readOnly = on; }

    // A bare folder name that fits SUBDIR; false with a box naming it otherwise.
    bool CheckSubDir(const QString& subdir);
    // The folder made from the templates and its row added. A failure leaves
    // neither the row nor a folder this call made; its reason goes to `why`
    // when given, else to a box.
    bool MakeFolder(const stContent& content, const QString& programDir, QString* why = nullptr);
    // The folder's directory (a direct child of the root) with its files, and
    // its row. A SUBDIR that is empty or not a bare name deletes nothing and
    // one box names the row. True when the row is gone. A file of the folder
    // that could not be deleted throws dbf::DbfError before the row goes
    // (the guard around puts the deleted ones back).
    bool DeleteFolder(const QString& subdir);
    // The folder's directory once it is empty. While a guard runs its hot
    // journal lies in the folder, so a DeleteFolder inside a guard leaves the
    // empty directory for this call after the guard.
    void RemoveEmptyFolder(const QString& subdir);

    // One property of the folder's row (none changes when no row has subdir).
    void SetName(const QString& subdir, const QString& value);
    void SetTipNB(const QString& subdir, const QString& value);
    void SetFileName(const QString& subdir, const QString& value);
    void SetVid(const QString& subdir, const QString& value);
    void SetB421MDS(const QString& subdir, bool value);
    void SetSubVerMDS(const QString& subdir, const QString& value);
    void SetBIM(const QString& subdir, bool value);
    void SetRIM(const QString& subdir, bool value);
    void SetRM(const QString& subdir, bool value);
    void SetOrder(const QString& subdir, const QString& value);
    void SetRegType(const QString& subdir, const QString& value);
    void SetRegDate(const QString& subdir, const QString& value);
    void SetRegNum(const QString& subdir, const QString& value);

    // The NAMEs of the order-421 folders (any base type) without a cost
    // method; true when there is none.
    bool CheckMethods(QStringList& names);

    const QString& Root() const { return m_root; }

private:
    bool findRow(const QString& subdir);
    void setField(const QString& subdir, const char* field, const QString& value);
    void warn(const QString& text) const;

    QString m_root, m_path;
    WDbfFile::TablePtr m_table;
    bool m_readOnly = false;
};
