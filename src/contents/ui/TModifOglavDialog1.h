#pragma once
// "Параметры модификации оглавления": the four options of the contents
// modification; the first only for a base of sub-type "0".

#include "contents/KnigaOglavlSettings.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

class TModifOglavDialog1 : public QDialog {
    Q_OBJECT
public:
    explicit TModifOglavDialog1(QWidget* owner = nullptr);

    void SetParams(const ModifOglavSettings& settings, const QString& subType);
    ModifOglavSettings GetParams() const;
    // The first option enabled only for sub-type "0".
    void FormActivate();

    QCheckBox* ReplaceContentsFlgCheckBox1 = nullptr;
    QCheckBox* CreateSrcNormFlgCheckBox1 = nullptr;
    QCheckBox* CreateAltNormFlgCheckBox1 = nullptr;
    QCheckBox* ReplaceSbornikID = nullptr;
    QPushButton* OkButton1 = nullptr;
    QPushButton* HelpButton1 = nullptr;
    QPushButton* CancelButton1 = nullptr;

private:
    QString m_subType = QStringLiteral("0");
};
