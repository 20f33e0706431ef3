#pragma once
// "Информация о нормативной базе": kind and name, folder, region and zone of a
// base, and on activation the name, version and date of its nb.ini (section
// Version), its description file nb.txt and the size of its folder. It changes
// nothing in the base.

#include <QDialog>

class QLabel;
class QPlainTextEdit;

class TNBInformationDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TNBInformationDialog1(QWidget* owner = nullptr);

    // The panel shows " " and the text from its 13th character on.
    void SetTipNB(const QString& text);
    void SetPathNB(const QString& folder);
    void SetRayonZona(const QString& rayon, const QString& zona);
    // Reads nb.ini, nb.txt and the folder size of the base folder.
    void FormActivate();

    QLabel* TipNBPanel1 = nullptr;
    QLabel* PathToNBPanel1 = nullptr;
    QPlainTextEdit* RayonMemo1 = nullptr;
    QLabel* ZonaPanel1 = nullptr;
    QLabel* NameLabel1 = nullptr;
    QLabel* VersionLabel1 = nullptr;
    QLabel* DateLabel1 = nullptr;
    QLabel* SizeLabel1 = nullptr;
    QPlainTextEdit* NbTxtMemo1 = nullptr;

    const QString& BaseFolder() const { return m_folder; }

private:
    QString m_folder;
};
