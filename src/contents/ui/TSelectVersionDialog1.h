#pragma once
// "Выбор версий": a check list of the editions of VerRed.dbf of a base folder,
// the versions of the caller's selection checked.

#include "contents/VersionChoice.h"

#include <QDialog>

class QListWidget;
class QPushButton;
class TCommonDLL;

class TSelectVersionDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TSelectVersionDialog1(QWidget* owner = nullptr);

    // The editions of folder/VerRed.dbf, those of the selection checked.
    void SetParams(const TCommonDLL& dll, const QString& selection, const QString& folder);
    void SetEntries(const std::vector<VersionEntry>& entries);
    // The checked codes joined by single blanks; empty when none.
    QString GetCheckedVersions() const;
    // The chooser over the editions of `folder` shown modally: true on OK
    // with `selection` the codes checked. False without the support library.
    static bool Choose(const TCommonDLL* dll, QWidget* parent, const QString& folder, QString& selection);

    QListWidget* CheckListBox1 = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    std::vector<VersionEntry> m_entries;
};
